#pragma once
// The points at which the wheel's fire rate and fire range reach their limits.
#include "data/config/ConfigField.h"
#include "data/config/ConfigLoader.h"

struct ItemDataSO {
  static constexpr const char* AssetType = "ItemDataSO";
  float _maxFireRatePoint = 0.f;
  float _maxFireRangePoint = 0.f;

  static void Fields(eng::FieldTable<ItemDataSO>& t);

  float MaxFireRatePointRaw() const { return _maxFireRatePoint; }
  float MaxFireRangePointRaw() const { return _maxFireRangePoint; }
  float MaxFireRatePoint() const;   // loop-scaled, fallback base
  float MaxFireRangePoint() const;  // loop-scaled, fallback base

  // The run divides the wheel's fire-rate and fire-range spans by these points.
  void OnLoaded(const ConfigCheck& c) const {
    if (_maxFireRatePoint == 0.f) c.Fail("_maxFireRatePoint", "must not be 0 (the fire-rate change divides by it)");
    if (_maxFireRangePoint == 0.f) c.Fail("_maxFireRangePoint", "must not be 0 (the fire-range change divides by it)");
  }
};

DOVALETH_CONFIG_READER_EXTERN(ItemDataSO);
