#pragma once
// A speed board: the wheel on it runs faster while it touches it; the board stays on the road.
#include "gameplay/items/StatModifierBoardData.h"
#include "gameplay/items/StatModifierItem.h"

class StatModifierBoard : public StatModifierItem<StatModifierBoardData> {
 public:
  static void Fields(eng::FieldTable<StatModifierBoard>& t) { t.Base<StatModifierItem<StatModifierBoardData>>(); }
};
