/*
 * Tests the player's level and losing streak against level:streak pairs, where one matching pair
 * is enough and missing data means no ad.
 */
#include "services/RemoteShowInterLoseGame.h"

#include "data/service/DataManager.h"
#include "services/IntIntDictionaryWrapper.h"

bool RemoteShowInterLoseGame::CheckShowAds(std::int32_t loseStreak) {
  if (RuleText.empty()) return false;
  if (DataManager::HadRemoveImperativeAds()) return false;
  const auto& pd = DataManager::PlayerData;
  if (!pd) return false;
  const IntIntDictionaryWrapper rule(RuleText);
  for (const auto& [level, streak] : rule.ToDictionary()) {
    // For the pair 10:3, level 12 with 3 losses matches.
    if (level > 0 && streak > 0 && pd->LevelDisplay >= level && loseStreak >= streak) return true;
  }
  return false;
}
