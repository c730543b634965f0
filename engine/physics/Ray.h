#pragma once
// A half-line: an origin and a unit direction.
#include "engine/math/VectorMath.h"

namespace eng {

struct Ray {
  Vector3 origin{0.f};
  Vector3 direction{0.f, 0.f, 1.f};

  Ray() = default;
  // The direction is normalised (a zero direction stays zero and hits nothing).
  Ray(const Vector3& o, const Vector3& d) : origin(o), direction(Vec3::Normalize(d)) {}
  Vector3 GetPoint(float distance) const { return origin + direction * distance; }
};

}  // namespace eng
