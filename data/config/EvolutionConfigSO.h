#pragma once
// Capacity levels: the points that fill each level and the price of each upgrade.
#include <climits>
#include <optional>
#include <unordered_map>
#include <vector>

#include "data/config/ConfigField.h"
#include "data/config/ConfigLoader.h"
#include "data/config/RowLookup.h"

struct EvolutionLevel {
  std::int32_t Level = 0;
  std::int32_t PointsRequired = 0;
  static void Fields(eng::FieldTable<EvolutionLevel>& t);
};

struct LevelUpgrade {
  std::int32_t Level = 0;
  std::int32_t Points = 0;
  ::Price Price;
  static void Fields(eng::FieldTable<LevelUpgrade>& t);
};

struct EvolutionConfigSO {
  static constexpr const char* AssetType = "EvolutionConfigSO";
  std::vector<EvolutionLevel> EvolutionLevels;
  std::vector<LevelUpgrade> LevelUpgrades;
  std::int32_t TotalPoints = 0;
  std::int32_t TotalPointsRequired = 0;

  static void Fields(eng::FieldTable<EvolutionConfigSO>& t);

  // Loop-scaled; the level is clamped to the table's range (first row when it has no row).
  std::optional<LevelUpgrade> GetLevelUpgrade(int level) const;
  const LevelUpgrade* GetLevelUpgradeByLevel(int level) const;
  // Loop-scaled; -1 for a level of 0 or below or without a row.
  int GetPointsRequiredForLevel(int level) const;
  const EvolutionLevel* GetEvolutionLevelByLevel(int level) const;
  bool CanNextLevel(int currentLevel, int currentPoints) const {
    return currentPoints >= GetPointsRequiredForLevel(currentLevel);
  }
  int GetMaxLevel() const { return static_cast<int>(EvolutionLevels.size()); }

  // Renumbers rows from their positions and recomputes the sums.
  void OnValidate();
  void OnLoaded(const ConfigCheck&) { OnValidate(); }

 private:
  static int LevelOf(const LevelUpgrade& r) { return r.Level; }
  static int LevelOf(const EvolutionLevel& r) { return r.Level; }
  // Ordered by level: the first and last keys are the smallest and largest level.
  RowLookup<int> _levelUpgradeCache;
  RowLookup<int> _evolutionLevelCache;
};

DOVALETH_CONFIG_READER_EXTERN(EvolutionConfigSO);
