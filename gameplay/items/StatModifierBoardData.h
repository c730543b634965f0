#pragma once
// The record of a speed board.
#include "data/config/StatModifierData.h"

struct StatModifierBoardData : StatModifierData {
  static void Fields(eng::FieldTable<StatModifierBoardData>& t) { t.Base<StatModifierData>(); }
};
