/*
 * Builds the preview of premium rewards and sets the progress bar beside the arena-pass track.
 * SetPremiumReward reads the config alone and fills pooled cells; InitData fills the track first
 * and then measures its row and padding to scale the bar. Without the config, the preview and the
 * bar are left as they are.
 */
#include "ui/screens/passes/UIArenaPassLayer.h"

#include "data/config/ConfigHolder.h"
#include "engine/core/GameObject.h"
#include "framework/shell/T_Utility.h"
#include "ui/screens/passes/ArenaPassLane.h"

void UIArenaPassLayer::SetPremiumReward() {
  ConfigHolder* holder = ConfigHolder::Instance();
  const auto config = holder ? holder->ArenaPassConfigSO : nullptr;
  if (!config) return;
  std::vector<RewardItem> all;
  for (const ArenaPassMilestone& m : config->Milestones) all.insert(all.end(), m.PremiumRewards.begin(), m.PremiumRewards.end());
  const std::vector<RewardItem> merged = T_Utility::MergeRewards(all);
  if (!merged.empty() && premiumRewardItem) {
    // Made once and kept, so a later call refills the same pool between BeginSetup and EndSetup.
    if (!premiumRewardPool) premiumRewardPool = std::make_unique<MonoPool<UIRewardItem>>(premiumRewardItem.Get(), rewardItemParent.Get());
    premiumRewardPool->BeginSetup();
    for (const RewardItem& r : merged)
      if (UIRewardItem* cell = premiumRewardPool->Get(true, nullptr)) cell->SetupData(r, RewardItemType::Other);
    premiumRewardPool->EndSetup();
  }
  if (eng::Transform* parent = rewardItemParent.Get()) parent->gameObject()->SetActive(!merged.empty());
}

std::vector<UIRewardItem*> UIArenaPassLayer::PreviewCells() const {
  return premiumRewardPool ? premiumRewardPool->Data() : std::vector<UIRewardItem*>{};
}

void UIArenaPassLayer::InitData() {
  LayerBase::InitData();
  if (scrollData) scrollData->SetupData();
  if (functionLock) functionLock->UpdateLock();
  ConfigHolder* holder = ConfigHolder::Instance();
  const auto config = holder ? holder->ArenaPassConfigSO : nullptr;
  if (!progressBar || !config || config->Milestones.empty() || !scrollData) return;
  const eng::RectTransform* row = scrollData->milestoneItem ? scrollData->milestoneItem->RectTransform() : nullptr;
  const float rowHeight = row ? row->rect().height : 0.f;
  const float paddingTop = scrollData->infiniteScroll ? static_cast<float>(scrollData->infiniteScroll->Padding().top) : 0.f;
  const float floor = static_cast<float>(ArenaPassLane::Floor());
  // Each floor counts for half a row height in both the value and the maximum. With rows 200 high,
  // a top padding of 20, the player on floor 5 and a last floor of 30, the bar stands at 420 of
  // 3020.
  progressBar->SetValue(rowHeight * (floor - 1.f) * 0.5f + paddingTop,
                        rowHeight * static_cast<float>(config->Milestones.back().FloorLevel) * 0.5f + paddingTop);
}
