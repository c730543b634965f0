/*
 * Fills one arena-pass row from the milestone handed to SetupData and keeps its locks and claim
 * badges in step with the player's floor. The row keeps the data it was given, so a content reload
 * runs SetupData with it again, while a successful claim refreshes only the badges. The save data
 * is looked up anew at each use and may be null. Awake and OnDestroy must add and remove the same
 * two handlers.
 */
#include "ui/screens/passes/UIAPMilestoneItem.h"

#include <string>

#include "engine/async/StartTask.h"
#include "engine/core/GameObject.h"
#include "framework/shell/GameEventBus.h"
#include "framework/shell/TextUtility.h"
#include "ui/screens/passes/ArenaPassLane.h"

namespace {

const ArenaPassSaveData* Pass() {
  const auto& p = DataManager::PlayerData;
  return p ? p->ArenaPassData.get() : nullptr;
}

void Show(const eng::Ref<eng::GameObject>& go, bool on) {
  if (eng::GameObject* g = go.Get()) g->SetActive(on);
}

template <typename Cell>
void SetupLane(const eng::Ref<Cell>& cell, const std::vector<RewardItem>& rewards, int floor) {
  Cell* c = cell.Get();
  if (!c) return;
  // An empty lane is hidden and its cell is left unfilled; the row's other lane is not affected.
  c->gameObject()->SetActive(!rewards.empty());
  if (!rewards.empty()) c->SetupData(rewards, floor);
}

}  // namespace

void UIAPMilestoneItem::Awake() {
  GameEventBus::OnReloadArenaPassContent.Add(this, &UIAPMilestoneItem::OnReloadArenaPassContent);
  GameEventBus::OnClaimPassRewardSuccess.Add(this, &UIAPMilestoneItem::UpdateNotifyAnims);
}

void UIAPMilestoneItem::OnDestroy() {
  GameEventBus::OnReloadArenaPassContent.Remove(this, &UIAPMilestoneItem::OnReloadArenaPassContent);
  GameEventBus::OnClaimPassRewardSuccess.Remove(this, &UIAPMilestoneItem::UpdateNotifyAnims);
}

void UIAPMilestoneItem::OnReloadArenaPassContent() {
  if (!_Data.has_value() || !gameObject()->activeInHierarchy()) return;
  eng::StartTask(this, SetupData(_Data));
}

eng::Task<void> UIAPMilestoneItem::SetupData(std::any data) {
  const ArenaPassMilestone* m = std::any_cast<ArenaPassMilestone>(&data);
  if (!m) co_return;
  // Stored only after the cast has succeeded, so data of another type leaves the row as it was.
  _Data = data;
  milestone = *m;
  Show(bar, milestone->FloorLevel != 1);
  // The term carries no space of its own (the challenge entry fills it with ": N").
  if (levelText)
    levelText->SetText(TextUtility::GetI2Format("ui_challenges_mode2_progress", {" " + std::to_string(milestone->FloorLevel)}));
  SetupBasicReward(milestone->BasicRewards);
  SetupPremiumReward(milestone->PremiumRewards);
  UpdateLevelLock();
  UpdateLockState(ArenaPassLane::Floor());
  UpdateNotifyAnims();
  co_return;
}

void UIAPMilestoneItem::SetupBasicReward(const std::vector<RewardItem>& rewards) { SetupLane(basicReward, rewards, FloorLevel()); }

void UIAPMilestoneItem::SetupPremiumReward(const std::vector<RewardItem>& rewards) {
  SetupLane(premiumReward, rewards, FloorLevel());
}

void UIAPMilestoneItem::UpdateLevelLock() {
  // Without save data or a milestone the row counts as not locked.
  const bool locked = Pass() && milestone && ArenaPassLane::Floor() < milestone->FloorLevel;
  Show(levelLock, locked);
  if (levelBackground && Pass() && milestone) levelBackground->SetMaterial(locked ? grayMaterial : std::string());
}

void UIAPMilestoneItem::UpdateLockState(int playerLevel) {
  // With the player on floor 4, the row of floor 5 shows both the dim and the bar, floor 6 only
  // the dim and floor 4 neither.
  Show(levelLockDim, playerLevel < FloorLevel());
  Show(levelLockBar, FloorLevel() == playerLevel + 1);
}

void UIAPMilestoneItem::UpdateNotifyAnims() {
  const ArenaPassSaveData* pass = Pass();
  if (!pass || !milestone) return;
  if (basicReward) basicReward->UpdateNotifyAnim(ArenaPassLane::Claimable(*pass, *milestone, false));
  if (premiumReward) premiumReward->UpdateNotifyAnim(ArenaPassLane::Claimable(*pass, *milestone, true));
}
