#pragma once
// The record of a diamond spike: gems each released diamond pays.
#include <cstdint>

#include "data/config/StatModifierData.h"

struct StatModifierDiamondSpikeData : StatModifierData {
  std::int32_t GemGainPerPierce = 100;
  static void Fields(eng::FieldTable<StatModifierDiamondSpikeData>& t) {
    t.Base<StatModifierData>();
    ENG_FIELD_LIST(t, GemGainPerPierce);
  }
};
