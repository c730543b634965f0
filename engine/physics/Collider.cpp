/*
 * Answers bounds and ray queries for box, sphere and capsule shapes, reading the Transform on each
 * call and caching nothing. The box is tested in its local space and the hit carried back to the
 * world; spheres and capsules are first turned into world-space centres and radii. The ray
 * parameter of those two doubles as the world distance, which holds because Ray's constructor
 * makes the direction unit length. A Raycast fills in the hit only on success, so a miss leaves
 * the caller's RaycastHit as it was.
 */
#include "engine/physics/Collider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace eng {

Transform* RaycastHit::transform() const { return collider ? collider->transform() : nullptr; }

namespace {

// Nearest t >= 0 where origin + dir * t enters the sphere; false from inside or on a miss.
bool RaySphere(const Vector3& origin, const Vector3& dir, const Vector3& c, float r, float& t) {
  // With a unit dir, the surface is met where t*t + 2*b*t + cc = 0, and the smaller root is the
  // entry. From 5 units in front of the centre of a sphere of radius 1: b = -5, cc = 24, disc = 1,
  // so t = 4.
  const Vector3 m = origin - c;
  const float b = glm::dot(m, dir);
  const float cc = glm::dot(m, m) - r * r;
  if (cc <= 0.f) return false;  // starts inside or on the surface
  if (b > 0.f) return false;    // pointing away
  const float disc = b * b - cc;
  if (disc < 0.f) return false;
  t = -b - std::sqrt(disc);
  return t >= 0.f;
}

float MaxAbs(const Vector3& v) { return std::max({std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)}); }

}  // namespace

// ---------------------------------------------------------------- box

Bounds BoxCollider::bounds() const {
  const Transform* t = transform();
  const Vector3 h = size * 0.5f;
  // Seeded with the corner for i = 0 at zero size, then grown by the other seven; under rotation
  // any corner can be the extreme one. The bits of i choose the signs: i = 5 gives (+x, -y, +z).
  Bounds b(t->TransformPoint(center - h), Vector3(0.f));
  for (int i = 1; i < 8; ++i) {
    const Vector3 corner(i & 1 ? h.x : -h.x, i & 2 ? h.y : -h.y, i & 4 ? h.z : -h.z);
    b.Encapsulate(t->TransformPoint(center + corner));
  }
  return b;
}

bool BoxCollider::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance) const {
  if (glm::dot(ray.direction, ray.direction) == 0.f) return false;
  const Transform* t = transform();
  // Work in the box's space, where it is axis-aligned; scale may be uneven, so the local
  // direction is not unit and distances are converted back through world points.
  const Vector3 o = t->InverseTransformPoint(ray.origin) - center;
  const Vector3 d = t->InverseTransformVector(ray.direction);
  // The slab limits below rely on -h <= h, which abs keeps true for a negative size.
  const Vector3 h = glm::abs(size) * 0.5f;
  // tmin is the latest entry and tmax the earliest exit over the slabs seen so far; the ray is in
  // the box only while it is in all three. On one axis with h = 0.5, o = -3 and d = 1, the entry
  // is 2.5 and the exit 3.5.
  float tmin = -std::numeric_limits<float>::infinity(), tmax = std::numeric_limits<float>::infinity();
  int axis = -1;
  float sign = 0.f;
  for (int i = 0; i < 3; ++i) {
    // A ray parallel to this slab never crosses its faces, so it is either within the slab all
    // along or misses the box. Dividing by d here would give infinities or NaN.
    if (std::fabs(d[i]) < 1e-12f) {
      if (o[i] < -h[i] || o[i] > h[i]) return false;
      continue;
    }
    float t1 = (-h[i] - o[i]) / d[i], t2 = (h[i] - o[i]) / d[i];
    float s = -1.f;  // entering through the min face
    // A negative d meets the max face first, so the two crossings trade places and the entry
    // normal points along +axis.
    if (t1 > t2) {
      std::swap(t1, t2);
      s = 1.f;
    }
    if (t1 > tmin) {
      tmin = t1;
      axis = i;
      sign = s;
    }
    tmax = std::min(tmax, t2);
    if (tmin > tmax) return false;
  }
  if (axis < 0 || tmin < 0.f) return false;  // starts inside, or the box is behind
  // o is relative to the box's centre, so center is added back before the point goes to world
  // space.
  const Vector3 localPoint = o + d * tmin + center;
  const Vector3 worldPoint = t->TransformPoint(localPoint);
  const float dist = glm::length(worldPoint - ray.origin);
  if (dist > maxDistance) return false;
  Vector3 n(0.f);
  n[axis] = sign;
  // Normals go through the inverse transpose: for TRS that is the inverse scale.
  const Vector3 s = t->lossyScale();
  Vector3 scaled = n;
  // n has one non-zero component, so once normalised only the sign of the scale matters: a scale
  // of -2 on x turns (1, 0, 0) into (-0.5, 0, 0), a flipped normal. A zero scale is passed over to
  // avoid dividing by it.
  for (int i = 0; i < 3; ++i) scaled[i] = s[i] != 0.f ? n[i] / s[i] : n[i];
  hit.point = worldPoint;
  hit.normal = Vec3::Normalize(t->rotation() * scaled);
  hit.distance = dist;
  hit.collider = const_cast<BoxCollider*>(this);
  return true;
}

// ---------------------------------------------------------------- sphere

