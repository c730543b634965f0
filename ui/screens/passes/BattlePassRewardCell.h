#pragma once
// One reward cell of a battle-pass milestone row: the free or the premium lane, as a plain
// cell or as a gun card with equip and unequip buttons. A claim needs the row's level reached
// and the level not yet in the lane's claimed list; the premium lane also needs the pass, and
// a premium cell tapped without it opens the premium offer.
//
// The claimed level is recorded before the grant, so the grant's own save holds both: a
// process that dies with the reward popup open cannot be claimed again on the next start.
#include <optional>

#include "data/config/IAPProductSO.h"
#include "engine/core/Ref.h"
#include "engine/reflect/FieldTable.h"
#include "engine/ui/events/UIEvent.h"
#include "engine/ui/widgets/Button.h"
#include "ui/framework/ButtonBase.h"
#include "ui/screens/currency/UIRewardItem.h"

class BattlePassRewardCell : public ButtonBase {
 public:
  eng::Ref<UIRewardItem> rewardItem;
  eng::Ref<eng::GameObject> rewardedLock;
  eng::Ref<eng::GameObject> levelLock;
  eng::Ref<eng::GameObject> premiumLock;
  eng::Ref<eng::GameObject> descriptionObject;
  eng::Ref<eng::Button> equipButton;
  eng::Ref<eng::Button> unequipButton;

  std::optional<RewardItem> reward;
  int milestoneLevel = 0;

  static void Fields(eng::FieldTable<BattlePassRewardCell>& t) {
    t.Base<ButtonBase>();
    ENG_FIELD_LIST(t, rewardItem, rewardedLock, levelLock, premiumLock, descriptionObject, equipButton, unequipButton);
  }
  void OnEnable() override;
  void OnDisable() override;

  void SetupData(const RewardItem& data, int level);
  void SetupData(const RewardItem& data) { SetupData(data, 0); }
  void OnButtonClicked() override;
  void ClaimReward();
  void OnClaimComplete();
  void UpdateClaimStatus();
  void OnEquipButtonClicked();
  void OnUnequipButtonClicked();

  virtual bool IsPremiumLane() const = 0;
  virtual bool IsCard() const = 0;

 private:
  // Records the level (when absent), saves, equips a claimed gun card, tells the rows.
  static void CompleteClaim(int level, bool premium, bool card, const RewardItem& granted);
  bool IsGun() const { return reward && reward->RewardType == RewardType::Gun; }
  eng::UIEvent<>::Handle equipHandle_ = 0;
  eng::UIEvent<>::Handle unequipHandle_ = 0;
};

class UIBasicReward : public BattlePassRewardCell {
 public:
  static void Fields(eng::FieldTable<UIBasicReward>& t) { t.Base<BattlePassRewardCell>(); }
  bool IsPremiumLane() const override { return false; }
  bool IsCard() const override { return false; }
};

class UIBasicRewardCard : public BattlePassRewardCell {
 public:
  static void Fields(eng::FieldTable<UIBasicRewardCard>& t) { t.Base<BattlePassRewardCell>(); }
  bool IsPremiumLane() const override { return false; }
  bool IsCard() const override { return true; }
};

class UIPremiumReward : public BattlePassRewardCell {
 public:
  static void Fields(eng::FieldTable<UIPremiumReward>& t) { t.Base<BattlePassRewardCell>(); }
  bool IsPremiumLane() const override { return true; }
  bool IsCard() const override { return false; }
};

class UIPremiumRewardCard : public BattlePassRewardCell {
 public:
  static void Fields(eng::FieldTable<UIPremiumRewardCard>& t) { t.Base<BattlePassRewardCell>(); }
  bool IsPremiumLane() const override { return true; }
  bool IsCard() const override { return true; }
};
