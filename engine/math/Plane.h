#pragma once
// An infinite plane: points p with dot(normal, p) + distance == 0.
#include <cmath>

#include "engine/math/VectorMath.h"

namespace eng {

struct Plane {
  Vector3 normal{0.f, 1.f, 0.f};
  float distance = 0.f;

  Plane() = default;
  Plane(const Vector3& inNormal, const Vector3& inPoint)
      : normal(Vec3::Normalize(inNormal)), distance(-glm::dot(normal, inPoint)) {}
  Plane(const Vector3& inNormal, float d) : normal(Vec3::Normalize(inNormal)), distance(d) {}

  float GetDistanceToPoint(const Vector3& p) const { return glm::dot(normal, p) + distance; }
  bool GetSide(const Vector3& p) const { return GetDistanceToPoint(p) > 0.f; }
  Vector3 ClosestPointOnPlane(const Vector3& p) const { return p - normal * GetDistanceToPoint(p); }

  // Where the line (origin + direction * enter) meets the plane. False when parallel or when
  // the crossing lies behind the origin (enter is then negative, or 0 when parallel).
  bool Raycast(const Vector3& origin, const Vector3& direction, float& enter) const {
    const float vdot = glm::dot(direction, normal);
    const float ndot = -glm::dot(origin, normal) - distance;
    if (std::fabs(vdot) < 1e-6f) {
      enter = 0.f;
      return false;
    }
    enter = ndot / vdot;
    return enter > 0.f;
  }
};

}  // namespace eng
