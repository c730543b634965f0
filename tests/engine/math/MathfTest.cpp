/*
 * Checks the scalar helpers of Mathf against fixed expected values, mostly with a local table of
 * rows that one loop runs through. The input is streamed into many of the failure messages,
 * because the line number alone would not tell which row broke. Exact comparison is used where the
 * result is exactly representable, and a tolerance where rounding enters. The damping tests work
 * differently: they feed each result and the velocity, which the call updates in place, into the
 * next step. So velocity is reset before each new scenario there.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <limits>
#include <vector>

#include "engine/math/Mathf.h"

using eng::Mathf;

namespace {
// NaN compares unequal even to itself, so a NaN result has to be tested with std::isnan and never
// with EXPECT_EQ.
const float kNaN = std::numeric_limits<float>::quiet_NaN();
}

TEST(MathfTest, RoundGoesHalfToEven) {
  struct Case {
    float in, out;
  };
  // Ties go to the even neighbour, so 0.5 gives 0 while 1.5 and 2.5 both give 2. 8388609 is 2^23 +
  // 1, where floats have no fraction bits left: adding 0.5 and flooring would turn it into
  // 8388610. The -0 row only checks the value, since -0 equals 0.
  for (const Case c : std::vector<Case>{{0.5f, 0.f},   {1.5f, 2.f},   {2.5f, 2.f},   {3.5f, 4.f},   {-0.5f, -0.f},
                                        {-1.5f, -2.f}, {-2.5f, -2.f}, {2.4999f, 2.f}, {2.5001f, 3.f}, {-2.6f, -3.f},
                                        {7.f, 7.f},    {1e8f, 1e8f},  {8388609.f, 8388609.f}}) {
    EXPECT_EQ(Mathf::Round(c.in), c.out) << c.in;
  }
  struct IntCase {
    float in;
    int out;
  };
  // Values beyond the int range saturate and NaN becomes 0. A bare cast of these inputs to int
  // would be undefined behaviour.
  for (const IntCase c : std::vector<IntCase>{{0.5f, 0}, {1.5f, 2}, {2.5f, 2}, {-2.5f, -2}, {-3.5f, -4},
                                              {1e10f, INT_MAX}, {-1e10f, INT_MIN}, {kNaN, 0}}) {
    EXPECT_EQ(Mathf::RoundToInt(c.in), c.out) << c.in;
  }
  // Flooring goes down, not toward zero: a plain cast of -0.5 would give 0.
  EXPECT_EQ(Mathf::FloorToInt(-0.5f), -1);
  EXPECT_EQ(Mathf::CeilToInt(-0.5f), 0);
}

TEST(MathfTest, MinMaxReturnTheFirstOperandWhenTheSecondIsNaN) {
  EXPECT_EQ(Mathf::Min(2.f, kNaN), 2.f);
  EXPECT_EQ(Mathf::Max(2.f, kNaN), 2.f);
  EXPECT_EQ(Mathf::Min(2.f, 1.f), 1.f);
  EXPECT_EQ(Mathf::Max(2.f, 3.f), 3.f);
  EXPECT_EQ(Mathf::Min(-1, 4), -1);
  // An empty list has no first element to start from, and the agreed result is 0.
  EXPECT_EQ(Mathf::Max({}), 0.f);
  EXPECT_EQ(Mathf::Min({3.f, -2.f, 5.f}), -2.f);
  EXPECT_EQ(Mathf::Max({3.f, -2.f, 5.f}), 5.f);
}

// The quotient is truncated toward zero: -7 = -2 * 3 - 1, so the result is -1. Repeat differs
// here, as it wraps negative input into the positive range.
TEST(MathfTest, ModKeepsTheDividendsSign) {
  struct Case {
    float a, b, out;
  };
  for (const Case c : std::vector<Case>{{7.f, 3.f, 1.f}, {-7.f, 3.f, -1.f}, {7.f, -3.f, 1.f}, {-7.f, -3.f, -1.f},
                                        {5.5f, 2.f, 1.5f}, {-5.5f, 2.f, -1.5f}, {0.f, 3.f, 0.f}}) {
    EXPECT_FLOAT_EQ(Mathf::Mod(c.a, c.b), c.out) << c.a << " % " << c.b;
  }
  EXPECT_TRUE(std::isnan(Mathf::Mod(1.f, 0.f)));
}

TEST(MathfTest, InterpolationAndClamping) {
  EXPECT_EQ(Mathf::Lerp(10.f, 20.f, 0.25f), 12.5f);
  EXPECT_EQ(Mathf::Lerp(10.f, 20.f, 1.5f), 20.f);
  EXPECT_EQ(Mathf::Lerp(10.f, 20.f, -1.f), 10.f);
  EXPECT_EQ(Mathf::LerpUnclamped(10.f, 20.f, 1.5f), 25.f);
  EXPECT_EQ(Mathf::InverseLerp(10.f, 20.f, 12.5f), 0.25f);
  EXPECT_EQ(Mathf::InverseLerp(10.f, 20.f, 30.f), 1.f);
  // A descending range works too: (12.5 - 20) / (10 - 20) = 0.75.
  EXPECT_EQ(Mathf::InverseLerp(20.f, 10.f, 12.5f), 0.75f);
  EXPECT_EQ(Mathf::InverseLerp(5.f, 5.f, 5.f), 0.f);  // no division by zero
  EXPECT_EQ(Mathf::Clamp(5, 0, 3), 3);
  EXPECT_EQ(Mathf::Clamp(-5.f, 0.f, 3.f), 0.f);
  EXPECT_EQ(Mathf::Clamp01(1.2f), 1.f);
  EXPECT_EQ(Mathf::SmoothStep(0.f, 10.f, 0.5f), 5.f);
  // The curve is t * t * (3 - 2t): 0.0625 * 2.5 = 0.15625, times the range of 10.
  EXPECT_NEAR(Mathf::SmoothStep(0.f, 10.f, 0.25f), 1.5625f, 1e-5f);
  // Zero counts as positive, so the sign is 1 and not 0.
  EXPECT_EQ(Mathf::Sign(0.f), 1.f);
  EXPECT_EQ(Mathf::Sign(-0.1f), -1.f);
}

TEST(MathfTest, Approximately) {
  struct Case {
    float a, b;
    bool equal;
  };
  // Together the rows bracket the relative tolerance: a difference of 5e-7 of the value passes and
  // 1e-4 does not. Near zero only denormal-sized differences pass, so a fixed absolute epsilon
  // would fail the 1e-30 row.
  for (const Case c : std::vector<Case>{{1.f, 1.f + 1e-7f, true},
                                        {1.f, 1.0001f, false},
                                        {1e6f, 1e6f + 0.5f, true},  // relative tolerance
                                        {0.f, 0.f, true},
                                        {0.f, 1e-44f, true},  // a few ulps near zero
                                        {0.f, 1e-30f, false},
                                        {-1.f, 1.f, false}}) {
    EXPECT_EQ(Mathf::Approximately(c.a, c.b), c.equal) << c.a << " ~ " << c.b;
  }
}

TEST(MathfTest, RepeatAndPingPong) {
  struct Case {
    float t, length, repeat, pingPong;
  };
  // Repeat wraps into [0, length), so t = 3 gives 0. PingPong has a period of twice the length: 4
  // lies 1 past the turn at 3 and comes back to 2, and -1 is the same as 5, which gives 1.
  for (const Case c : std::vector<Case>{{0.f, 3.f, 0.f, 0.f},
                                        {2.f, 3.f, 2.f, 2.f},
                                        {4.f, 3.f, 1.f, 2.f},
                                        {7.f, 3.f, 1.f, 1.f},
                                        {-1.f, 3.f, 2.f, 1.f},
                                        {-4.f, 3.f, 2.f, 2.f},
                                        {3.f, 3.f, 0.f, 3.f}}) {
    EXPECT_FLOAT_EQ(Mathf::Repeat(c.t, c.length), c.repeat) << c.t;
    EXPECT_FLOAT_EQ(Mathf::PingPong(c.t, c.length), c.pingPong) << c.t;
  }
  // Zero length gives 0, unlike Mod, whose zero divisor gives NaN.
  EXPECT_EQ(Mathf::Repeat(5.f, 0.f), 0.f);
}

TEST(MathfTest, AnglesTakeTheShortWay) {
  struct Case {
    float a, b, delta;
  };
  // The result lies in (-180, 180]: exactly half a turn stays +180, while 181 becomes -179.
  for (const Case c : std::vector<Case>{{0.f, 90.f, 90.f},
                                        {350.f, 10.f, 20.f},
                                        {10.f, 350.f, -20.f},
                                        {0.f, 180.f, 180.f},
                                        {0.f, 181.f, -179.f},
                                        {720.f, 30.f, 30.f},
                                        {-90.f, 90.f, 180.f}}) {
    EXPECT_FLOAT_EQ(Mathf::DeltaAngle(c.a, c.b), c.delta) << c.a << " -> " << c.b;
  }
  // Results are not wrapped back below 360: 350 plus half of the 20 degree difference is 360, not
  // 0.
  EXPECT_FLOAT_EQ(Mathf::LerpAngle(350.f, 10.f, 0.5f), 360.f);
  EXPECT_FLOAT_EQ(Mathf::LerpAngle(350.f, 10.f, 2.f), 370.f);  // t clamped
  EXPECT_FLOAT_EQ(Mathf::MoveTowardsAngle(350.f, 10.f, 5.f), 355.f);
  EXPECT_FLOAT_EQ(Mathf::MoveTowardsAngle(350.f, 10.f, 50.f), 370.f);
}

TEST(MathfTest, MoveTowards) {
  EXPECT_EQ(Mathf::MoveTowards(0.f, 10.f, 3.f), 3.f);
  EXPECT_EQ(Mathf::MoveTowards(0.f, -10.f, 3.f), -3.f);
  EXPECT_EQ(Mathf::MoveTowards(9.f, 10.f, 3.f), 10.f);  // no overshoot
  EXPECT_EQ(Mathf::MoveTowards(0.f, 10.f, -3.f), -3.f);  // negative delta moves away
}

TEST(MathfTest, SmoothDampConvergesWithoutOvershootAndRespectsMaxSpeed) {
  float velocity = 0.f, x = 0.f;
  float previous = x;
  for (int i = 0; i < 600; ++i) {
    x = Mathf::SmoothDamp(x, 10.f, velocity, 0.3f, Mathf::Infinity, 1.f / 60.f);
    ASSERT_LE(x, 10.f);
    ASSERT_GE(x, previous);  // monotonic approach
    previous = x;
  }
  EXPECT_NEAR(x, 10.f, 1e-3f);
  EXPECT_NEAR(velocity, 0.f, 1e-2f);

  // One step of the spring, worked by hand.
  velocity = 0.f;
  // With smooth time 1 the spring rate is 2, so x = 2 * 0.1. The 12 is the distance 10 plus 2 * 10
  // * 0.1.
  EXPECT_NEAR(Mathf::SmoothDamp(0.f, 10.f, velocity, 1.f, Mathf::Infinity, 0.1f), 0.172634f, 1e-5f);  // 10 - 12 / (1 + x + 0.48x² + 0.235x³), x = 0.2

  // Speed cap: 2 units/s for 1 s from rest cannot go beyond 2.
  velocity = 0.f;
  x = 0.f;
  for (int i = 0; i < 60; ++i) x = Mathf::SmoothDamp(x, 100.f, velocity, 0.1f, 2.f, 1.f / 60.f);
  EXPECT_LE(x, 2.0001f);
  // The lower bound keeps a result that hardly moves from passing the speed cap check.
  EXPECT_GT(x, 1.5f);

  // A frame of zero length (a paused game) neither moves nor poisons the velocity.
  velocity = 1.f;
  // Position and target are equal, so a velocity computed as distance over time would be 0 / 0
  // here.
  EXPECT_EQ(Mathf::SmoothDamp(10.f, 10.f, velocity, 0.3f, Mathf::Infinity, 0.f), 10.f);
  EXPECT_EQ(velocity, 1.f);
  EXPECT_FALSE(std::isnan(Mathf::SmoothDamp(10.f, 10.f, velocity, 0.3f, Mathf::Infinity, 1.f / 60.f)));
  EXPECT_FALSE(std::isnan(velocity));

  // Angles follow the short way.
  velocity = 0.f;
  float a = 350.f;
  for (int i = 0; i < 600; ++i) a = Mathf::SmoothDampAngle(a, 10.f, velocity, 0.2f, Mathf::Infinity, 1.f / 60.f);
  EXPECT_NEAR(a, 370.f, 1e-2f);
}

TEST(MathfTest, PowersOfTwo) {
  struct Case {
    int in, next, closest;
    bool isPow;
  };
  // 3 and 6 lie exactly between two powers, and the tie goes up. Zero is no power of two, yet both
  // searches return 1 for it.
  for (const Case c : std::vector<Case>{{0, 1, 1, false}, {1, 1, 1, true},    {3, 4, 4, false},   {5, 8, 4, false},
                                        {6, 8, 8, false}, {64, 64, 64, true}, {65, 128, 64, false}}) {
    EXPECT_EQ(Mathf::NextPowerOfTwo(c.in), c.next) << c.in;
    EXPECT_EQ(Mathf::ClosestPowerOfTwo(c.in), c.closest) << c.in;
    EXPECT_EQ(Mathf::IsPowerOfTwo(c.in), c.isPow) << c.in;
  }
}

TEST(MathfTest, PerlinNoiseIsSmoothAndInRange) {
  // Gradient noise vanishes at whole-number coordinates, which is the middle of the 0 to 1 range.
  EXPECT_FLOAT_EQ(Mathf::PerlinNoise(3.f, 7.f), 0.5f);
  float lo = 1.f, hi = 0.f;
  for (int i = 0; i < 2000; ++i) {
    // y starts at -4, so the walk crosses negative coordinates as well as many cells.
    const float x = i * 0.0137f, y = i * 0.0291f - 4.f;
    const float n = Mathf::PerlinNoise(x, y);
    ASSERT_GE(n, 0.f);
    ASSERT_LE(n, 1.f);
    EXPECT_NEAR(n, Mathf::PerlinNoise(x + 1e-3f, y), 0.01f);  // continuous
    lo = std::min(lo, n);
    hi = std::max(hi, n);
  }
  // Without these two bounds a constant 0.5 would pass everything above.
  EXPECT_LT(lo, 0.3f);
  EXPECT_GT(hi, 0.7f);
  EXPECT_EQ(Mathf::PerlinNoise(1.3f, 2.7f), Mathf::PerlinNoise(1.3f, 2.7f));
}
