/*
 * Declares the views that turn fund and milestone payloads into list entries. The fund entry and
 * the milestone row take theirs through Setup, and the row hands its payload on to its reward
 * cells with SetupData. Each cell keeps a copy and replaces it from the fund manager when its fund
 * changes. Until a payload has arrived, taps return early because there is no fund id or reward to
 * act on.
 */
#pragma once
// The growth-fund lists' item views: a fund of the horizontal list, a milestone row, and the
// row's free and premium cells. Every claim claims all the fund owes at once.
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/reflect/FieldTable.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "ui/framework/ButtonBase.h"
#include "ui/framework/NotifyScaleAnim.h"
#include "ui/framework/views/IPayloadReceiver.h"
#include "ui/screens/currency/UIRewardItem.h"
#include "ui/screens/passes/GrowthFundLayer.h"

// One entry of the fund list. It follows two sources: the panel's selection for its highlight and
// the fund manager for its badge.
class UIGFItemView_Fund : public ButtonBase, public IPayloadReceiver<GrowthFundLayer::FundUIInfo> {
 public:
  eng::Ref<eng::Image> backgroundImage;
  eng::Ref<eng::Image> iconImage;
  eng::Ref<eng::Text> passText;
  eng::Ref<NotifyScaleAnim> notifyObject;
  eng::Ref<eng::GameObject> selectBackground;
  eng::Ref<eng::GameObject> unselectBackground;
  eng::Ref<eng::GameObject> selectIcon;
  eng::Ref<eng::GameObject> unselectIcon;

  static void Fields(eng::FieldTable<UIGFItemView_Fund>& t) {
    t.Base<ButtonBase>();
    ENG_FIELD_LIST(t, backgroundImage, iconImage, passText, notifyObject, selectBackground, unselectBackground, selectIcon,
                   unselectIcon);
  }
  void Awake() override;
  void OnDestroy() override;
  void Setup(GrowthFundLayer::FundUIInfo payload) override;
  void OnButtonClicked() override;
  const std::string& FundId() const { return fundId_; }
  // The number shown for a fund id: after its last underscore, the first run of digits.
  static std::string FundNumber(const std::string& fundID);

 private:
  void ApplySelection(const std::string& selected);
  void RefreshBadge();
  void OnFundUpdated(std::string fundID);
  GrowthFundLayer::FundUIInfo info_;
  std::string fundId_;
  // The panel whose selection this entry listens to, held as a plain Object and cast back to
  // UIGFPanel on use.
  eng::Ref<eng::Object> panel_;
  // Belongs to the panel in panel_ and must change together with it; 0 stands for no listener.
  eng::UIEvent<std::string>::Handle selectionHandle_ = 0;
};

// Drawn from FreeState alone: Claimed shows rewardedLock, Locked shows levelLock, CanClaim pulses
// notify.
class UIGFBasicReward : public ButtonBase {
 public:
  eng::Ref<UIRewardItem> rewardItem;
  eng::Ref<eng::GameObject> rewardedLock;
  eng::Ref<eng::GameObject> levelLock;
  eng::Ref<NotifyScaleAnim> notify;

  static void Fields(eng::FieldTable<UIGFBasicReward>& t) {
    t.Base<ButtonBase>();
    ENG_FIELD_LIST(t, rewardItem, rewardedLock, levelLock, notify);
  }
  void OnEnable() override;
  void OnDisable() override;
  void SetupData(const GrowthFundLayer::MilestoneUIInfo& info);
  void Refresh();
  void OnButtonClicked() override;
  const GrowthFundLayer::MilestoneUIInfo& Info() const { return info_; }

 private:
  void OnFundUpdated(std::string fundID);
  GrowthFundLayer::MilestoneUIInfo info_;
};

// The premium cells of a milestone share one PremiumState, so they lock, pulse and become claimed
// together; index_ only picks which reward is drawn.
class UIGFPremiumReward : public ButtonBase {
 public:
  eng::Ref<UIRewardItem> rewardItem;
  eng::Ref<eng::GameObject> lockedObject;
  eng::Ref<eng::GameObject> rewardedObject;
  eng::Ref<NotifyScaleAnim> notify;

  static void Fields(eng::FieldTable<UIGFPremiumReward>& t) {
    t.Base<ButtonBase>();
    ENG_FIELD_LIST(t, rewardItem, lockedObject, rewardedObject, notify);
  }
  void OnEnable() override;
  void OnDisable() override;
  void SetupData(const GrowthFundLayer::MilestoneUIInfo& info, int index);
  void Refresh();
  void OnButtonClicked() override;

 private:
  void OnFundUpdated(std::string fundID);
  GrowthFundLayer::MilestoneUIInfo info_;
  int index_ = 0;
};

class UIGFItemView_Milestone : public eng::Component, public IPayloadReceiver<GrowthFundLayer::MilestoneUIInfo> {
 public:
  eng::Ref<eng::Text> reachTargetText;
  eng::Ref<UIGFBasicReward> freeReward;
  // Filled from the front, cell i showing reward i; a null entry is skipped along with the reward
  // at its index.
  std::vector<eng::Ref<UIGFPremiumReward>> premiumRewards;
  float itemSpacing = 150.f;

  static void Fields(eng::FieldTable<UIGFItemView_Milestone>& t) {
    ENG_FIELD_LIST(t, reachTargetText, freeReward, premiumRewards, itemSpacing);
  }
  // Setup and the cells' own events drive the row, so it needs no per-frame update.
  bool WantsUpdate() const override { return false; }
  void Setup(GrowthFundLayer::MilestoneUIInfo payload) override;
  // The target as the player reads it: timeline ceil(T / 5), era T mod 5 (5 for 0); a
  // challenge fund's T + 1.
  static std::string TargetText(const std::string& fundID, int target);
};
