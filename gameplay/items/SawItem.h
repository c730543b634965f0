#pragma once
// Saws: a road item that slides from side to side (SawMove) and spins (SawRotate). The wheel
// that hits one hears it and destroys it.
#include "engine/core/Component.h"
#include "engine/math/MathTypes.h"
#include "engine/reflect/FieldTable.h"
#include "framework/shell/AudioClipName.h"
#include "gameplay/items/ItemUnit.h"

class SawItem : public ItemUnit {
 public:
  AudioClipName hitByWheelSfx = AudioClipName::None;

  static void Fields(eng::FieldTable<SawItem>& t) {
    t.Base<ItemUnit>();
    ENG_FIELD_LIST(t, hitByWheelSfx);
  }
  void HandleWheelCollision() override;
};

// Slides along x between start - moveDistance and start + moveDistance.
class SawMove : public eng::Component {
 public:
  float moveSpeed = 2.f;
  float moveDistance = 3.f;
  bool startMovingRight = true;
  eng::Vector3 origin{};
  float moveDirection = 1.f;

  static void Fields(eng::FieldTable<SawMove>& t) { ENG_FIELD_LIST(t, moveSpeed, moveDistance, startMovingRight); }
  void Start() override;
  void Update() override;
  // One step of `dt` seconds (the frame's update).
  void Step(float dt);
};
