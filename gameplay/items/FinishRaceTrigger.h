#pragma once
// The finish-race trigger: the wheel passing it starts the camera's run-up to the finish. It
// stays on the road and reacts once.
#include "gameplay/items/ItemUnit.h"

class FinishRaceTrigger : public ItemUnit {
 public:
  static void Fields(eng::FieldTable<FinishRaceTrigger>& t) { t.Base<ItemUnit>(); }
  void HandleWheelCollision() override;
};
