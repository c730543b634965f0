/*
 * Resolves a stage and a level within it to the road, content, wheel and characters of a wave
 * defense match, then passes them to the shared base class to build. The player's saved wheel is
 * added when there is one.
 */
#include "gameplay/level/WaveDefenseChallengeManager.h"

#include "data/config/ChallengeConfigSO.h"
#include "data/config/ConfigHolder.h"
#include "data/config/EntityType.h"
#include "data/service/DataManager.h"

using namespace eng;

namespace {
const WaveDefenseChallengeSaveData* Saved() {
  const auto& player = DataManager::PlayerData;
  return player && player->WaveDefenseData ? player->WaveDefenseData.get() : nullptr;
}
}  // namespace

std::shared_ptr<WaveDefenseConfigSO> WaveDefenseChallengeManager::challengeConfig() {
  // Looked up until found and then kept, so later loads reuse the same configuration object.
  if (!challengeConfig_)
    if (ConfigHolder* holder = ConfigHolder::Instance(); holder && holder->ChallengeConfigSO)
      challengeConfig_ = holder->ChallengeConfigSO->GetChallengeData<WaveDefenseConfigSO>(ChallengeMode::WaveDefense);
  return challengeConfig_;
}

Task<void> WaveDefenseChallengeManager::LoadWaveDefenseChallengeAsync(int stage, int level) {
  co_await BeginLoad();
  auto config = challengeConfig();
  if (!config) co_return;
  ResetRunVariables();
  // Road, turntable and characters belong to the stage and are the same for all its levels; the
  // level picks only the content. An unknown stage stops here, after the clearing.
  auto stageData = config->GetWaveStageData(stage);
  if (!stageData) co_return;
  Arena arena;
  arena.map = stageData->MapDataSO;
  arena.content = stageData->GetContentData(level);
  arena.turntable = stageData->TurntableDataSO;
  arena.characters = stageData->CharacterList;
  if (const auto* saved = Saved(); saved && saved->WheelData) arena.wheelData = *saved->WheelData;
  co_await BuildArena(std::move(arena));
}

// Bosses walk at the wheel here as enemies do, whereas tower attack leaves them standing.
bool WaveDefenseChallengeManager::IsAttracted(std::int16_t entityType) const {
  return entityType == static_cast<std::int16_t>(EntityType::Enemy) ||
         entityType == static_cast<std::int16_t>(EntityType::Boss);
}

int WaveDefenseChallengeManager::SavedCardLevel() const {
  const auto* saved = Saved();
  return saved && saved->WheelData ? saved->WheelData->CardLevel : 0;
}
