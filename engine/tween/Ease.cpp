/*
 * Maps a progress t to an eased value through a fixed formula for each kind. EaseEvaluate first
 * clamps t to 0..1, then one switch picks the curve; nothing is stored between calls. In most
 * families the out form is the in form turned about the centre, and the in-out form joins two
 * half-size pieces that meet at t = 0.5. The bounce kinds share the helper OutBounce, which
 * expects an already clamped t.
 */
#include "engine/tween/Ease.h"

#include <cmath>

namespace eng {
namespace {
constexpr float kPi = 3.14159265358979f;

// Four parabolas with the same steepness, each shifted so that neighbours meet at 1, the floor of
// the bounce. At t = 1/2.75 the first gives 7.5625 / 2.75² = 1 and the second gives 0.25 + 0.75 =
// 1. Changing one offset without its added constant makes the value jump.
float OutBounce(float t) {
  constexpr float n = 7.5625f, d = 2.75f;
  if (t < 1.f / d) return n * t * t;
  if (t < 2.f / d) {
    t -= 1.5f / d;
    return n * t * t + 0.75f;
  }
  if (t < 2.5f / d) {
    t -= 2.25f / d;
    return n * t * t + 0.9375f;
  }
  t -= 2.625f / d;
  return n * t * t + 0.984375f;
}
}  // namespace

float EaseEvaluate(Ease ease, float t, float s) {
  // The test is negated because t < 0 is false for NaN, which would then slip through both clamps.
  if (!(t > 0.f)) t = 0.f;  // NaN too
  if (t > 1.f) t = 1.f;
  switch (ease) {
    case Ease::Linear:
      return t;
    case Ease::InSine:
      return 1.f - std::cos(t * kPi / 2.f);
    case Ease::OutSine:
      return std::sin(t * kPi / 2.f);
    case Ease::InOutSine:
      return (1.f - std::cos(t * kPi)) * 0.5f;
    case Ease::InQuad:
      return t * t;
    case Ease::OutQuad:
      return t * (2.f - t);
    case Ease::InOutQuad:
      return t < 0.5f ? 2.f * t * t : t * (4.f - 2.f * t) - 1.f;
    case Ease::InCubic:
      return t * t * t;
    case Ease::OutCubic: {
      // u runs from -1 to 0, so t = 0.5 gives -0.125 + 1 = 0.875. The even powers below subtract
      // instead, since u to the fourth is positive.
      float u = t - 1.f;
      return u * u * u + 1.f;
    }
    case Ease::InOutCubic: {
      if (t < 0.5f) return 4.f * t * t * t;
      float u = 2.f * t - 2.f;
      return (t - 1.f) * u * u + 1.f;
    }
    case Ease::InQuart:
      return t * t * t * t;
    case Ease::OutQuart: {
      float u = t - 1.f;
      return 1.f - u * u * u * u;
    }
    case Ease::InOutQuart: {
      if (t < 0.5f) return 8.f * t * t * t * t;
      float u = t - 1.f;
      return 1.f - 8.f * u * u * u * u;
    }
    case Ease::InQuint:
      return t * t * t * t * t;
    case Ease::OutQuint: {
      float u = t - 1.f;
      return u * u * u * u * u + 1.f;
    }
    case Ease::InOutQuint: {
      if (t < 0.5f) return 16.f * t * t * t * t * t;
      float u = t - 1.f;
      return 16.f * u * u * u * u * u + 1.f;
    }
    case Ease::InExpo:
      // The power alone gives 2^-10, about 0.001, at t = 0, so the end is returned exactly.
      return t == 0.f ? 0.f : std::pow(2.f, 10.f * (t - 1.f));
    case Ease::OutExpo:
      return t == 1.f ? 1.f : 1.f - std::pow(2.f, -10.f * t);
    case Ease::InOutExpo:
      if (t == 0.f) return 0.f;
      if (t == 1.f) return 1.f;
      if (t < 0.5f) return std::pow(2.f, 10.f * (2.f * t - 1.f)) * 0.5f;
      return (2.f - std::pow(2.f, -10.f * (2.f * t - 1.f))) * 0.5f;
    case Ease::InCirc:
      // The clamp keeps t * t at most 1, so the root never gets a negative number.
      return 1.f - std::sqrt(1.f - t * t);
    case Ease::OutCirc: {
      float u = t - 1.f;
      return std::sqrt(1.f - u * u);
    }
    case Ease::InOutCirc: {
      if (t < 0.5f) {
        float u = 2.f * t;
        return -(std::sqrt(1.f - u * u) - 1.f) * 0.5f;
      }
      float u = 2.f * t - 2.f;
      return (std::sqrt(1.f - u * u) + 1.f) * 0.5f;
    }
    case Ease::InElastic: {
      if (t == 0.f || t == 1.f) return t;
      constexpr float c = 2.f * kPi / 3.f;
      return -std::pow(2.f, 10.f * t - 10.f) * std::sin((10.f * t - 10.75f) * c);
    }
    case Ease::OutElastic: {
      if (t == 0.f || t == 1.f) return t;
      constexpr float c = 2.f * kPi / 3.f;
      return std::pow(2.f, -10.f * t) * std::sin((10.f * t - 0.75f) * c) + 1.f;
    }
    case Ease::InOutElastic: {
      if (t == 0.f || t == 1.f) return t;
      constexpr float c = 2.f * kPi / 4.5f;
      if (t < 0.5f) return -(std::pow(2.f, 20.f * t - 10.f) * std::sin((20.f * t - 11.125f) * c)) * 0.5f;
      return std::pow(2.f, -20.f * t + 10.f) * std::sin((20.f * t - 11.125f) * c) * 0.5f + 1.f;
    }
    case Ease::InBack:
      // Below zero while t < s / (s + 1), about 0.63 for the default overshoot.
      return t * t * ((s + 1.f) * t - s);
    case Ease::OutBack: {
      float u = t - 1.f;
      return u * u * ((s + 1.f) * u + s) + 1.f;
    }
    case Ease::InOutBack: {
      // Each half is drawn at half height, so the overshoot is enlarged to make up for it: with s
      // = 1.70158 the dip stays near 0.1, as in InBack.
      const float k = s * 1.525f;
      if (t < 0.5f) {
        float u = 2.f * t;
        return u * u * ((k + 1.f) * u - k) * 0.5f;
      }
      float u = 2.f * t - 2.f;
      return (u * u * ((k + 1.f) * u + k) + 2.f) * 0.5f;
    }
    case Ease::InBounce:
      return 1.f - OutBounce(1.f - t);
    case Ease::OutBounce:
      return OutBounce(t);
    case Ease::InOutBounce:
      if (t < 0.5f) return (1.f - OutBounce(1.f - 2.f * t)) * 0.5f;
      return (1.f + OutBounce(2.f * t - 1.f)) * 0.5f;
    case Ease::Custom:
      // No curve function is passed in here, so Custom ends up at the clamped t.
      break;
  }
  return t;
}

}  // namespace eng
