#pragma once
// A capacity pillar: once its armour is broken, unit hits knock off bricks that fill the capacity bar.
#include "gameplay/items/StatModifierCapacityData.h"
#include "gameplay/items/StatModifierItem.h"

class CapacityIncreasePillar : public StatModifierItem<StatModifierCapacityData> {
 public:
  static void Fields(eng::FieldTable<CapacityIncreasePillar>& t) { t.Base<StatModifierItem<StatModifierCapacityData>>(); }
};
