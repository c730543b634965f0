#pragma once
// Between the engine's quaternion (glm, stored w, x, y, z) and a plain numeric quaternion
// record in x, y, z, w order (what maths and physics libraries exchange).
#include "engine/math/MathTypes.h"

struct NumericQuaternion {
  float X = 0.f, Y = 0.f, Z = 0.f, W = 1.f;
};

class QuaternionConversionExtensions {
 public:
  static eng::Quaternion ToEngineQuaternion(const NumericQuaternion& q) { return eng::Quaternion(q.W, q.X, q.Y, q.Z); }
  static NumericQuaternion ToMathQuaternion(const eng::Quaternion& q) { return {q.x, q.y, q.z, q.w}; }
};
