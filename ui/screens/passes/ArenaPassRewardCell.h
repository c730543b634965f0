#pragma once
// One lane of an arena-pass row: the milestone's rewards (a cell per real reward), the claimed
// mark and, on the premium lane, the lock shown until the pass is bought. A claim records the
// floor before the grant, so the grant's save holds both.
#include <memory>
#include <vector>

#include "data/config/IAPProductSO.h"
#include "engine/core/Ref.h"
#include "engine/reflect/FieldTable.h"
#include "framework/core/MonoPool.h"
#include "ui/framework/ButtonBase.h"
#include "ui/framework/NotifyScaleAnim.h"
#include "ui/screens/currency/UIRewardItem.h"

class ArenaPassRewardCell : public ButtonBase {
 public:
  eng::Ref<UIRewardItem> rewardItemPF;
  eng::Ref<eng::Transform> rewardContainer;
  eng::Ref<eng::GameObject> rewardedLock;
  std::vector<RewardItem> rewards;
  int level = 0;

  static void Fields(eng::FieldTable<ArenaPassRewardCell>& t) {
    t.Base<ButtonBase>();
    ENG_FIELD_LIST(t, rewardItemPF, rewardContainer, rewardedLock);
  }
  void SetupData(const std::vector<RewardItem>& data, int floorLevel);
  void OnButtonClicked() override;
  void ClaimReward();
  void OnClaimComplete();
  void UpdateClaimStatus();
  void UpdateNotifyAnim(bool canClaim);
  std::vector<UIRewardItem*> Cells() const;

  virtual bool IsPremiumLane() const = 0;

 protected:
  virtual NotifyScaleAnim* Notify() const = 0;
  virtual eng::GameObject* PremiumLock() const { return nullptr; }

 private:
  static void CompleteClaim(int floor, bool premium);
  std::unique_ptr<MonoPool<UIRewardItem>> rewardItemPool;
};

class UIArenaPassBasicReward : public ArenaPassRewardCell {
 public:
  eng::Ref<NotifyScaleAnim> basicCardNotify;
  static void Fields(eng::FieldTable<UIArenaPassBasicReward>& t) {
    t.Base<ArenaPassRewardCell>();
    ENG_FIELD_LIST(t, basicCardNotify);
  }
  bool IsPremiumLane() const override { return false; }

 protected:
  NotifyScaleAnim* Notify() const override { return basicCardNotify.Get(); }
};

class UIArenaPassPremiumReward : public ArenaPassRewardCell {
 public:
  eng::Ref<NotifyScaleAnim> premiumCardNotify;
  eng::Ref<eng::GameObject> premiumLock;
  static void Fields(eng::FieldTable<UIArenaPassPremiumReward>& t) {
    t.Base<ArenaPassRewardCell>();
    ENG_FIELD_LIST(t, premiumCardNotify, premiumLock);
  }
  bool IsPremiumLane() const override { return true; }

 protected:
  NotifyScaleAnim* Notify() const override { return premiumCardNotify.Get(); }
  eng::GameObject* PremiumLock() const override { return premiumLock.Get(); }
};
