/*
 * Finds the two keys around t and blends their values and tangents with the cubic Hermite weights;
 * an empty curve gives 0.
 */
#include "engine/math/HermiteCurve.h"

namespace eng {

float HermiteCurve::Evaluate(float t) const {
  if (keys.empty()) return 0.f;
  if (t <= keys.front().time) return keys.front().value;
  if (t >= keys.back().time) return keys.back().value;
  std::size_t i = 1;
  while (i < keys.size() && keys[i].time < t) ++i;
  const HermiteKey& a = keys[i - 1];
  const HermiteKey& b = keys[i];
  const float dt = b.time - a.time;
  if (dt <= 0.f) return b.value;
  const float s = (t - a.time) / dt;
  const float s2 = s * s, s3 = s2 * s;
  const float h00 = 2.f * s3 - 3.f * s2 + 1.f;
  const float h10 = s3 - 2.f * s2 + s;
  const float h01 = -2.f * s3 + 3.f * s2;
  const float h11 = s3 - s2;
  // Tangents are slopes per unit of time while s runs from 0 to 1, so dt rescales them.
  return h00 * a.value + h10 * dt * a.outTangent + h01 * b.value + h11 * dt * b.inTangent;
}

}  // namespace eng
