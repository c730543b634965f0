/*
 * Picks a point in a flat ring from two random draws, angle first.
 */
#include "framework/core/Vector3Extensions.h"

#include <cmath>

#include "engine/core/Random.h"

eng::Vector3 Vector3Extensions::RandomPointInAnnulus(const eng::Vector3& origin, float minRadius, float maxRadius) {
  const float a = eng::Random::value() * 3.1415927f * 2.f;
  const float v = eng::Random::value();
  // The square root evens out the area: radii 0 and 2 with v 0.25 give 1, the circle holding a
  // quarter of the disc.
  const float r = std::sqrt(minRadius * minRadius + (maxRadius * maxRadius - minRadius * minRadius) * v);
  return origin + eng::Vector3(std::cos(a) * r, 0.f, std::sin(a) * r);
}
