#pragma once
// The record of a capacity factory: `Value` is the number of soldiers (the capacity); unit
// hits first strip armour one point each, then gather upgrade points towards the next `Level`
// (several levels in one hit when the points suffice). The points each level needs come from
// the current era's factory upgrade table, taken on first use.
#include <cstdint>
#include <map>
#include <optional>

#include "data/config/StatModifierData.h"

struct CapacityIncreaseFactoryData : StatModifierData {
  std::int32_t Level = 1;
  bool _isMaxLevel = false;
  std::int32_t _currentUpgradeValue = 0;
  // Level -> points needed to leave it; empty until first used.
  std::optional<std::map<int, int>> _cacheCharacterFactoryUpgrade;

  bool IsMaxLevel() const { return _isMaxLevel; }

  void AdjustValue(std::int32_t amount) override;
  void ResetValue() override;
  // 0 with nothing gathered or no table, 1 at the last level, else the share of this level's need.
  float UpgradeProgress() const;
  // The table in use (loaded from the current era when not set yet).
  const std::map<int, int>& UpgradeMap();

  static void Fields(eng::FieldTable<CapacityIncreaseFactoryData>& t) {
    t.Base<StatModifierData>();
    ENG_FIELD_LIST(t, Level, _isMaxLevel, _currentUpgradeValue);
  }
};
