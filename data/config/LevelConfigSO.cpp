/*
 * Maps a player's ever-growing level onto a finite table whose tail repeats. GetLevelConfigData
 * wraps the level with GetLevelToLoad and then searches for the row of that number. OnLoaded
 * numbers the rows first and checks the loop start, which the wrap depends on.
 */
#include "data/config/LevelConfigSO.h"

#include "engine/reflect/FieldCodecs.h"

// With 10 rows and a loop start of 4 the span is 7: level 11 becomes 4, level 17 becomes 10 and
// level 18 becomes 4 again.
int LevelConfigSO::GetLevelToLoad(int level) const {
  const int n = static_cast<int>(LevelConfigDataList.size());
  if (level <= n) return level;
  const int span = n + 1 - LevelStartLoopCampaign;
  // A loop start just past the table leaves nothing to repeat, and the division below would be by
  // zero.
  if (span == 0) return level;
  const int q = (level - LevelStartLoopCampaign) / span;  // truncated toward zero
  return level - q * span;
}

// Null when no row matches, as for level 0, which is not wrapped.
const LevelConfigData* LevelConfigSO::GetLevelConfigData(int levelId) const {
  const int want = GetLevelToLoad(levelId);
  for (auto& row : LevelConfigDataList)
    if (row.Level == want) return &row;
  return nullptr;
}

void LevelConfigSO::OnLoaded(const ConfigCheck& c) {
  OnValidate();
  // The wrap divides by the length of the repeating part; it must lie inside the table.
  const int n = static_cast<int>(LevelConfigDataList.size());
  if (n == 0) c.Fail("LevelConfigDataList", "the level table is empty");
  if (LevelStartLoopCampaign < 1 || LevelStartLoopCampaign > n)
    c.Fail("LevelStartLoopCampaign", "must name a level of the table (1 to " + std::to_string(n) + ")");
}

// ---------------------------------------------------------------- field tables

void LevelConfigData::Fields(eng::FieldTable<LevelConfigData>& t) {
  ENG_FIELD_LIST(t, Level, GoldReward, LevelIcon, LevelType);
}

void LevelConfigSO::Fields(eng::FieldTable<LevelConfigSO>& t) {
  ENG_FIELD_LIST(t, LevelStartLoopCampaign, LevelConfigDataList);
  t.Require("LevelStartLoopCampaign", "LevelConfigDataList");
}

// ---------------------------------------------------------------- the reader, compiled here once

DOVALETH_CONFIG_READER(LevelConfigSO);
