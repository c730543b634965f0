#pragma once
// The record of a capacity pillar and of each of its bricks (evolution points).
#include "data/config/StatModifierData.h"

struct StatModifierCapacityData : StatModifierData {
  static void Fields(eng::FieldTable<StatModifierCapacityData>& t) { t.Base<StatModifierData>(); }
};
