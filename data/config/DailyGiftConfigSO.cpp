/*
 * Lists the calendar's fields for reading from JSON, weeks holding days and days holding reward
 * items, and instantiates their loader; lookups and the checks against empty lists sit in the
 * header.
 */
#include "data/config/DailyGiftConfigSO.h"

#include "engine/reflect/FieldCodecs.h"

// ---------------------------------------------------------------- field tables

void DailyReward::Fields(eng::FieldTable<DailyReward>& t) {
  ENG_FIELD_LIST(t, DayNumber, RewardItems);
}

void WeeklyReward::Fields(eng::FieldTable<WeeklyReward>& t) {
  ENG_FIELD_LIST(t, ID, DailyRewards);
}

void DailyGiftConfigSO::Fields(eng::FieldTable<DailyGiftConfigSO>& t) {
  ENG_FIELD_LIST(t, LevelOpen, weeklyRewards);
}

// ---------------------------------------------------------------- the reader, compiled here once

DOVALETH_CONFIG_READER(DailyGiftConfigSO);
