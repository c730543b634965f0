#pragma once
// Copies and arithmetic of 3D vectors, and a random point in a ring.
#include <optional>

#include "engine/math/MathTypes.h"

class Vector3Extensions {
 public:
  static eng::Vector3 With(eng::Vector3 v, std::optional<float> x = std::nullopt, std::optional<float> y = std::nullopt,
                           std::optional<float> z = std::nullopt) {
    return {x.value_or(v.x), y.value_or(v.y), z.value_or(v.z)};
  }
  static eng::Vector3 Add(eng::Vector3 v, float x = 0.f, float y = 0.f, float z = 0.f) { return {v.x + x, v.y + y, v.z + z}; }
  static bool InRangeOf(const eng::Vector3& current, const eng::Vector3& target, float range) {
    const eng::Vector3 d = target - current;
    return glm::dot(d, d) <= range * range;
  }
  // Component-wise a / b; a component whose divisor is 0 keeps a's value.
  static eng::Vector3 ComponentDivide(const eng::Vector3& a, const eng::Vector3& b) {
    return {b.x != 0.f ? a.x / b.x : a.x, b.y != 0.f ? a.y / b.y : a.y, b.z != 0.f ? a.z / b.z : a.z};
  }
  static eng::Vector3 ToVector3(const eng::Vector2& v) { return {v.x, 0.f, v.y}; }
  // Uniform over the ring's area, in the XZ plane around `origin` (its y kept).
  static eng::Vector3 RandomPointInAnnulus(const eng::Vector3& origin, float minRadius, float maxRadius);
};
