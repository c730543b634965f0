#pragma once
// What a ray or line cast met.
#include "engine/math/MathTypes.h"

namespace eng {

class Collider;
class Transform;

struct RaycastHit {
  Vector3 point{0.f};
  Vector3 normal{0.f};  // unit, facing the ray
  float distance = 0.f;  // from the ray's origin, in world units
  Collider* collider = nullptr;
  Transform* transform() const;
};

}  // namespace eng
