#pragma once
// One day cell of the daily gift: the day's title, its rewards (day 7 with plus signs between
// them), the claimed mark and the open-day look.
#include <memory>

#include "data/config/DailyGiftConfigSO.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/reflect/FieldTable.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/core/MonoPool.h"
#include "ui/framework/ImageStateHandle.h"
#include "ui/screens/currency/UIRewardItem.h"

class UIDailyGiftItem : public eng::Component {
 public:
  eng::Ref<eng::Text> dayTitle;
  eng::Ref<UIRewardItem> rewardItemPF;
  eng::Ref<eng::Transform> rewardItemParent;
  eng::Ref<eng::GameObject> claimedGO;
  eng::Ref<eng::Image> plusGO;
  eng::Ref<ImageStateHandle> bgImage;

  static void Fields(eng::FieldTable<UIDailyGiftItem>& t) {
    ENG_FIELD_LIST(t, dayTitle, rewardItemPF, rewardItemParent, claimedGO, plusGO, bgImage);
  }
  bool WantsUpdate() const override { return false; }
  void OnDisable() override;

  // `dayProcess` is the open day of the save (the open-day look of days 1 to 6).
  void SetupData(const DailyReward& dailyReward, bool isClaimed, int dayProcess);

  // The cells and plus signs in use, for tests and the dump.
  std::vector<UIRewardItem*> RewardCells() const;
  std::vector<eng::Image*> PlusSigns() const;

 private:
  void EnsurePools();
  std::unique_ptr<MonoPool<UIRewardItem>> rewardCellPool_;
  std::unique_ptr<MonoPool<eng::Image>> plusSignPool_;
};
