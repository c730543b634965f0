#pragma once
// A diamond spike: sheds its diamonds as units damage it.
#include "gameplay/items/StatModifierDiamondSpikeData.h"
#include "gameplay/items/StatModifierItem.h"

class DiamondSpike : public StatModifierItem<StatModifierDiamondSpikeData> {
 public:
  static void Fields(eng::FieldTable<DiamondSpike>& t) { t.Base<StatModifierItem<StatModifierDiamondSpikeData>>(); }
};
