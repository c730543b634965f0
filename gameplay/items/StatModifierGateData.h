#pragma once
// The record of a stat gate: a signed value behind armour plates.
#include "data/config/StatModifierData.h"

struct StatModifierGateData : StatModifierData {
  static void Fields(eng::FieldTable<StatModifierGateData>& t) { t.Base<StatModifierData>(); }
};
