/*
 * Converts between corners and the stored centre and half size, and answers point, box and ray
 * queries. The queries work on derived corners, and both Encapsulate overloads write the grown
 * corners back through SetMinMax.
 */
#include "engine/math/Bounds.h"

#include <cmath>
#include <limits>

namespace eng {

Bounds Bounds::FromMinMax(const Vector3& min, const Vector3& max) {
  Bounds b;
  b.SetMinMax(min, max);
  return b;
}

void Bounds::SetMinMax(const Vector3& min, const Vector3& max) {
  extents = (max - min) * 0.5f;
  center = min + extents;
}

// A default Bounds is a point at the origin, so growing from one keeps the origin inside.
void Bounds::Encapsulate(const Vector3& point) { SetMinMax(glm::min(min(), point), glm::max(max(), point)); }

void Bounds::Encapsulate(const Bounds& other) {
  SetMinMax(glm::min(min(), other.min()), glm::max(max(), other.max()));
}

bool Bounds::Contains(const Vector3& p) const {
  const Vector3 lo = min(), hi = max();
  return p.x >= lo.x && p.x <= hi.x && p.y >= lo.y && p.y <= hi.y && p.z >= lo.z && p.z <= hi.z;
}

bool Bounds::Intersects(const Bounds& o) const {
  const Vector3 a0 = min(), a1 = max(), b0 = o.min(), b1 = o.max();
  return a0.x <= b1.x && a1.x >= b0.x && a0.y <= b1.y && a1.y >= b0.y && a0.z <= b1.z && a1.z >= b0.z;
}

Vector3 Bounds::ClosestPoint(const Vector3& p) const { return glm::clamp(p, min(), max()); }

float Bounds::SqrDistance(const Vector3& p) const {
  const Vector3 d = p - ClosestPoint(p);
  return glm::dot(d, d);
}

bool Bounds::IntersectRay(const Vector3& origin, const Vector3& direction, float& distance) const {
  // Slabs.
  const Vector3 lo = min(), hi = max();
  // Starting tmin at 0 rejects boxes wholly behind the origin.
  float tmin = 0.f, tmax = std::numeric_limits<float>::infinity();
  for (int i = 0; i < 3; ++i) {
    // A ray parallel to this slab never crosses its faces, so only the origin decides; dividing
    // could give NaN.
    if (std::fabs(direction[i]) < 1e-12f) {
      if (origin[i] < lo[i] || origin[i] > hi[i]) return false;
      continue;
    }
    float t1 = (lo[i] - origin[i]) / direction[i];
    float t2 = (hi[i] - origin[i]) / direction[i];
    if (t1 > t2) std::swap(t1, t2);
    if (t1 > tmin) tmin = t1;
    if (t2 < tmax) tmax = t2;
    if (tmin > tmax) return false;
  }
  // Written only on a hit. From x = -3 towards a box spanning -1 to 1, direction (2, 0, 0) gives
  // 1.
  distance = tmin;
  return true;
}

}  // namespace eng
