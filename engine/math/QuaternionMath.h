#pragma once
// Quaternion helpers in degrees; Euler and look rotations are the ones of MathTypes.h.
#include "engine/math/MathTypes.h"

namespace eng {

namespace Quat {

inline Quaternion identity() { return kIdentityRotation; }
inline Quaternion Euler(float x, float y, float z) { return QuatFromEuler(Vector3(x, y, z)); }
inline Quaternion Euler(const Vector3& degrees) { return QuatFromEuler(degrees); }
inline Vector3 EulerAngles(const Quaternion& q) { return QuatToEuler(q); }
inline Quaternion LookRotation(const Vector3& forward, const Vector3& up = Vec3::up) {
  return QuatLookRotation(forward, up);
}

// Rotation of `degrees` about `axis` (any length); identity for a zero axis.
Quaternion AngleAxis(float degrees, const Vector3& axis);
// Angle in degrees (0..180) and unit axis of a rotation; axis x for the identity.
void ToAngleAxis(const Quaternion& q, float& degrees, Vector3& axis);
// The rotation that turns `from` onto `to`.
Quaternion FromToRotation(const Vector3& from, const Vector3& to);

inline float Dot(const Quaternion& a, const Quaternion& b) { return glm::dot(a, b); }
// Angle in degrees between two rotations (0 for the same one, whichever sign it carries).
float Angle(const Quaternion& a, const Quaternion& b);
Quaternion Inverse(const Quaternion& q);
Quaternion Normalize(const Quaternion& q);

// Along the shortest arc; t clamped to [0, 1].
Quaternion Slerp(const Quaternion& a, const Quaternion& b, float t);
Quaternion SlerpUnclamped(const Quaternion& a, const Quaternion& b, float t);
// Normalised linear blend along the shortest arc; t clamped to [0, 1].
Quaternion Lerp(const Quaternion& a, const Quaternion& b, float t);
// Turns `from` toward `to` by at most maxDegreesDelta.
Quaternion RotateTowards(const Quaternion& from, const Quaternion& to, float maxDegreesDelta);

}  // namespace Quat

}  // namespace eng
