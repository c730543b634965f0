// The small opener and action buttons of the settings and profile screens.
#include "data/service/DataManager.h"
#include "data/storage/GameConfig.h"
#include "engine/input/Clipboard.h"
#include "framework/shell/TextUtility.h"
#include "engine/async/StartTask.h"
#include "engine/async/Task.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "framework/shell/GameStateManager.h"
#include "gameplay/camera/CameraManager.h"
#include "gameplay/level/GameplayManager.h"
#include "ui/framework/LayerManager.h"
#include "ui/screens/currency/HeartSystem.h"
#include "ui/screens/currency/PopupRefillHeartData.h"
#include "ui/screens/endgame/PopupKeepPlayingData.h"
#include "ui/screens/settings/CopyDeviceIDButton.h"
#include "ui/screens/settings/ReplayGameButton.h"
#include "ui/screens/settings/ReturnMainMenuButton.h"
#include "ui/screens/settings/SettingLanguageButton.h"
#include "ui/screens/settings/ShowPopupEditNameButton.h"
#include "ui/screens/settings/ShowProfileButton.h"
#include "ui/screens/settings/ShowRemoveAdsButton.h"
#include "ui/screens/settings/ShowSettingInGameBtn.h"
#include "ui/screens/settings/ShowSettingMainMenuButton.h"

namespace {

// May be null; the click handlers check it and then show nothing.
LayerManager* Layers() { return LayerManager::Instance(); }

// The level driver of the scene; a settings screen never makes one (without a level there is
// nothing to reload).
GameplayManager* RunningLevel() { return eng::FindFirstObjectByType<GameplayManager>(); }

// Without a heart system the answer is no, so replay falls back on the heart count and leaving
// asks for confirmation.
bool InfiniteHearts() {
  HeartSystem* hearts = HeartSystem::Instance();
  return hearts && hearts->IsInfiniteHeart();
}

// Loads the saved level again behind the menu, then enters the menu with the camera at its
// waiting view at once.
eng::Task<void> HandleReturnMainMenu() {
  // Without a level the reload is skipped and the menu is entered directly.
  GameplayManager* gameplay = RunningLevel();
  if (gameplay) {
    // The level can be destroyed while the load is awaited. The Ref notices that, and the task
    // then ends without changing the game state or the camera.
    eng::Ref<GameplayManager> keep(gameplay);
    co_await gameplay->LoadCurrentLevel();
    if (!keep) co_return;
  }
  // Reached only once the load has finished, so the menu state and the camera change come after
  // the level is back.
  if (GameStateManager* states = GameStateManager::Instance()) states->PlayState(GameState::MainMenu);
  if (CameraManager* camera = CameraManager::Instance())
    camera->SetCameraStateByName(CameraStateName::Waiting, TransitionMode::Instant);
}

// Shared by both ways out of a run: straight from the button with infinite hearts, or from the
// popup's ContinueAction.
void ReturnNow() {
  eng::Log::Info("leaving the run for the main menu");
  // Owned by the layer manager: it outlives the screens that start the return.
  if (LayerManager* m = Layers()) eng::StartTask(m, HandleReturnMainMenu());
}

}  // namespace

void SettingLanguageButton::OnButtonClicked() {
  if (LayerManager* m = Layers()) m->ShowSettingLanguageLayer();
}

void ShowRemoveAdsButton::OnButtonClicked() {
  if (LayerManager* m = Layers()) m->ShowPopupRemoveAds();
}

void ShowSettingMainMenuButton::OnButtonClicked() {
  if (LayerManager* m = Layers()) m->ShowSettingMainMenuLayer();
}

void ShowSettingInGameBtn::OnButtonClicked() {
  if (LayerManager* m = Layers()) m->ShowSettingInGameLayer();
}

void ShowProfileButton::OnButtonClicked() {
  if (LayerManager* m = Layers()) m->ShowPopupProfileLayer();
}

void ReplayGameButton::OnButtonClicked() {
  // Strictly more than one: with 2 hearts the level replays, with 1 the refill offer opens.
  // Missing player data counts as not enough, though infinite hearts still allow the replay.
  const bool enough = DataManager::PlayerData && DataManager::PlayerData->CurrentEnergy > 1;
  if (enough || InfiniteHearts()) {
    // Called on the infinite path too. It comes before the log line, so the count printed there is
    // read after the call.
    if (HeartSystem* hearts = HeartSystem::Instance()) hearts->ConsumeHeart();
    eng::Log::Info("replay: a heart spent ({} left), the level reloads",
                   DataManager::PlayerData ? DataManager::PlayerData->CurrentEnergy : 0);
    // The level manager owns the reload task, not this button, whose screen may close in the
    // meantime.
    if (GameplayManager* gameplay = RunningLevel()) eng::StartTask(gameplay, gameplay->ReloadLevel());
    return;
  }
  eng::Log::Info("replay: not enough hearts, the refill offer opens");
  PopupRefillHeartData data;
  // Tells the refill popup that the offer was opened from the settings' replay button.
  data.Placement = PopupRefillHeartPlacement::SETTING_REPLAY;
  if (LayerManager* m = Layers()) m->ShowPopupRefillHeartLayer(std::move(data));
}

void ReturnMainMenuButton::OnButtonClicked() {
  // Infinite hearts skip the popup and leave at once; in any other case nothing is left until
  // ContinueAction runs.
  if (InfiniteHearts()) {
    ReturnNow();
    return;
  }
  PopupKeepPlayingData data;
  // Captures nothing, so it still works if this button is gone by the time the player answers.
  data.ContinueAction = [] { ReturnNow(); };
  if (LayerManager* m = Layers()) m->ShowKeepPlayingLayer(std::move(data));
}

void ShowPopupEditNameButton::OnButtonClicked() {
  if (LayerManager* m = Layers()) m->ShowPopupEditNickName();
}

void CopyDeviceIDButton::OnButtonClicked() {
  // The copy does not depend on the layer manager: without one the id is still put on the
  // clipboard, and only the feedback popup is missing.
  eng::Clipboard::Set(GameConfig::DeviceId());
  if (LayerManager* m = Layers()) m->ShowPopupFeedbackLayer(TextUtility::GetI2("ui_copy_clipboard"), "");
}
