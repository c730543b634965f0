/*
 * Wires two buttons to two ways out of a lost run. Replay puts the reload in the ad's callback, or
 * runs it directly when no ad is due; the main-menu flow requests its ad without a callback and
 * carries on at once. Both ask the same remote rule with loseStreak.
 */
#include "ui/screens/endgame/LosePanel.h"

#include "engine/async/StartTask.h"
#include "engine/reflect/FieldCodecs.h"
#include "engine/ui/widgets/Button.h"
#include "framework/shell/GameStateManager.h"
#include "gameplay/camera/CameraManager.h"
#include "gameplay/level/GameplayManager.h"
#include "services/RemoteShowInterLoseGame.h"
#include "services/ads/AdsManager.h"
#include "ui/framework/LayerManager.h"

void LosePanel::Fields(eng::FieldTable<LosePanel>& t) {
  t.Base<PanelBase>();
  ENG_FIELD_LIST(t, mainMenuButton, replayButton);
}

void LosePanel::Awake() {
  if (mainMenuButton) listeners_.emplace_back(mainMenuButton, mainMenuButton->onClick.AddListener(this, [this] { OnMainMenu(); }));
  if (replayButton) listeners_.emplace_back(replayButton, replayButton->onClick.AddListener(this, [this] { OnReplay(); }));
}

// Each handle was stored beside its button in Awake, so it goes back to the event that issued it.
// The null test skips a button that is already gone.
void LosePanel::OnDestroy() {
  for (auto& [button, handle] : listeners_)
    if (button) button->onClick.RemoveListener(handle);
  listeners_.clear();
}

// Static and run on the level manager, so the ad callback needs nothing from this panel when it
// finally fires.
void LosePanel::Reload() {
  if (LayerManager* layers = LayerManager::Instance()) layers->ShowGamePlayLayer();
  if (GameplayManager* level = GameplayManager::Instance()) eng::StartTask(level, level->ReloadLevel());
}

void LosePanel::OnReplay() {
  AdMod::BaseAdManager* ads = RemoteShowInterLoseGame::CheckShowAds(loseStreak) ? AdMod::AdsManager::Instance() : nullptr;
  if (ads == nullptr) {
    Reload();
    return;
  }
  ads->TryRequestShowInterstitial(ReplayPlacement, [] { Reload(); });
}

void LosePanel::OnMainMenu() { eng::StartTask(this, MainMenuFlow()); }

eng::Task<void> LosePanel::MainMenuFlow() {
  if (RemoteShowInterLoseGame::CheckShowAds(loseStreak))
    if (AdMod::BaseAdManager* ads = AdMod::AdsManager::Instance()) ads->TryRequestShowInterstitial(HomePlacement, nullptr);
  if (GameplayManager* level = GameplayManager::Instance()) {
    auto load = level->LoadCurrentLevel();
    co_await load;
  }
  // Comes after the awaited load, so the menu state starts with the level already loaded.
  if (GameStateManager* states = GameStateManager::Instance()) states->PlayState(GameState::MainMenu);
  if (CameraManager* cameras = CameraManager::Instance())
    cameras->SetCameraStateByName(CameraStateName::Waiting, TransitionMode::Instant);
}
