#pragma once
// A strike that grows from point A to point B: the effect stands at A facing B and its local
// z scale runs from 0 to the distance (in mesh lengths) at `speed` units a second.
#include <functional>

#include "engine/tween/Tween.h"
#include "gameplay/effects/VisualEffect.h"

class VFX_ScaleEffect : public VisualEffect {
 public:
  float speed = 50.f;
  float thickness = 1.f;
  float meshBaseLength = 1.f;

  static void Fields(eng::FieldTable<VFX_ScaleEffect>& t) {
    t.Base<VisualEffect>();
    ENG_FIELD_LIST(t, speed, thickness, meshBaseLength);
  }

  // A new strike replaces a running one (whose completion then never runs).
  void Strike(const eng::Vector3& pointA, const eng::Vector3& pointB, std::function<void()> onComplete);
  bool IsStriking() const { return strike_.IsActive(); }

 private:
  eng::Tween strike_;
};
