#pragma once
// Vector helpers next to the constants of MathTypes.h (Vec3::up ...): distances, safe
// normalisation, projections, angles in degrees, spherical interpolation, moving and
// rotating toward a target.
#include "engine/math/MathTypes.h"

namespace eng {

namespace Vec3 {

inline float Dot(const Vector3& a, const Vector3& b) { return glm::dot(a, b); }
inline Vector3 Cross(const Vector3& a, const Vector3& b) { return glm::cross(a, b); }
inline float Magnitude(const Vector3& v) { return glm::length(v); }
inline float SqrMagnitude(const Vector3& v) { return glm::dot(v, v); }
inline float Distance(const Vector3& a, const Vector3& b) { return glm::length(a - b); }
inline Vector3 Scale(const Vector3& a, const Vector3& b) { return a * b; }
inline Vector3 Min(const Vector3& a, const Vector3& b) { return glm::min(a, b); }
inline Vector3 Max(const Vector3& a, const Vector3& b) { return glm::max(a, b); }

// Unit vector, or zero for a vector too short to have a direction (no NaN).
Vector3 Normalize(const Vector3& v);
Vector3 ClampMagnitude(const Vector3& v, float maxLength);
Vector3 Lerp(const Vector3& a, const Vector3& b, float t);  // t clamped to [0, 1]
inline Vector3 LerpUnclamped(const Vector3& a, const Vector3& b, float t) { return a + (b - a) * t; }
Vector3 MoveTowards(const Vector3& current, const Vector3& target, float maxDistanceDelta);

Vector3 Project(const Vector3& v, const Vector3& onNormal);
Vector3 ProjectOnPlane(const Vector3& v, const Vector3& planeNormal);
Vector3 Reflect(const Vector3& direction, const Vector3& normal);

// Unsigned angle in degrees, 0..180; 0 when either vector is zero.
float Angle(const Vector3& from, const Vector3& to);
// Angle with the sign of the turn about `axis`.
float SignedAngle(const Vector3& from, const Vector3& to, const Vector3& axis);

// Interpolates direction along the arc and length linearly (t clamped to [0, 1]).
Vector3 Slerp(const Vector3& a, const Vector3& b, float t);
Vector3 SlerpUnclamped(const Vector3& a, const Vector3& b, float t);
// Turns `current` toward `target` by at most maxRadiansDelta and changes its length by at
// most maxMagnitudeDelta.
Vector3 RotateTowards(const Vector3& current, const Vector3& target, float maxRadiansDelta, float maxMagnitudeDelta);

// Critically damped spring (see Mathf::SmoothDamp); the speed limit is on the vector's length.
Vector3 SmoothDamp(const Vector3& current, const Vector3& target, Vector3& currentVelocity, float smoothTime,
                   float maxSpeed, float deltaTime);

}  // namespace Vec3

namespace Vec2 {

inline constexpr Vector2 zero{0.f, 0.f};
inline constexpr Vector2 one{1.f, 1.f};
inline constexpr Vector2 up{0.f, 1.f};
inline constexpr Vector2 down{0.f, -1.f};
inline constexpr Vector2 right{1.f, 0.f};
inline constexpr Vector2 left{-1.f, 0.f};

inline float Dot(const Vector2& a, const Vector2& b) { return glm::dot(a, b); }
inline float Distance(const Vector2& a, const Vector2& b) { return glm::length(a - b); }
inline float SqrMagnitude(const Vector2& v) { return glm::dot(v, v); }
Vector2 Normalize(const Vector2& v);
Vector2 Lerp(const Vector2& a, const Vector2& b, float t);
Vector2 MoveTowards(const Vector2& current, const Vector2& target, float maxDistanceDelta);
Vector2 ClampMagnitude(const Vector2& v, float maxLength);
float Angle(const Vector2& from, const Vector2& to);        // 0..180 degrees
float SignedAngle(const Vector2& from, const Vector2& to);  // counter-clockwise positive
inline Vector2 Perpendicular(const Vector2& v) { return {-v.y, v.x}; }

}  // namespace Vec2

}  // namespace eng
