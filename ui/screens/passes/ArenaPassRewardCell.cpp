/*
 * Fills one lane of a milestone row with reward cells, keeps its lock and claimed marks current
 * and carries out claims. SetupData stores the rewards and the floor, then redraws through
 * UpdateClaimStatus. A tap that passes the checks in OnButtonClicked reaches ClaimReward, which
 * marks the floor and hands the rewards to DataManager; the completion saves and announces the
 * claim. The lane lists in the player's pass data are the shared state.
 */
#include "ui/screens/passes/ArenaPassRewardCell.h"

#include <string>

#include "engine/core/GameObject.h"
#include "framework/shell/GameEventBus.h"
#include "ui/screens/passes/ArenaPassLane.h"

namespace {

ArenaPassSaveData* Pass() {
  auto& p = DataManager::PlayerData;
  return p ? p->ArenaPassData.get() : nullptr;
}

// Creates the list on the first claim. ClaimReward and CompleteClaim both mark the same floor, and
// the check keeps that to one entry.
void AddOnce(NullableList<std::int32_t>& list, int floor) {
  if (!list) list.emplace();
  if (!ArenaPassLane::Holds(list, floor)) list->push_back(floor);
}

}  // namespace

void ArenaPassRewardCell::SetupData(const std::vector<RewardItem>& data, int floorLevel) {
  rewards = data;
  level = floorLevel;
  // The pool is built once and reused by later set-ups, since a row can be given another
  // milestone.
  if (!rewardItemPool && rewardItemPF) {
    eng::Transform* parent = rewardContainer ? rewardContainer.Get() : transform();
    rewardItemPool = std::make_unique<MonoPool<UIRewardItem>>(rewardItemPF.Get(), parent);
  }
  if (rewardItemPool) {
    rewardItemPool->BeginSetup();
    for (const RewardItem& r : rewards) {
      // A None reward gets no cell, so Cells() can be shorter than `rewards`: two rewards with one
      // None give one cell.
      if (r.RewardType == RewardType::None) continue;
      if (UIRewardItem* cell = rewardItemPool->Get(true, nullptr)) cell->SetupData(r, RewardItemType::Other);
    }
    rewardItemPool->EndSetup();
  }
  UpdateClaimStatus();
}

std::vector<UIRewardItem*> ArenaPassRewardCell::Cells() const {
  return rewardItemPool ? rewardItemPool->Data() : std::vector<UIRewardItem*>{};
}

void ArenaPassRewardCell::OnButtonClicked() {
  ArenaPassSaveData* pass = Pass();
  if (rewards.empty() || !pass) return;
  if (IsPremiumLane() && !pass->IsPremium) return;
  if (ArenaPassLane::Floor() < level || ArenaPassLane::Claimed(*pass, IsPremiumLane(), level)) return;
  ClaimReward();
}

void ArenaPassRewardCell::ClaimReward() {
  ArenaPassSaveData* pass = Pass();
  if (!pass) return;
  const bool premium = IsPremiumLane();
  // Marked first: the grant's save carries the mark with the rewards.
  AddOnce(premium ? pass->PremiumRewardList : pass->BasicRewardList, level);
  UpdateClaimStatus();
  // Copied because another SetupData may change `level` before the grant completes, and the
  // completion must mark the floor that was claimed.
  const int floor = level;
  eng::Ref<ArenaPassRewardCell> self(this);
  const std::string source = std::string(premium ? "ArenaPass_Premium_Level_" : "ArenaPass_Basic_Level_") + std::to_string(floor);
  DataManager::ClaimReward(rewards, [self, floor, premium] {
    // Static, so the claim is finished even if this cell no longer exists; only the redraw after
    // it needs the cell.
    CompleteClaim(floor, premium);
    if (ArenaPassRewardCell* cell = self.Get()) cell->UpdateClaimStatus();
  }, source, RewardItemType::Other, "", 1.f);
}

void ArenaPassRewardCell::OnClaimComplete() {
  CompleteClaim(level, IsPremiumLane());
  UpdateClaimStatus();
}

void ArenaPassRewardCell::CompleteClaim(int floor, bool premium) {
  if (ArenaPassSaveData* pass = Pass()) AddOnce(premium ? pass->PremiumRewardList : pass->BasicRewardList, floor);
  // The save is not awaited, so listeners of the event below must not count on it being finished.
  DataManager::SavePlayerData().Forget();
  GameEventBus::OnClaimPassRewardSuccess.Invoke();
}

void ArenaPassRewardCell::UpdateClaimStatus() {
  const ArenaPassSaveData* pass = Pass();
  if (!pass) return;
  const bool premium = IsPremiumLane();
  const bool open = !premium || pass->IsPremium;
  const bool claimed = ArenaPassLane::Claimed(*pass, premium, level);
  for (UIRewardItem* cell : Cells()) {
    if (premium) cell->SetPremiumLocked(!open);
    // Without the pass a premium lane shows its lock and no claimed mark, even for a floor that is
    // in its list.
    cell->SetClaimed(open && claimed);
  }
  if (eng::GameObject* lock = PremiumLock()) lock->SetActive(!open);
  if (eng::GameObject* mark = rewardedLock.Get()) mark->SetActive(open && claimed);
}

void ArenaPassRewardCell::UpdateNotifyAnim(bool canClaim) {
  if (NotifyScaleAnim* notify = Notify()) {
    notify->SetPulsing(canClaim);
  }
  for (UIRewardItem* cell : Cells()) cell->SetNotifyAnim(canClaim);
}
