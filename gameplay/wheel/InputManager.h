#pragma once
// The horizontal drag of the primary pointer as a percentage of the screen width per frame,
// which steers the wheel. While the game is paused (time scale 0) or when the pointer goes
// down, the pointer is only re-anchored, so a drag never jumps.
#include "engine/reflect/FieldTable.h"
#include "framework/core/MonoSingleton.h"

class InputManager : public MonoSingleton<InputManager> {
 public:
  float sensitivity = 1.f;
  float lastPointerX = 0.f;
  float moveDelta = 0.f;

  static void Fields(eng::FieldTable<InputManager>& t);

  void Update() override;
  float GetMoveDelta() const { return moveDelta; }
};
