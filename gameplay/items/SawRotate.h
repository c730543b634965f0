#pragma once
// Turns its object about an axis while rotating: saws, and the wheel of a soldier ball once
// its challenge has started.
#include "engine/core/Component.h"
#include "engine/math/MathTypes.h"
#include "engine/reflect/FieldTable.h"

class SawRotate : public eng::Component {
 public:
  bool isRotating = true;
  float rotateSpeed = 100.f;  // degrees per second
  eng::Vector3 rotateAxis{0.f, 0.f, 1.f};

  static void Fields(eng::FieldTable<SawRotate>& t) { ENG_FIELD_LIST(t, isRotating, rotateSpeed, rotateAxis); }

  void SetRotating(bool rotating) { isRotating = rotating; }
  void Update() override;
};
