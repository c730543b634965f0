/*
 * Fills one day's cell from a DailyReward, drawing reward cells and plus signs from two pools
 * created on first use. SetupData may run again on the same cell: each run opens both pools with
 * BeginSetup, takes what it needs and closes them with EndSetup, even when the day has no rewards.
 * Disabling the cell releases both pools.
 */
#include "ui/screens/menu/UIDailyGiftItem.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "framework/shell/TextUtility.h"

void UIDailyGiftItem::EnsurePools() {
  // Both pools use the same parent, because day 7 interleaves cells and plus signs by sibling
  // index, which orders only children of one parent.
  eng::Transform* parent = rewardItemParent ? rewardItemParent.Get() : transform();
  if (!rewardCellPool_) rewardCellPool_ = std::make_unique<MonoPool<UIRewardItem>>(rewardItemPF.Get(), parent);
  if (!plusSignPool_) plusSignPool_ = std::make_unique<MonoPool<eng::Image>>(plusGO.Get(), parent);
}

void UIDailyGiftItem::OnDisable() {
  if (rewardCellPool_) rewardCellPool_->ReleasePool();
  if (plusSignPool_) plusSignPool_->ReleasePool();
}

void UIDailyGiftItem::SetupData(const DailyReward& dailyReward, bool isClaimed, int dayProcess) {
  gameObject()->SetActive(true);
  const int day = dailyReward.DayNumber;
  if (dayTitle) dayTitle->SetText(TextUtility::GetI2("ui_day" + std::to_string(day)));
  EnsurePools();
  rewardCellPool_->BeginSetup();
  plusSignPool_->BeginSetup();
  if (claimedGO) claimedGO->SetActive(isClaimed);
  const auto& items = dailyReward.RewardItems;
  if (!items.empty()) {
    // The remainder wraps later weeks: a dayProcess of 9 marks day 2. Day 7 leaves the background
    // state alone.
    if (day != 7) {
      // While day 7 is open none of days 1 to 6 is marked.
      if (bgImage) bgImage->SetupState(day == dayProcess % 7 ? 1 : 0);
      for (std::size_t i = 0; i < items.size(); ++i) {
        UIRewardItem* cell = rewardCellPool_->Get();
        if (!cell) continue;
        cell->transform()->SetSiblingIndex(static_cast<int>(i));
        cell->SetupData(items[i], RewardItemType::Other);
      }
    } else {
      // Cells take the even places and plus signs the odd ones between them: three rewards put
      // cells at 0, 2 and 4 and plus signs at 1 and 3.
      for (std::size_t i = 0; i < items.size(); ++i) {
        if (i > 0) {
          if (eng::Image* plus = plusSignPool_->Get()) plus->transform()->SetSiblingIndex(static_cast<int>(2 * i - 1));
        }
        UIRewardItem* cell = rewardCellPool_->Get();
        if (!cell) continue;
        cell->transform()->SetSiblingIndex(static_cast<int>(2 * i));
        cell->SetupData(items[i], RewardItemType::Other);
      }
    }
  }
  rewardCellPool_->EndSetup();
  plusSignPool_->EndSetup();
}

std::vector<UIRewardItem*> UIDailyGiftItem::RewardCells() const {
  return rewardCellPool_ ? rewardCellPool_->Data() : std::vector<UIRewardItem*>{};
}

std::vector<eng::Image*> UIDailyGiftItem::PlusSigns() const {
  return plusSignPool_ ? plusSignPool_->Data() : std::vector<eng::Image*>{};
}
