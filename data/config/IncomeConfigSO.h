/*
 * Stores the upgrade rows and hands out either the raw row or a copy scaled for the campaign loop.
 * OnLoaded renumbers the rows, which the lookups by level rely on.
 */
#pragma once
// The income upgrade: income points and price per level.
#include <optional>
#include <unordered_map>
#include <vector>

#include "data/config/ConfigField.h"
#include "data/config/ConfigLoader.h"
#include "data/config/RowLookup.h"

struct IncomeLevelUpgrade {
  // Overwritten on load with the row's position, counted from 1.
  std::int32_t Level = 0;
  std::int32_t IncomePoints = 0;
  ::Price Price;
  static void Fields(eng::FieldTable<IncomeLevelUpgrade>& t);
};

struct IncomeConfigSO {
  static constexpr const char* AssetType = "IncomeConfigSO";
  std::vector<IncomeLevelUpgrade> LevelUpgrades;
  static void Fields(eng::FieldTable<IncomeConfigSO>& t);

  std::optional<IncomeLevelUpgrade> GetUpgradeByLevel(int level) const;  // loop-scaled
  // Points into LevelUpgrades, or is null when the level has no row.
  const IncomeLevelUpgrade* GetUpgradeByLevelRaw(int level) const;
  int GetIncomePointsForLevel(int level) const;
  std::optional<::Price> GetUpgradePriceForLevel(int level) const;
  // The row count equals the highest level because OnValidate numbers rows without gaps.
  int GetMaxLevel() const { return static_cast<int>(LevelUpgrades.size()); }
  bool CanAfford(int level, int currentCash) const;

  void OnValidate();
  void OnLoaded(const ConfigCheck&) { OnValidate(); }

 private:
  RowLookup<int> _levelUpgradeCache;
};

DOVALETH_CONFIG_READER_EXTERN(IncomeConfigSO);
