#pragma once
// Scalar helpers game code expects of its engine: clamped interpolation, smoothing,
// angle arithmetic, rounding half to even, and NaN-tolerant min/max.
#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <limits>
#include <span>

namespace eng {

struct Mathf {
  static constexpr float PI = 3.14159265358979323846f;
  static constexpr float Infinity = std::numeric_limits<float>::infinity();
  static constexpr float NegativeInfinity = -std::numeric_limits<float>::infinity();
  // The smallest positive float (a denormal).
  static constexpr float Epsilon = std::numeric_limits<float>::denorm_min();
  static constexpr float Deg2Rad = PI / 180.f;
  static constexpr float Rad2Deg = 180.f / PI;

  static float Abs(float f) { return std::fabs(f); }
  static int Abs(int v) { return v < 0 ? -v : v; }
  static float Sqrt(float f) { return std::sqrt(f); }
  static float Pow(float f, float p) { return std::pow(f, p); }
  static float Exp(float f) { return std::exp(f); }
  static float Log(float f) { return std::log(f); }
  static float Log10(float f) { return std::log10(f); }
  static float Sin(float f) { return std::sin(f); }
  static float Cos(float f) { return std::cos(f); }
  static float Tan(float f) { return std::tan(f); }
  static float Asin(float f) { return std::asin(f); }
  static float Acos(float f) { return std::acos(f); }
  static float Atan(float f) { return std::atan(f); }
  static float Atan2(float y, float x) { return std::atan2(y, x); }
  static float Floor(float f) { return std::floor(f); }
  static float Ceil(float f) { return std::ceil(f); }
  // Saturate at the int range; NaN gives 0.
  static int FloorToInt(float f) { return ToIntSaturated(std::floor(f)); }
  static int CeilToInt(float f) { return ToIntSaturated(std::ceil(f)); }

  // 1 for zero and positive numbers, -1 for negative ones.
  static float Sign(float f) { return f >= 0.f ? 1.f : -1.f; }

  // First operand when the comparison fails, so a NaN second operand gives the first.
  static float Min(float a, float b) { return b < a ? b : a; }
  static float Max(float a, float b) { return b > a ? b : a; }
  static int Min(int a, int b) { return b < a ? b : a; }
  static int Max(int a, int b) { return b > a ? b : a; }
  // 0 for an empty list; otherwise the running min/max from the first element.
  static float Min(std::span<const float> values);
  static float Max(std::span<const float> values);
  static float Min(std::initializer_list<float> values) { return Min(std::span<const float>(values.begin(), values.size())); }
  static float Max(std::initializer_list<float> values) { return Max(std::span<const float>(values.begin(), values.size())); }

  static float Clamp(float value, float min, float max) {
    if (value < min) return min;
    if (value > max) return max;
    return value;
  }
  static int Clamp(int value, int min, int max) {
    if (value < min) return min;
    if (value > max) return max;
    return value;
  }
  static float Clamp01(float value) { return Clamp(value, 0.f, 1.f); }

  static float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
  static float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
  // Where `value` lies between a and b, clamped to [0, 1]; 0 when a == b.
  static float InverseLerp(float a, float b, float value) {
    if (a != b) return Clamp01((value - a) / (b - a));
    return 0.f;
  }
  // Hermite ease between from and to.
  static float SmoothStep(float from, float to, float t);

  // Equal within a relative tolerance of 1e-6 (or a few ulps near zero).
  static bool Approximately(float a, float b) {
    return std::fabs(b - a) < Max(1e-6f * Max(std::fabs(a), std::fabs(b)), Epsilon * 8.f);
  }

  // Rounds to the nearest integer; halves go to the even neighbour (0.5 -> 0, 1.5 -> 2, -2.5 -> -2).
  static float Round(float f);
  static int RoundToInt(float f) { return ToIntSaturated(Round(f)); }

  // t wrapped into [0, length]; 0 when length is 0.
  static float Repeat(float t, float length);
  // t bouncing between 0 and length.
  static float PingPong(float t, float length);

  // Remainder of a / b with the sign of a (as the language's % on floats does): -7 % 3 = -1.
  static float Mod(float a, float b) { return std::fmod(a, b); }

  static float MoveTowards(float current, float target, float maxDelta) {
    if (std::fabs(target - current) <= maxDelta) return target;
    return current + Sign(target - current) * maxDelta;
  }
  // Shortest signed difference from current to target in degrees, in (-180, 180].
  static float DeltaAngle(float current, float target);
  static float LerpAngle(float a, float b, float t);
  static float MoveTowardsAngle(float current, float target, float maxDelta);

  // Critically damped spring toward target (a smoothing follower). `currentVelocity` is kept
  // by the caller between calls. A zero or negative deltaTime changes nothing.
  static float SmoothDamp(float current, float target, float& currentVelocity, float smoothTime,
                          float maxSpeed, float deltaTime);
  // Same with the frame's scaled delta time.
  static float SmoothDamp(float current, float target, float& currentVelocity, float smoothTime,
                          float maxSpeed = Infinity);
  static float SmoothDampAngle(float current, float target, float& currentVelocity, float smoothTime,
                               float maxSpeed, float deltaTime);

  static bool IsPowerOfTwo(int value) { return value > 0 && (value & (value - 1)) == 0; }
  static int NextPowerOfTwo(int value);
  static int ClosestPowerOfTwo(int value);

  // Smooth 2D noise in [0, 1], 0.5 at integer lattice points.
  static float PerlinNoise(float x, float y);

  static int ToIntSaturated(float f) {
    if (std::isnan(f)) return 0;
    if (f >= 2147483648.f) return std::numeric_limits<int>::max();
    if (f <= -2147483648.f) return std::numeric_limits<int>::min();
    return static_cast<int>(f);
  }
};

}  // namespace eng
