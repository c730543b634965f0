/*
 * Decides whether the player's displayed level calls for the difficulty warning, and opens that
 * layer when played.
 */
#include "ui/screens/endgame/CheckDifficultyWarningLevel.h"

#include "data/config/ConfigHolder.h"
#include "data/service/DataManager.h"
#include "engine/reflect/FieldCodecs.h"
#include "ui/framework/LayerManager.h"

void CheckDifficultyWarningLevel::Fields(eng::FieldTable<CheckDifficultyWarningLevel>& t) {
  t.Base<UIEventBase>();
  ENG_FIELD_LIST(t, LevelWarningType);
}

// Answers false while player data, the level config or the level's entry is missing. The
// comparison relies on LevelType values rising with difficulty, so keep that order when adding a
// type.
eng::Task<bool> CheckDifficultyWarningLevel::CheckRequire() {
  const auto& player = DataManager::PlayerData;
  ConfigHolder* holder = ConfigHolder::Instance();
  if (!player || holder == nullptr || !holder->LevelConfigSO) co_return false;
  const LevelConfigData* level = holder->LevelConfigSO->GetLevelConfigData(player->LevelDisplay);
  co_return level != nullptr && level->LevelType >= LevelWarningType;
}

void CheckDifficultyWarningLevel::Play() {
  if (LayerManager* layers = LayerManager::Instance()) layers->ShowDifficultyWarningLayer();
}