Vector3 SphereCollider::worldCenter() const { return transform()->TransformPoint(center); }
// Absolute values keep the result non-negative under mirroring: radius 0.5 at scale (1, -3, 2)
// gives 1.5.
float SphereCollider::worldRadius() const { return std::fabs(radius) * MaxAbs(transform()->lossyScale()); }

Bounds SphereCollider::bounds() const { return Bounds(worldCenter(), Vector3(worldRadius() * 2.f)); }

bool SphereCollider::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance) const {
  if (glm::dot(ray.direction, ray.direction) == 0.f) return false;
  const Vector3 c = worldCenter();
  float t;
  if (!RaySphere(ray.origin, ray.direction, c, worldRadius(), t) || t > maxDistance) return false;
  hit.point = ray.GetPoint(t);
  hit.normal = Vec3::Normalize(hit.point - c);
  hit.distance = t;
  hit.collider = const_cast<SphereCollider*>(this);
  return true;
}

// ---------------------------------------------------------------- capsule

void CapsuleCollider::WorldSegment(Vector3& a, Vector3& b, float& worldRadius) const {
  // The radius follows the larger scale across the axis, the height the scale along it. With
  // radius 0.5, height 2 along Y and scale (1, 3, 2), the world radius is 1, the world height 6
  // and half is 2, so the cap centres lie 4 apart.
  const Transform* t = transform();
  const Vector3 s = glm::abs(t->lossyScale());
  const int ax = static_cast<int>(direction);
  float other = 0.f;
  for (int i = 0; i < 3; ++i)
    if (i != ax) other = std::max(other, s[i]);
  worldRadius = std::fabs(radius) * other;
  const float worldHeight = std::fabs(height) * s[ax];
  // The caps touch when the height is no more than the diameter: a sphere.
  const float half = std::max(0.f, worldHeight * 0.5f - worldRadius);
  Vector3 axisDir(0.f);
  axisDir[ax] = 1.f;
  // Scale is already in half, so the axis is only rotated and kept at unit length.
  const Vector3 worldAxis = Vec3::Normalize(t->rotation() * axisDir);
  const Vector3 c = t->TransformPoint(center);
  a = c - worldAxis * half;
  b = c + worldAxis * half;
}

Bounds CapsuleCollider::bounds() const {
  Vector3 a, b;
  float r;
  WorldSegment(a, b, r);
  Bounds box = Bounds::FromMinMax(glm::min(a, b) - Vector3(r), glm::max(a, b) + Vector3(r));
  return box;
}

bool CapsuleCollider::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance) const {
  if (glm::dot(ray.direction, ray.direction) == 0.f) return false;
  Vector3 a, b;
  float r;
  WorldSegment(a, b, r);
  const Vector3 ab = b - a;
  const float abLen2 = glm::dot(ab, ab);
  // Inside: the distance from the origin to the segment is below the radius.
  {
    // s is the closest point's place along the segment, clamped to its ends. A capsule shrunk to a
    // sphere has no length to divide by and uses a.
    const float s = abLen2 > 0.f ? std::clamp(glm::dot(ray.origin - a, ab) / abLen2, 0.f, 1.f) : 0.f;
    const Vector3 q = a + ab * s;
    if (glm::dot(ray.origin - q, ray.origin - q) <= r * r) return false;
  }
  float best = std::numeric_limits<float>::infinity();
  Vector3 bestNormal(0.f);
  // The side: an infinite cylinder clipped to the segment.
  if (abLen2 > 0.f) {
    const Vector3 axis = ab / std::sqrt(abLen2);
    const Vector3 m = ray.origin - a;
    // Dropping the parts along the axis leaves a circle test in the plane across it. dPerp is not
    // unit length in general, so qa stays in the quadratic.
    const Vector3 dPerp = ray.direction - axis * glm::dot(ray.direction, axis);
    const Vector3 mPerp = m - axis * glm::dot(m, axis);
    const float qa = glm::dot(dPerp, dPerp), qb = glm::dot(dPerp, mPerp), qc = glm::dot(mPerp, mPerp) - r * r;
    // A ray along the axis cannot enter through the side; the caps decide.
    if (qa > 1e-12f) {
      const float disc = qb * qb - qa * qc;
      if (disc >= 0.f) {
        const float tc = (-qb - std::sqrt(disc)) / qa;
        if (tc >= 0.f) {
          const Vector3 p = ray.GetPoint(tc);
          const float along = glm::dot(p - a, axis);
          // Entries beyond either cap centre are not on the capsule's side. Comparing squares
          // avoids a second root.
          if (along >= 0.f && along * along <= abLen2) {
            best = tc;
            bestNormal = Vec3::Normalize(p - (a + axis * along));
          }
        }
      }
    }
  }
  // The caps.
  for (const Vector3& c : {a, b}) {
    float t;
    // Half of each cap sphere lies within the capsule; an entry there comes after the ray has
    // already entered elsewhere, so keeping the nearest drops it.
    if (RaySphere(ray.origin, ray.direction, c, r, t) && t < best) {
      best = t;
      bestNormal = Vec3::Normalize(ray.GetPoint(t) - c);
    }
  }
  // The finite check is needed with the default infinite maxDistance, since infinity > infinity is
  // false and a miss would pass as a hit.
  if (!std::isfinite(best) || best > maxDistance) return false;
  hit.point = ray.GetPoint(best);
  hit.normal = bestNormal;
  hit.distance = best;
  hit.collider = const_cast<CapsuleCollider*>(this);
  return true;
}

}  // namespace eng
