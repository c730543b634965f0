#pragma once
// An axis-aligned box by centre and extents (half the size).
#include "engine/math/MathTypes.h"

namespace eng {

struct Bounds {
  Vector3 center{0.f};
  Vector3 extents{0.f};

  Bounds() = default;
  // From a centre and a full size.
  Bounds(const Vector3& center_, const Vector3& size) : center(center_), extents(size * 0.5f) {}
  static Bounds FromMinMax(const Vector3& min, const Vector3& max);

  Vector3 size() const { return extents * 2.f; }
  void SetSize(const Vector3& s) { extents = s * 0.5f; }
  Vector3 min() const { return center - extents; }
  Vector3 max() const { return center + extents; }
  void SetMinMax(const Vector3& min, const Vector3& max);

  // Grows to include the point (or the other box).
  void Encapsulate(const Vector3& point);
  void Encapsulate(const Bounds& other);
  // Grows the size by `amount` on every axis.
  void Expand(float amount) { extents += Vector3(amount * 0.5f); }
  void Expand(const Vector3& amount) { extents += amount * 0.5f; }

  // Faces count as inside.
  bool Contains(const Vector3& point) const;
  bool Intersects(const Bounds& other) const;
  // The point of the box nearest to `point` (the point itself when inside).
  Vector3 ClosestPoint(const Vector3& point) const;
  float SqrDistance(const Vector3& point) const;
  // Ray (origin, direction) against the box: true with the entry distance along the
  // direction's units (0 when the origin is inside).
  bool IntersectRay(const Vector3& origin, const Vector3& direction, float& distance) const;

  bool operator==(const Bounds&) const = default;
};

}  // namespace eng
