#pragma once
// A soldier ball of the wave-defence challenge: destroyed by units, it gives soldiers or upgrades.
#include "gameplay/items/SoldierBallData.h"
#include "gameplay/items/StatModifierItem.h"

class SoldierBall : public StatModifierItem<SoldierBallData> {
 public:
  static void Fields(eng::FieldTable<SoldierBall>& t) { t.Base<StatModifierItem<SoldierBallData>>(); }
};
