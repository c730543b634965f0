#include "framework/core/EaseHelper.h"

#include <cmath>

namespace {
constexpr float kPi = 3.1415927f;
float Pow2(float e) { return std::pow(2.f, e); }
}  // namespace

float EaseHelper::Evaluate(float t, eng::Ease ease) { return Evaluate(t, static_cast<int>(ease)); }

float EaseHelper::Evaluate(float t, int easeValue) {
  if (t < 0.f) t = 0.f;
  if (t > 1.f) t = 1.f;
  switch (easeValue) {
    case 1: return 1.f - std::cos(t * kPi / 2.f);
    case 2: return std::sin(t * kPi / 2.f);
    case 3: return (1.f - std::cos(t * kPi)) * 0.5f;
    case 4: return t * t;
    case 5: return t * (2.f - t);
    case 6: return t < 0.5f ? 2.f * t * t : t * (4.f - 2.f * t) - 1.f;
    case 7: return t * t * t;
    case 8: { float u = t - 1.f; return u * u * u + 1.f; }
    case 9: {
      if (t < 0.5f) return 4.f * t * t * t;
      float u = 2.f * t - 2.f;
      return (t - 1.f) * u * u + 1.f;
    }
    case 10: return t * t * t * t;
    case 11: { float u = t - 1.f; return 1.f - u * u * u * u; }
    case 12: {
      if (t < 0.5f) return 8.f * t * t * t * t;
      float u = t - 1.f;
      return 1.f - 8.f * u * u * u * u;
    }
    case 13: return t * t * t * t * t;
    case 14: { float u = t - 1.f; return u * u * u * u * u + 1.f; }
    case 15: {
      if (t < 0.5f) return 16.f * t * t * t * t * t;
      float u = t - 1.f;
      return 16.f * u * u * u * u * u + 1.f;
    }
    case 16: return t == 0.f ? 0.f : Pow2(10.f * (t - 1.f));
    case 17: return t == 1.f ? 1.f : 1.f - Pow2(-10.f * t);
    case 18:
      if (t == 0.f) return 0.f;
      if (t == 1.f) return 1.f;
      if (t < 0.5f) return Pow2(10.f * (2.f * t - 1.f)) * 0.5f;
      return (2.f - Pow2(-10.f * (2.f * t - 1.f))) * 0.5f;
    case 19: return 1.f - std::sqrt(1.f - t * t);
    case 20: { float u = t - 1.f; return std::sqrt(1.f - u * u); }
    case 21:
      if (t < 0.5f) return -(std::sqrt(1.f - (2.f * t) * (2.f * t)) - 1.f) * 0.5f;
      return (std::sqrt(1.f - (2.f * t - 2.f) * (2.f * t - 2.f)) + 1.f) * 0.5f;
    case 25: return t * t * (2.70158f * t - 1.70158f);
    case 26: { float u = t - 1.f; return u * u * (2.70158f * u + 1.70158f) + 1.f; }
    case 27:
      if (t < 0.5f) {
        float u = 2.f * t;
        return u * u * (3.5949094f * u - 2.5949094f) * 0.5f;
      } else {
        float u = 2.f * t - 2.f;
        return (u * u * (3.5949094f * u + 2.5949094f) + 2.f) * 0.5f;
      }
    default: return t;
  }
}
