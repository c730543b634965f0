/*
 * Holds the level rows and the point where they start repeating. Row numbers come from position,
 * so the order of the list decides which row a level gets.
 */
#pragma once
// Displayed levels: one row per level, and the level from which the list repeats.
#include <vector>

#include "data/config/ConfigField.h"
#include "data/config/ConfigLoader.h"

ENG_ENUM(LevelType, std::int32_t, None = 0, Normal = 1, Medium = 2, Hard = 3, Extreme = 4)

struct LevelConfigData {
  std::int32_t Level = 0;
  std::int32_t GoldReward = 0;
  AssetAddress LevelIcon;
  ::LevelType LevelType = ::LevelType::None;
  static void Fields(eng::FieldTable<LevelConfigData>& t);
};

struct LevelConfigSO {
  static constexpr const char* AssetType = "LevelConfigSO";
  // First level of the repeating part; the default 0 is outside the range OnLoaded accepts.
  std::int32_t LevelStartLoopCampaign = 0;
  std::vector<LevelConfigData> LevelConfigDataList;

  static void Fields(eng::FieldTable<LevelConfigSO>& t);

  int GetLevelToLoad(int playerCurrentLevel) const;
  const LevelConfigData* GetLevelConfigData(int levelId) const;

  // Overwrites any Level given in the content, so inserting a row shifts the number of those after
  // it.
  void OnValidate() {
    for (std::size_t i = 0; i < LevelConfigDataList.size(); ++i) LevelConfigDataList[i].Level = static_cast<int>(i) + 1;
  }
  void OnLoaded(const ConfigCheck& c);
};

DOVALETH_CONFIG_READER_EXTERN(LevelConfigSO);
