/*
 * Keeps one generator state for the process and derives floats, ranges, directions and rotations
 * from it. NextUInt advances the state, value() scales its result, and the rest build on these
 * two. Replays depend on how many draws are made and in what order, so changing either shifts what
 * follows.
 */
#include "engine/core/Random.h"

#include <chrono>
#include <cmath>
#include <random>

namespace eng {

namespace {

// xorshift128: small, fast and good enough for gameplay picks.
Random::State& S() {
  static Random::State s = [] {
    Random::State init;
    std::random_device rd;
    std::uint32_t seed = rd() ^ static_cast<std::uint32_t>(
                                    std::chrono::steady_clock::now().time_since_epoch().count());
    init.s0 = seed;
    init.s1 = init.s0 * 1812433253u + 1u;
    init.s2 = init.s1 * 1812433253u + 1u;
    init.s3 = init.s2 * 1812433253u + 1u;
    if ((init.s0 | init.s1 | init.s2 | init.s3) == 0) init.s0 = 1;
    return init;
  }();
  return s;
}

constexpr float kPi = 3.14159265358979323846f;

}  // namespace

void Random::InitState(std::uint32_t seed) {
  State& s = S();
  // Each word follows from the one before, so the seed fixes the whole state: seed 0 gives 0, 1,
  // 1812433254 and so on.
  s.s0 = seed;
  s.s1 = s.s0 * 1812433253u + 1u;
  s.s2 = s.s1 * 1812433253u + 1u;
  s.s3 = s.s2 * 1812433253u + 1u;
  // An all-zero state would stay zero for ever.
  if ((s.s0 | s.s1 | s.s2 | s.s3) == 0) s.s0 = 1;
}

Random::State Random::state() { return S(); }

void Random::SetState(const State& st) {
  S() = st;
  if ((st.s0 | st.s1 | st.s2 | st.s3) == 0) S().s0 = 1;
}

std::uint32_t Random::NextUInt() {
  State& s = S();
  // The oldest word is mixed and dropped while the others move down. From state 1, 0, 0, 0: t is 1
  // ^ 2048 = 2049, and the result is 2049 ^ 8 = 2057.
  std::uint32_t t = s.s0 ^ (s.s0 << 11);
  s.s0 = s.s1;
  s.s1 = s.s2;
  s.s2 = s.s3;
  s.s3 = s.s3 ^ (s.s3 >> 19) ^ t ^ (t >> 8);
  return s.s3;
}

float Random::value() {
  // 24 bits over 2^24 - 1 steps: 0 and 1 are both reachable and every step is exact in a float.
  return static_cast<float>(NextUInt() >> 8) / 16777215.f;
}

float Random::Range(float min, float max) {
  if (min > max) std::swap(min, max);
  const float t = value();
  float r = min + (max - min) * t;
  // Rounding must not leave the range.
  if (r < min) r = min;
  if (r > max) r = max;
  return r;
}

int Random::Range(int min, int max) {
  if (min == max) return min;
  const bool reversed = max < min;
  // Computed in 64 bits because max - min can overflow an int. Range(5, 2) gives lo 3 and span 3,
  // hence 3, 4 or 5.
  const std::int64_t lo = reversed ? static_cast<std::int64_t>(max) + 1 : min;
  const std::uint64_t span = reversed ? static_cast<std::uint64_t>(static_cast<std::int64_t>(min) - max)
                                      : static_cast<std::uint64_t>(static_cast<std::int64_t>(max) - min);
  // Unbiased: multiply-shift with rejection of the short tail.
  std::uint64_t m = static_cast<std::uint64_t>(NextUInt()) * span;
  // The high half of m is the pick and the low half shows whether it must be redrawn. The
  // threshold is 2^32 mod span, 1 for a span of 3, and is always below span, so the first test
  // usually avoids the division.
  std::uint32_t low = static_cast<std::uint32_t>(m);
  if (low < span) {
    const std::uint32_t threshold = static_cast<std::uint32_t>((0x100000000ull - span) % span);
    while (low < threshold) {
      m = static_cast<std::uint64_t>(NextUInt()) * span;
      low = static_cast<std::uint32_t>(m);
    }
  }
  return static_cast<int>(lo + static_cast<std::int64_t>(m >> 32));
}

Vector2 Random::insideUnitCircle() {
  const float a = value() * 2.f * kPi;
  // The square root spreads points evenly by area: a quarter of the draws fall within radius 0.5.
  const float r = std::sqrt(value());
  return {std::cos(a) * r, std::sin(a) * r};
}

Vector3 Random::onUnitSphere() {
  // Bands of equal height on a sphere have equal area, so a uniform z gives uniform directions.
  const float z = Range(-1.f, 1.f);
  const float a = value() * 2.f * kPi;
  const float r = std::sqrt(std::max(0.f, 1.f - z * z));
  return {std::cos(a) * r, std::sin(a) * r, z};
}

Vector3 Random::insideUnitSphere() { return onUnitSphere() * std::cbrt(value()); }

Quaternion Random::rotation() {
  // Uniform over rotations (Shoemake).
  const float u1 = value(), u2 = value() * 2.f * kPi, u3 = value() * 2.f * kPi;
  const float a = std::sqrt(1.f - u1), b = std::sqrt(u1);
  return glm::normalize(Quaternion(a * std::cos(u2), a * std::sin(u2), b * std::cos(u3), b * std::sin(u3)));
}

}  // namespace eng
