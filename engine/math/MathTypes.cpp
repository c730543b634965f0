#include "engine/math/MathTypes.h"

#include <cmath>

namespace eng {

Quaternion QuatFromEuler(const Vector3& d) {
  const Vector3 r = glm::radians(d);
  const Quaternion qx = glm::angleAxis(r.x, Vector3(1, 0, 0));
  const Quaternion qy = glm::angleAxis(r.y, Vector3(0, 1, 0));
  const Quaternion qz = glm::angleAxis(r.z, Vector3(0, 0, 1));
  return qy * qx * qz;
}

static float Wrap360(float a) {
  float r = std::fmod(a, 360.f);
  if (r < 0.f) r += 360.f;
  if (r >= 360.f - 1e-4f) r = 0.f;
  return r;
}

Vector3 QuatToEuler(const Quaternion& qin) {
  // Inverse of Ry * Rx * Rz: read the rotated basis.
  const Quaternion q = glm::normalize(qin);
  const glm::mat3 m = glm::mat3_cast(q);
  // m[col][row]; R = Ry Rx Rz, so row 1 of column 2 is -sin(x).
  float sx = -m[2][1];
  sx = glm::clamp(sx, -1.f, 1.f);
  float x = std::asin(sx);
  float y, z;
  if (std::abs(sx) < 0.9999f) {
    y = std::atan2(m[2][0], m[2][2]);
    z = std::atan2(m[0][1], m[1][1]);
  } else {
    // Gimbal lock: put everything in y.
    z = 0.f;
    y = std::atan2(-m[0][2], m[0][0]);
  }
  return Vector3(Wrap360(glm::degrees(x)), Wrap360(glm::degrees(y)), Wrap360(glm::degrees(z)));
}

Quaternion QuatLookRotation(const Vector3& forward, const Vector3& up) {
  if (glm::length(forward) < 1e-6f) return kIdentityRotation;
  Vector3 f = glm::normalize(forward);
  Vector3 u = up;
  if (std::abs(glm::dot(glm::normalize(u), f)) > 0.9999f) {
    u = std::abs(f.y) < 0.9f ? Vector3(0, 1, 0) : Vector3(0, 0, 1);
  }
  const Vector3 r = glm::normalize(glm::cross(u, f));  // left-handed: right = up x forward
  const Vector3 nu = glm::cross(f, r);
  glm::mat3 m;
  m[0] = r;
  m[1] = nu;
  m[2] = f;
  return glm::normalize(glm::quat_cast(m));
}

}  // namespace eng
