#pragma once
// A stat gate: passing through it changes a stat of the run by its signed value, once its armour is stripped.
#include "gameplay/items/StatModifierGateData.h"
#include "gameplay/items/StatModifierItem.h"

class StatModifierGate : public StatModifierItem<StatModifierGateData> {
 public:
  static void Fields(eng::FieldTable<StatModifierGate>& t) { t.Base<StatModifierItem<StatModifierGateData>>(); }
};
