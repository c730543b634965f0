#pragma once
// The record of a capacity factory: `Value` is the number of soldiers (the capacity); unit
// hits gather upgrade points towards the next `Level`.
#include <cstdint>

#include "gameplay/items/StatModifierData.h"

struct CapacityIncreaseFactoryData : StatModifierData {
  std::int32_t Level = 1;
  bool _isMaxLevel = false;
  std::int32_t _currentUpgradeValue = 0;

  bool IsMaxLevel() const { return _isMaxLevel; }

  static void Fields(eng::FieldTable<CapacityIncreaseFactoryData>& t) {
    t.Base<StatModifierData>();
    ENG_FIELD_LIST(t, Level, _isMaxLevel, _currentUpgradeValue);
  }
};
