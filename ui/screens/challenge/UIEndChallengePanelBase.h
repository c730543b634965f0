#pragma once
// What the two end-of-match panels share: the reward list and its entries, the continue
// button and the way back to the challenge screen. Continue flies the shown rewards into the
// currency bar (with its waits only when something flies), then reloads the campaign level
// without waiting for it, puts the camera in the waiting view and shows the challenge screen.
#include <cstdint>
#include <vector>

#include "data/records/RewardItem.h"
#include "engine/async/Task.h"
#include "engine/core/Ref.h"
#include "engine/reflect/FieldTable.h"
#include "framework/shell/AudioClipName.h"
#include "framework/shell/BusEvent.h"
#include "ui/framework/PanelBase.h"
#include "ui/screens/endgame/RewardEntryList.h"

namespace eng {
class Button;
class GameObject;
class Transform;
}  // namespace eng
class UIRewardItem;

class UIEndChallengePanelBase : public PanelBase {
 public:
  static constexpr std::int32_t kContinueKey = 2;
  static constexpr float kFlyWaitSeconds = 0.8f;
  static constexpr float kFlyLandSeconds = 1.f;

  eng::Ref<eng::Button> continueButton;
  eng::Ref<UIRewardItem> rewardItem;
  eng::Ref<eng::Transform> rewardItemParent;
  AudioClipName victorySound = AudioClipName::SFX_Level_Complete;
  // The heading over the list, shown only when the list is not empty.
  eng::Ref<eng::GameObject> rewardTextObject;

  // Raised when the continue step begins.
  BusEvent<> OnClaimReward;
  std::vector<RewardItem> rewardItems;

  static void Fields(eng::FieldTable<UIEndChallengePanelBase>& t);
  void OnEnable() override;
  void OnDisable() override;

  void OnContinueButtonClick();
  // The entries shown now, in list order.
  std::vector<UIRewardItem*> ShownEntries() const { return rewardEntries_.Shown(); }

 protected:
  void ShowContinueButton();
  // Builds the entries of `rewardItems`.
  void SetupReward();
  // What the victory panel stops on the way back besides the one-shot sounds.
  virtual void StopEffects() {}

 private:
  eng::Task<void> ContinueFlow();
  eng::Task<void> RewardFly();
  void BackToChallengeScreen();

  RewardEntryList rewardEntries_;
  std::uint64_t listener_ = 0;
  bool listening_ = false;
};
