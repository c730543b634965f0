/*
 * Implements the longer 3D and 2D vector helpers: normalising, projecting, measuring angles, and
 * moving or turning toward a target. The functions are stateless; SmoothDamp alone carries
 * something between calls, through the velocity its caller keeps. The spherical functions split a
 * vector into direction and length, turn the direction with RotateAbout and scale it back. Inputs
 * too short to have a direction take an early exit before any division.
 */
#include "engine/math/VectorMath.h"

#include <cmath>

#include "engine/math/Mathf.h"

namespace eng {

namespace Vec3 {

namespace {
constexpr float kNormalizeEpsilon = 1e-5f;
// Compared with squared lengths, and in Angle with the product of two lengths.
constexpr float kSqrEpsilon = 1e-15f;

// Any unit vector at right angles to v (v not zero).
Vector3 AnyPerpendicular(const Vector3& v) {
  // Picks a coordinate axis well away from v, so the cross product cannot vanish. Callers pass
  // unit vectors; one with x at 0.9 or more has y below 0.44.
  Vector3 other = std::fabs(v.x) < 0.9f ? Vector3(1, 0, 0) : Vector3(0, 1, 0);
  return glm::normalize(glm::cross(v, other));
}

// Rotates v about unit axis by angle radians (Rodrigues).
Vector3 RotateAbout(const Vector3& v, const Vector3& axis, float angle) {
  const float c = std::cos(angle), s = std::sin(angle);
  return v * c + glm::cross(axis, v) * s + axis * glm::dot(axis, v) * (1.f - c);
}
}  // namespace

Vector3 Normalize(const Vector3& v) {
  const float m = glm::length(v);
  if (m > kNormalizeEpsilon) return v / m;
  return Vector3(0.f);
}

Vector3 ClampMagnitude(const Vector3& v, float maxLength) {
  const float sq = SqrMagnitude(v);
  // Comparing squares saves the root for vectors already short enough. (3, 4, 0) with a limit of
  // 2.5 compares 25 with 6.25 and becomes (1.5, 2, 0).
  if (sq > maxLength * maxLength) return v / std::sqrt(sq) * maxLength;
  return v;
}

Vector3 Lerp(const Vector3& a, const Vector3& b, float t) { return LerpUnclamped(a, b, Mathf::Clamp01(t)); }

Vector3 MoveTowards(const Vector3& current, const Vector3& target, float maxDistanceDelta) {
  const Vector3 to = target - current;
  const float sq = SqrMagnitude(to);
  // Returning target itself ends the motion exactly there, and the zero test guards the division
  // below. A negative step never snaps and moves away from the target.
  if (sq == 0.f || (maxDistanceDelta >= 0.f && sq <= maxDistanceDelta * maxDistanceDelta)) return target;
  return current + to / std::sqrt(sq) * maxDistanceDelta;
}

Vector3 Project(const Vector3& v, const Vector3& onNormal) {
  const float sq = SqrMagnitude(onNormal);
  if (sq < kSqrEpsilon) return Vector3(0.f);
  // Dividing by the squared length lets onNormal have any length: (2, 3, 0) onto (0, 2, 0) gives
  // the factor 6 / 4 and the result (0, 3, 0).
  return onNormal * (glm::dot(v, onNormal) / sq);
}

Vector3 ProjectOnPlane(const Vector3& v, const Vector3& planeNormal) {
  const float sq = SqrMagnitude(planeNormal);
  // Without a usable normal nothing is removed, which matches Project returning zero in that case.
  if (sq < kSqrEpsilon) return v;
  return v - planeNormal * (glm::dot(v, planeNormal) / sq);
}

Vector3 Reflect(const Vector3& direction, const Vector3& normal) {
  // The normal must have unit length, as it is not normalised here. (1, -1, 0) against (0, 1, 0)
  // gives (1, 1, 0).
  return direction - 2.f * glm::dot(normal, direction) * normal;
}

float Angle(const Vector3& from, const Vector3& to) {
  const float denominator = std::sqrt(SqrMagnitude(from) * SqrMagnitude(to));
  if (denominator < kSqrEpsilon) return 0.f;
  // Rounding can push the quotient just past 1, where acos would return NaN.
  const float d = Mathf::Clamp(glm::dot(from, to) / denominator, -1.f, 1.f);
  return std::acos(d) * Mathf::Rad2Deg;
}

float SignedAngle(const Vector3& from, const Vector3& to, const Vector3& axis) {
  const float unsignedAngle = Angle(from, to);
  const Vector3 c = glm::cross(from, to);
  // Parallel vectors, or an axis at right angles to the cross product, keep the positive angle.
  // From x to z about y gives -90.
  return glm::dot(axis, c) < 0.f ? -unsignedAngle : unsignedAngle;
}

Vector3 SlerpUnclamped(const Vector3& a, const Vector3& b, float t) {
  const float la = glm::length(a), lb = glm::length(b);
  if (la < kNormalizeEpsilon || lb < kNormalizeEpsilon) return LerpUnclamped(a, b, t);
  const Vector3 da = a / la, db = b / lb;
  // Length is blended apart from direction: (2, 0, 0) to (0, 4, 0) at t = 0.5 gives length 3 at 45
  // degrees.
  const float length = la + (lb - la) * t;
  const float d = Mathf::Clamp(glm::dot(da, db), -1.f, 1.f);
  const float angle = std::acos(d);
  if (angle < 1e-6f) return da * length;
  Vector3 axis = glm::cross(da, db);
  if (glm::length(axis) < 1e-6f) axis = AnyPerpendicular(da);  // opposite: any arc will do
  else axis = glm::normalize(axis);
  return RotateAbout(da, axis, angle * t) * length;
}

Vector3 Slerp(const Vector3& a, const Vector3& b, float t) { return SlerpUnclamped(a, b, Mathf::Clamp01(t)); }

Vector3 RotateTowards(const Vector3& current, const Vector3& target, float maxRadiansDelta, float maxMagnitudeDelta) {
  const float lc = glm::length(current), lt = glm::length(target);
  if (lc < kNormalizeEpsilon || lt < kNormalizeEpsilon) return MoveTowards(current, target, maxMagnitudeDelta);
  const Vector3 dc = current / lc, dt = target / lt;
  const float length = Mathf::MoveTowards(lc, lt, maxMagnitudeDelta);
  const float angle = std::acos(Mathf::Clamp(glm::dot(dc, dt), -1.f, 1.f));
  // Within reach the target direction is taken directly, so no rounding error from a rotation
  // remains.
  if (angle <= maxRadiansDelta) return dt * length;
  Vector3 axis = glm::cross(dc, dt);
  if (glm::length(axis) < 1e-6f) axis = AnyPerpendicular(dc);
  else axis = glm::normalize(axis);
  return RotateAbout(dc, axis, maxRadiansDelta) * length;
}

Vector3 SmoothDamp(const Vector3& current, const Vector3& targetIn, Vector3& currentVelocity, float smoothTime,
                   float maxSpeed, float deltaTime) {
  // Also catches NaN. The velocity is left as it was, and the division-free exit keeps a paused
  // frame still.
  if (!(deltaTime > 0.f)) return current;
  smoothTime = Mathf::Max(0.0001f, smoothTime);
  const float omega = 2.f / smoothTime;
  const float x = omega * deltaTime;
  // Approximates e to the power -x. With smoothTime 0.5 and deltaTime 0.1, x is 0.4 and both come
  // to about 0.670.
  const float exp = 1.f / (1.f + x + 0.48f * x * x + 0.235f * x * x * x);
  Vector3 change = current - targetIn;
  // The unclamped target is kept for the overshoot test, since target below may be a nearer point.
  const Vector3 originalTo = targetIn;
  const float maxChange = maxSpeed * smoothTime;
  change = ClampMagnitude(change, maxChange);
  const Vector3 target = current - change;
  // Uses the velocity from before this step, so it must be computed ahead of the update on the
  // next line.
  const Vector3 temp = (currentVelocity + omega * change) * deltaTime;
  currentVelocity = (currentVelocity - omega * temp) * exp;
  Vector3 output = target + (change + temp) * exp;
  // Never overshoot the target.
  if (glm::dot(originalTo - current, output - originalTo) > 0.f) {
    output = originalTo;
    currentVelocity = Vector3(0.f);
  }
  return output;
}

}  // namespace Vec3

namespace Vec2 {

Vector2 Normalize(const Vector2& v) {
  const float m = glm::length(v);
  if (m > 1e-5f) return v / m;
  return Vector2(0.f);
}

Vector2 Lerp(const Vector2& a, const Vector2& b, float t) { return a + (b - a) * Mathf::Clamp01(t); }

Vector2 MoveTowards(const Vector2& current, const Vector2& target, float maxDistanceDelta) {
  const Vector2 to = target - current;
  const float sq = SqrMagnitude(to);
  if (sq == 0.f || (maxDistanceDelta >= 0.f && sq <= maxDistanceDelta * maxDistanceDelta)) return target;
  return current + to / std::sqrt(sq) * maxDistanceDelta;
}

Vector2 ClampMagnitude(const Vector2& v, float maxLength) {
  const float sq = SqrMagnitude(v);
  if (sq > maxLength * maxLength) return v / std::sqrt(sq) * maxLength;
  return v;
}

float Angle(const Vector2& from, const Vector2& to) {
  const float denominator = std::sqrt(SqrMagnitude(from) * SqrMagnitude(to));
  if (denominator < 1e-15f) return 0.f;
  const float d = Mathf::Clamp(glm::dot(from, to) / denominator, -1.f, 1.f);
  return std::acos(d) * Mathf::Rad2Deg;
}

float SignedAngle(const Vector2& from, const Vector2& to) {
  const float a = Angle(from, to);
  // The sign comes from the z part of the cross product: x to y gives +90, y to x gives -90.
  return (from.x * to.y - from.y * to.x) < 0.f ? -a : a;
}

}  // namespace Vec2

}  // namespace eng
