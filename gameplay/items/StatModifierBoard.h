#pragma once
// A speed board: the wheel on it runs faster while it touches it. The board stays on the
// road and hands its record to the campaign run in every frame of contact; the run clamps the
// change so that it never adds up.
#include "gameplay/items/StatModifierBoardData.h"
#include "gameplay/items/StatModifierItem.h"

class StatModifierBoard : public StatModifierItem<StatModifierBoardData> {
 public:
  static void Fields(eng::FieldTable<StatModifierBoard>& t) { t.Base<StatModifierItem<StatModifierBoardData>>(); }

  void OnValidate() override;
  void HandleWheelCollision() override;
};
