/*
 * Builds the reward list of a won challenge as a copy of the configured one, so callers can change
 * it without touching the shared tables. Tower attack may swap in another list and scale it, while
 * wave defence returns the level's list unscaled.
 */
#include "ui/screens/challenge/ChallengeRewards.h"

#include "data/config/ChallengeConfigSO.h"
#include "data/config/ConfigHolder.h"
#include "data/service/DataManager.h"
#include "framework/shell/T_Utility.h"

std::optional<std::vector<RewardItem>> ChallengeRewards::TowerAttack() {
  ConfigHolder* holder = ConfigHolder::Instance();
  const auto& player = DataManager::PlayerData;
  if (holder == nullptr || !player || !player->TowerAttackData) return std::nullopt;
  const TowerAttackLevelDataSO* level = holder->GetCurrentTowerAttackLevelData();
  if (level == nullptr) return std::nullopt;
  std::vector<RewardItem> rewards = level->RewardItems;
  const auto config = holder->GetTowerAttackConfig();
  const int over = player->TowerAttackData->LevelOver;
  // Swapped in before the empty check and the multiplier, so both act on the list that is paid.
  if (config && config->TowerAttackLoopConfig && over > 0) rewards = config->TowerAttackLoopConfig->GetRewardOverLevel(over);
  if (rewards.empty()) return std::nullopt;
  // Without pet data this is 0, which skips the scaling below instead of multiplying the rewards
  // down to nothing.
  const float multiplier = player->PetData ? player->PetData->ChallengeTowerRewardMultiplier : 0.f;
  if (multiplier > 0.f && DataManager::IsOfferPetSlotOnCooldown()) rewards = T_Utility::Multiply(rewards, multiplier);
  return rewards;
}

std::vector<RewardItem> ChallengeRewards::WaveDefense() {
  ConfigHolder* holder = ConfigHolder::Instance();
  const WaveLevelData* level = holder ? holder->GetCurrentWaveDefenseLevelData() : nullptr;
  return level ? level->RewardItems : std::vector<RewardItem>{};
}
