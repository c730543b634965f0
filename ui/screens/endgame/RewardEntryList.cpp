/*
 * Shows a reward list by filling pooled rows, with the pool built lazily from the first template
 * row it is given. Later calls keep that pool and ignore another row or parent.
 */
#include "ui/screens/endgame/RewardEntryList.h"

#include "engine/core/GameObject.h"
#include "ui/screens/currency/UIRewardItem.h"

RewardEntryList::RewardEntryList() = default;
RewardEntryList::~RewardEntryList() = default;

void RewardEntryList::Show(UIRewardItem* row, eng::Transform* parent, eng::GameObject* title,
                           const std::vector<RewardItem>& rewards) {
  if (!pool_ && row != nullptr) {
    row->gameObject()->SetActive(false);
    pool_ = std::make_unique<MonoPool<UIRewardItem>>(row, parent);
  }
  // Done before the pool check, so the title follows the list even when there is no row template.
  if (title != nullptr) title->SetActive(!rewards.empty());
  if (!pool_) return;
  pool_->BeginSetup();
  for (const RewardItem& reward : rewards)
    if (UIRewardItem* entry = pool_->Get(true)) entry->SetupData(reward, RewardItemType::Other);
  pool_->EndSetup();
}

std::vector<UIRewardItem*> RewardEntryList::Shown() const {
  if (!pool_) return {};
  std::vector<UIRewardItem*> out;
  for (UIRewardItem* e : pool_->Data())
    if (e->gameObject()->activeSelf()) out.push_back(e);
  return out;
}
