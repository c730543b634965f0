/*
 * Runs the shared part of the end-of-match panels: it listens to the continue button while
 * enabled, builds the reward entries and starts the continue task on a click. That task blocks the
 * screen, lets the shown rewards fly and then leaves for the challenge screen. A derived panel
 * must fill rewardItems and call SetupReward first, because the flight works from the entries on
 * show.
 */
#include "ui/screens/challenge/UIEndChallengePanelBase.h"

#include "engine/async/StartTask.h"
#include "engine/async/Waits.h"
#include "engine/core/GameObject.h"
#include "engine/reflect/FieldCodecs.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/widgets/Button.h"
#include "framework/core/ObjectActionManager.h"
#include "framework/shell/GameEventBus.h"
#include "framework/shell/SoundManager.h"
#include "gameplay/camera/CameraManager.h"
#include "gameplay/level/GameplayManager.h"
#include "ui/framework/FullScreenBlockerHold.h"
#include "ui/framework/LayerManager.h"
#include "ui/screens/currency/UIRewardItem.h"
#include "ui/screens/menu/BottomBarTabType.h"

namespace {
// Picks the reward types that take part in the flight. A list holding only other types publishes
// nothing, so RewardFly ends without waiting.
bool Flies(RewardType t) {
  switch (t) {
    case RewardType::Cash:
    case RewardType::Gem:
    case RewardType::Trophy:
    case RewardType::BPKey:
    case RewardType::Energy:
    case RewardType::ChallengeToken:
      return true;
    default:
      return false;
  }
}
}  // namespace

void UIEndChallengePanelBase::Fields(eng::FieldTable<UIEndChallengePanelBase>& t) {
  t.Base<PanelBase>();
  ENG_FIELD_LIST(t, continueButton, rewardItem, rewardItemParent, victorySound, rewardTextObject);
}

void UIEndChallengePanelBase::OnEnable() {
  // The flag keeps a repeated enable from adding a second listener, which would run the continue
  // step twice for one click.
  if (!continueButton || listening_) return;
  listener_ = continueButton->onClick.AddListener(this, [this] { OnContinueButtonClick(); });
  listening_ = true;
}

void UIEndChallengePanelBase::OnDisable() {
  if (listening_ && continueButton) continueButton->onClick.RemoveListener(listener_);
  listening_ = false;
}

void UIEndChallengePanelBase::ShowContinueButton() {
  if (continueButton) continueButton->gameObject()->SetActive(true);
}

void UIEndChallengePanelBase::SetupReward() {
  // Without a parent of their own the entries are placed under this panel's transform.
  rewardEntries_.Show(rewardItem.Get(), rewardItemParent ? rewardItemParent.Get() : transform(), rewardTextObject.Get(),
                      rewardItems);
}

void UIEndChallengePanelBase::OnContinueButtonClick() {
  OnClaimReward.Invoke();
  // Hidden before the task starts, so a second click cannot start another flow; ShowContinueButton
  // brings it back when the panel is next activated.
  if (continueButton) continueButton->gameObject()->SetActive(false);
  eng::StartTask(this, ContinueFlow());
}

eng::Task<void> UIEndChallengePanelBase::ContinueFlow() {
  // Released on every way out, the panel's destruction mid-flight included.
  FullScreenBlockerHold hold(kContinueKey);
  auto fly = RewardFly();
  co_await fly;
  BackToChallengeScreen();
}

// Binds the rectangle of each flying entry under its reward type, waits 0.8 s, raises the currency
// events and waits 1 s more for the landing, 1.8 s in all. With nothing bound it returns before
// the first wait and raises none of these events, so the way back follows at once.
eng::Task<void> UIEndChallengePanelBase::RewardFly() {
  bool published = false;
  for (UIRewardItem* entry : ShownEntries()) {
    if (!Flies(entry->ThisItemType)) continue;
    auto* rect = dynamic_cast<eng::RectTransform*>(entry->transform());
    if (rect == nullptr) continue;
    // The key is the reward type alone, so two entries of one type are bound under the same key.
    ObjectActionManager<eng::RectTransform*>::Instance().Bind(static_cast<int>(entry->ThisItemType), rect);
    published = true;
  }
  if (!published) co_return;
  auto wait = eng::Delay(kFlyWaitSeconds);
  co_await wait;
  GameEventBus::OnCashChange.Invoke();
  GameEventBus::OnGemChange.Invoke();
  GameEventBus::OnTrophyChange.Invoke();
  GameEventBus::OnBPKeyChange.Invoke();
  GameEventBus::OnChallengeTokenChange.Invoke();
  auto land = eng::Delay(kFlyLandSeconds);
  co_await land;
}

void UIEndChallengePanelBase::BackToChallengeScreen() {
  if (SoundManager* sound = SoundManager::Instance()) sound->StopOneShot();
  StopEffects();
  if (continueButton) continueButton->SetInteractable(true);
  // The load is started on the level manager, not on this panel, which is about to be left.
  if (GameplayManager* level = GameplayManager::Instance()) eng::StartTask(level, level->LoadCurrentLevel());
  if (CameraManager* cameras = CameraManager::Instance())
    cameras->SetCameraStateByName(CameraStateName::Waiting, TransitionMode::Instant);
  // The bar lights the challenge tab: the match was entered from it, or from a shortcut that
  // left another tab lit.
  if (LayerManager* layers = LayerManager::Instance())
    layers->ShowChallengeLayer(
        [](LayerGroup&) { GameEventBus::SetBottomBarTabActive.Invoke(BottomBarTabType::Challenge, false); });
}
