#pragma once
// The new-era gate at the end of a campaign road: the wheel passing through it wins the level.
// It acts only while the run is started, so a second contact does nothing; the gate stays on
// the road.
#include "engine/async/Task.h"
#include "gameplay/items/ItemUnit.h"

class NewEraTrigger : public ItemUnit {
 public:
  bool WaitForTrigger = false;
  float WaitTime = 4.f;

  static void Fields(eng::FieldTable<NewEraTrigger>& t) {
    t.Base<ItemUnit>();
    ENG_FIELD_LIST(t, WaitForTrigger, WaitTime);
  }

  void HandleWheelCollision() override;
  void OnEndGame();

 private:
  static eng::Task<void> WinRoutine(eng::Ref<NewEraTrigger> self);
};
