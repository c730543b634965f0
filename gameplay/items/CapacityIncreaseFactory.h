#pragma once
// A capacity factory: soldiers on its roof, levelled up by unit hits, sent on to the wheel.
#include "gameplay/items/CapacityIncreaseFactoryData.h"
#include "gameplay/items/StatModifierItem.h"

class CapacityIncreaseFactory : public StatModifierItem<CapacityIncreaseFactoryData> {
 public:
  static void Fields(eng::FieldTable<CapacityIncreaseFactory>& t) { t.Base<StatModifierItem<CapacityIncreaseFactoryData>>(); }
};
