#pragma once
// What a won challenge match pays, read from the challenge configuration and the save.
#include <optional>
#include <vector>

#include "data/records/RewardItem.h"

class ChallengeRewards {
 public:
  ChallengeRewards() = delete;
  // The current tower-attack level's rewards; past the table's end (a saved LevelOver above 0
  // with a loop configuration) the loop's rewards for that over-level instead; times the pets'
  // tower-reward multiplier while the pet-slot offer is on cooldown. None without level data
  // or without a reward list.
  static std::optional<std::vector<RewardItem>> TowerAttack();
  // The current wave level's rewards; empty without level data.
  static std::vector<RewardItem> WaveDefense();
};
