/*
 * Gathers what one tower attack level needs, from the configuration and the player's save, into an
 * Arena that the shared base class builds. It also answers the base's questions about which
 * entities walk and which card level applies.
 */
#include "gameplay/level/TowerAttackChallengeManager.h"

#include "data/config/ChallengeConfigSO.h"
#include "data/config/ConfigHolder.h"
#include "data/config/EntityType.h"
#include "data/service/DataManager.h"

using namespace eng;

namespace {
const TowerAttackChallengeSaveData* Saved() {
  const auto& player = DataManager::PlayerData;
  return player && player->TowerAttackData ? player->TowerAttackData.get() : nullptr;
}
}  // namespace

std::shared_ptr<TowerAttackConfigSO> TowerAttackChallengeManager::challengeConfig() {
  // Only a configuration that was found is kept; while the holder is missing, each call looks
  // again.
  if (!challengeConfig_)
    if (ConfigHolder* holder = ConfigHolder::Instance(); holder && holder->ChallengeConfigSO)
      challengeConfig_ = holder->ChallengeConfigSO->GetChallengeData<TowerAttackConfigSO>(ChallengeMode::TowerAttack);
  return challengeConfig_;
}

Task<void> TowerAttackChallengeManager::LoadTowerAttackChallengeAsync(int level) {
  // Clearing comes before the checks, so an unknown level leaves an empty arena instead of the
  // previous one.
  co_await BeginLoad();
  auto config = challengeConfig();
  if (!config) co_return;
  ResetRunVariables();
  if (config->GetTowerAttackLevelData(level) == nullptr) co_return;
  Arena arena;
  arena.map = config->MapDataSO;
  arena.content = config->GetContentData(level);
  arena.turntable = config->TurntableDataSO;
  arena.characters = config->CharacterList;
  // The wheel record is copied; without a save the arena keeps a default one.
  if (const auto* saved = Saved(); saved && saved->WheelData) arena.wheelData = *saved->WheelData;
  co_await BuildArena(std::move(arena));
}

bool TowerAttackChallengeManager::IsAttracted(std::int16_t entityType) const {
  return entityType == static_cast<std::int16_t>(EntityType::Enemy);
}

int TowerAttackChallengeManager::SavedCardLevel() const {
  const auto* saved = Saved();
  return saved && saved->WheelData ? saved->WheelData->CardLevel : 0;
}
