/*
 * Runs the start sequence: check and spend a heart, hold the screen briefly, add to the energy
 * jar, then switch to the in-game state. The button is disabled and the blocker held during the
 * waits, and both are let go before the switch. Wheel spins and the layer-init signal adjust the
 * button from outside that sequence.
 */
#include "ui/screens/menu/StartGameButton.h"

#include <memory>

#include "data/config/ConfigHolder.h"
#include "data/service/DataManager.h"
#include "engine/async/StartTask.h"
#include "engine/async/Waits.h"
#include "engine/core/GameObject.h"
#include "engine/reflect/FieldCodecs.h"
#include "engine/ui/widgets/Button.h"
#include "framework/shell/GameEventBus.h"
#include "framework/shell/GameStateManager.h"
#include "framework/shell/SceneLoader.h"
#include "ui/framework/FullScreenBlockerHold.h"
#include "ui/screens/currency/HeartSystem.h"
#include "ui/screens/menu/UIMainMenuLayer.h"

namespace {

// The button switched off for the start sequence, and on again on every way out of it.
class DisabledWhileStarting {
 public:
  DisabledWhileStarting(StartGameButton* owner, bool& flag) : owner_(owner), flag_(flag) {
    if (owner->button) owner->button->SetEnabled(false);
    flag_ = true;
  }
  ~DisabledWhileStarting() { Restore(); }
  // May run twice, once by hand before the switch and again from the destructor; the second call
  // sets the same values. The flag is a member of the button, so it is touched only after the Ref
  // shows the button still exists.
  void Restore() {
    StartGameButton* b = owner_.Get();
    if (!b) return;
    if (b->button) b->button->SetEnabled(true);
    flag_ = false;
  }
  DisabledWhileStarting(const DisabledWhileStarting&) = delete;
  DisabledWhileStarting& operator=(const DisabledWhileStarting&) = delete;

 private:
  eng::Ref<StartGameButton> owner_;
  bool& flag_;
};

void SwitchToRun() {
  if (GameStateManager* states = GameStateManager::Instance()) states->PlayState(GameState::InGame);
}

}  // namespace

void StartGameButton::Fields(eng::FieldTable<StartGameButton>& t) {
  t.Base<ButtonBase>();
  ENG_FIELD_LIST(t, delayFactor, energyJarMax, energyText);
}

void StartGameButton::Awake() {
  ButtonBase::Awake();
  GameEventBus::OnSpinHeroWheel.Add(this, &StartGameButton::OnSpinWheel);
  GameEventBus::OnSpinHeroWheelCompleted.Add(this, &StartGameButton::OnSpinWheelCompleted);
  UIMainMenuLayer::OnLayerInit.Register(this, &StartGameButton::OnMainMenuInit);
}

void StartGameButton::OnDestroy() {
  GameEventBus::OnSpinHeroWheel.Remove(this, &StartGameButton::OnSpinWheel);
  GameEventBus::OnSpinHeroWheelCompleted.Remove(this, &StartGameButton::OnSpinWheelCompleted);
  UIMainMenuLayer::OnLayerInit.UnRegister(this, &StartGameButton::OnMainMenuInit);
  ButtonBase::OnDestroy();
}

void StartGameButton::OnButtonClicked() {
  if (starting_) return;
  eng::StartTask(this, StartGame());
}

void StartGameButton::OnSpinWheel() {
  // Uses the interactable switch, whereas the start sequence uses the enabled one, so a finished
  // spin does not undo a running start.
  if (button) button->SetInteractable(false);
}

void StartGameButton::OnSpinWheelCompleted() {
  if (button) button->SetInteractable(true);
}

void StartGameButton::OnMainMenuInit() {
  if (!energyText) return;
  HeartSystem* hearts = HeartSystem::Instance();
  // The heart cost is hidden only while hearts are infinite; with no heart system it shows.
  energyText->SetActive(!(hearts && hearts->IsInfiniteHeart()));
}

eng::Task<void> StartGameButton::StartGame() {
  HeartSystem* hearts = HeartSystem::Instance();
  // Leaves before anything is spent or disabled, so a refused start needs no undoing.
  if (!hearts || hearts->CheckNotEnoughHeart(PopupRefillHeartPlacement::MENU_PLAY)) co_return;
  ConfigHolder* holder = ConfigHolder::Instance();
  if (energyJarMax == -1) energyJarMax = holder ? holder->GetEnergyJarMaxAmount() : 0;
  // No wait stands between spending the heart and disabling the button below, so the sequence
  // cannot pause with the heart gone and the button still live.
  hearts->ConsumeHeart();
  GameEventBus::OnNewLevel.Invoke();

  // Both come back on every way out: the end, a failure, or the button's own destruction.
  DisabledWhileStarting disabled(this, starting_);
  FullScreenBlockerHold hold(kBlockerKey);
  // The hold is split 60 to 40. With the default factor of 0.7 that gives 0.42 here and 0.28
  // before the jar fills, or 0.7 in total; without a jar step only the first part is waited.
  auto firstHold = eng::Delay(delayFactor * 0.6f);
  co_await firstHold;
  // Fetched again because the pointer was read before the wait.
  holder = ConfigHolder::Instance();
  // A full jar skips both the increase and its delay. With a capacity of 10, a count of 9 goes to
  // 10, and 10 stays.
  if (holder && holder->IsUnlockFunction(FunctionLock::EnergyJar) && DataManager::GetEnergyJarCount() < energyJarMax) {
    auto jarHold = eng::Delay(delayFactor * 0.4f);
    co_await jarHold;
    DataManager::IncreaseEnergyJarCount();
  }
  hold.Release();
  disabled.Restore();
  SwitchToRun();
}

namespace {
eng::Task<void> EnterRunWhenLoaded(std::string) {
  SwitchToRun();
  co_return;
}
}  // namespace

void StartGameButton::LoadSceneMain() {
  auto config = std::make_shared<SceneLoadConfig>(SCENE_NAME::S_GamePlay);
  config->DontUnloadCurrentScene = true;
  // The loader takes a task-returning callback with a string, so this wrapper adapts SwitchToRun
  // to that shape.
  config->OnSceneLoaded = &EnterRunWhenLoaded;
  eng::StartTask(this, SceneLoader::LoadScene(config));
}
