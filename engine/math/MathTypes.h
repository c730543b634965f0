#pragma once
// The number types of the engine (glm underneath). y up, z forward, x right, left-handed;
// Euler angles in degrees, applied Z, then X, then Y.
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace eng {

using Vector2 = glm::vec2;
using Vector3 = glm::vec3;
using Vector4 = glm::vec4;
using Vector2Int = glm::ivec2;
using Vector3Int = glm::ivec3;
using Quaternion = glm::quat;  // glm stores w, x, y, z; construct with Quaternion(w, x, y, z)
using Matrix4x4 = glm::mat4;

namespace Vec3 {
inline constexpr Vector3 zero{0.f, 0.f, 0.f};
inline constexpr Vector3 one{1.f, 1.f, 1.f};
inline constexpr Vector3 up{0.f, 1.f, 0.f};
inline constexpr Vector3 down{0.f, -1.f, 0.f};
inline constexpr Vector3 right{1.f, 0.f, 0.f};
inline constexpr Vector3 left{-1.f, 0.f, 0.f};
inline constexpr Vector3 forward{0.f, 0.f, 1.f};
inline constexpr Vector3 back{0.f, 0.f, -1.f};
}  // namespace Vec3

inline const Quaternion kIdentityRotation{1.f, 0.f, 0.f, 0.f};

// Rotation from Euler degrees: Z first, then X, then Y.
Quaternion QuatFromEuler(const Vector3& degrees);
// Euler degrees of a rotation, each in [0, 360).
Vector3 QuatToEuler(const Quaternion& q);
// Rotation whose forward (+z) looks along `forward` with `up` as near to up as it can be.
Quaternion QuatLookRotation(const Vector3& forward, const Vector3& up = Vec3::up);

}  // namespace eng
