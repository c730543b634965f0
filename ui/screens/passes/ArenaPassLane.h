#pragma once
// When a lane of an arena-pass milestone can be claimed: its rewards start with a real one,
// the tower-attack floor has reached the milestone, the floor is not claimed in that lane yet,
// and for the premium lane the pass is bought.
#include <algorithm>
#include <vector>

#include "data/config/BattlePassConfigSO.h"
#include "data/service/DataManager.h"

namespace ArenaPassLane {

// The tower-attack floor shown to the player (at least 1).
inline int Floor() {
  const auto& p = DataManager::PlayerData;
  return p && p->TowerAttackData ? std::max(1, p->TowerAttackData->LevelDisplay) : 1;
}

inline bool Holds(const NullableList<std::int32_t>& list, int floor) {
  return list && std::find(list->begin(), list->end(), floor) != list->end();
}

inline bool Claimed(const ArenaPassSaveData& pass, bool premium, int floor) {
  return Holds(premium ? pass.PremiumRewardList : pass.BasicRewardList, floor);
}

inline bool Claimable(const ArenaPassSaveData& pass, const ArenaPassMilestone& m, bool premium) {
  const std::vector<RewardItem>& rewards = premium ? m.PremiumRewards : m.BasicRewards;
  if (rewards.empty() || rewards.front().RewardType == RewardType::None) return false;
  if (premium && !pass.IsPremium) return false;
  return Floor() >= m.FloorLevel && !Claimed(pass, premium, m.FloorLevel);
}

}  // namespace ArenaPassLane
