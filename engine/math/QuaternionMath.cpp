/*
 * Builds, compares and blends rotations, taking degrees at the interface and working in radians
 * inside. Since q and -q are the same rotation, the angle measure and the blends allow for either
 * sign. RotateTowards measures the gap with Angle and steps through SlerpUnclamped.
 */
#include "engine/math/QuaternionMath.h"

#include <cmath>

#include "engine/math/Mathf.h"

namespace eng {

namespace Quat {

Quaternion AngleAxis(float degrees, const Vector3& axis) {
  const float len = glm::length(axis);
  if (len < 1e-12f) return kIdentityRotation;
  return glm::angleAxis(degrees * Mathf::Deg2Rad, axis / len);
}

void ToAngleAxis(const Quaternion& qin, float& degrees, Vector3& axis) {
  Quaternion q = glm::normalize(qin);
  if (q.w < 0.f) q = -q;  // the short way round
  const float s = std::sqrt(std::max(0.f, 1.f - q.w * q.w));
  degrees = 2.f * std::acos(Mathf::Clamp(q.w, -1.f, 1.f)) * Mathf::Rad2Deg;
  // s is the sine of the half angle; near zero it leaves no usable axis to divide out.
  if (s < 1e-6f) {
    axis = Vector3(1.f, 0.f, 0.f);
    degrees = 0.f;
  } else {
    axis = Vector3(q.x, q.y, q.z) / s;
  }
}

Quaternion FromToRotation(const Vector3& from, const Vector3& to) {
  const float lf = glm::length(from), lt = glm::length(to);
  if (lf < 1e-6f || lt < 1e-6f) return kIdentityRotation;
  const Vector3 f = from / lf, t = to / lt;
  const float d = glm::dot(f, t);
  if (d > 1.f - 1e-6f) return kIdentityRotation;
  if (d < -1.f + 1e-6f) {
    // For a half turn any perpendicular axis works; when f lies along x this product vanishes, so
    // y is tried.
    Vector3 axis = glm::cross(Vector3(1, 0, 0), f);
    if (glm::length(axis) < 1e-6f) axis = glm::cross(Vector3(0, 1, 0), f);
    return glm::angleAxis(Mathf::PI, glm::normalize(axis));
  }
  // Adding 1 to the cosine halves the turn: x onto y gives w = 1, z = 1, normalised to 90 degrees
  // about z.
  const Vector3 c = glm::cross(f, t);
  return glm::normalize(Quaternion(1.f + d, c.x, c.y, c.z));
}

float Angle(const Quaternion& a, const Quaternion& b) {
  const float d = std::min(std::fabs(glm::dot(glm::normalize(a), glm::normalize(b))), 1.f);
  if (d > 1.f - 1e-6f) return 0.f;
  return std::acos(d) * 2.f * Mathf::Rad2Deg;
}

Quaternion Inverse(const Quaternion& q) { return glm::inverse(q); }

Quaternion Normalize(const Quaternion& q) {
  const float len = glm::length(q);
  if (len < 1e-12f) return kIdentityRotation;
  return q / len;
}

Quaternion SlerpUnclamped(const Quaternion& a, const Quaternion& bIn, float t) {
  Quaternion b = bIn;
  float cosTheta = glm::dot(a, b);
  if (cosTheta < 0.f) {
    b = -b;
    cosTheta = -cosTheta;
  }
  // Nearly equal inputs would divide by a sine close to zero, so they blend linearly.
  if (cosTheta > 1.f - 1e-6f) return Normalize(a + (b - a) * t);
  const float angle = std::acos(Mathf::Clamp(cosTheta, -1.f, 1.f));
  const float s = std::sin(angle);
  return Normalize((a * std::sin((1.f - t) * angle) + b * std::sin(t * angle)) / s);
}

Quaternion Slerp(const Quaternion& a, const Quaternion& b, float t) { return SlerpUnclamped(a, b, Mathf::Clamp01(t)); }

Quaternion Lerp(const Quaternion& a, const Quaternion& bIn, float t) {
  t = Mathf::Clamp01(t);
  const Quaternion b = glm::dot(a, bIn) < 0.f ? -bIn : bIn;
  return Normalize(a * (1.f - t) + b * t);
}

Quaternion RotateTowards(const Quaternion& from, const Quaternion& to, float maxDegreesDelta) {
  const float angle = Angle(from, to);
  // Angle returns exactly 0 for near-equal rotations, so this guards the division. At 90 degrees
  // apart, a step of 30 gives t = 1/3.
  if (angle == 0.f) return to;
  return SlerpUnclamped(from, to, std::min(1.f, maxDegreesDelta / angle));
}

}  // namespace Quat

}  // namespace eng
