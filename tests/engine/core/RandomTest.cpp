/*
 * Checks the engine's seeded random generator: repeatable sequences, integer and float ranges, and
 * random points and rotations. The generator's state is static and shared by the tests, so each
 * one reseeds before drawing and does not depend on what ran earlier. Fixed seeds also make the
 * statistical checks repeatable: a given mapping passes or fails the same way on each run.
 * Changing how draws map to values can therefore shift the counts these limits are compared with.
 */
#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <map>
#include <vector>

#include "engine/core/Random.h"

using eng::Random;

TEST(RandomTest, SameSeedSameSequenceAndStateRoundTrips) {
  Random::InitState(1234);
  std::vector<std::uint32_t> a;
  for (int i = 0; i < 8; ++i) a.push_back(Random::NextUInt());
  Random::InitState(1234);
  // Taken after seeding but before any draw, so restoring it must give a[0] again and not a later
  // value.
  const Random::State saved = Random::state();
  std::vector<std::uint32_t> b;
  for (int i = 0; i < 8; ++i) b.push_back(Random::NextUInt());
  EXPECT_EQ(a, b);

  Random::SetState(saved);
  EXPECT_EQ(Random::NextUInt(), a[0]);

  Random::InitState(1235);
  // Adjacent seeds must already differ on the first draw.
  EXPECT_NE(Random::NextUInt(), a[0]);
}

TEST(RandomTest, ZeroSeedAndZeroStateStillDraw) {
  Random::InitState(0);
  const auto x = Random::NextUInt(), y = Random::NextUInt();
  // One zero is a legal draw; only two in a row count as a stuck generator.
  EXPECT_FALSE(x == 0 && y == 0);
  Random::SetState(Random::State{});
  EXPECT_FALSE(Random::NextUInt() == 0 && Random::NextUInt() == 0);
}

TEST(RandomTest, IntRangeExcludesMaxAndReachesEveryOtherValue) {
  Random::InitState(7);
  struct Case {
    // lowest and highest are both inclusive, unlike max. For the reversed {3, 0} the excluded end
    // is 0, leaving 1, 2 and 3.
    int min, max, lowest, highest;
  };
  const std::vector<Case> cases = {
      {0, 3, 0, 2}, {-2, 2, -2, 1}, {5, 6, 5, 5},
      {3, 0, 1, 3},   // reversed: (max, min]
  };
  for (const auto& c : cases) {
    std::map<int, int> seen;
    for (int i = 0; i < 2000; ++i) {
      int v = Random::Range(c.min, c.max);
      ASSERT_GE(v, c.lowest) << c.min << ".." << c.max;
      ASSERT_LE(v, c.highest) << c.min << ".." << c.max;
      ++seen[v];
    }
    // The bounds are already asserted, so the number of distinct values proves that none was
    // skipped: {-2, 2} must give 1 - (-2) + 1 = 4.
    EXPECT_EQ(static_cast<int>(seen.size()), c.highest - c.lowest + 1) << c.min << ".." << c.max;
  }
  // An empty range returns its min instead of failing.
  EXPECT_EQ(Random::Range(4, 4), 4);
}

TEST(RandomTest, IntRangeOverTheWholeIntDomainDoesNotOverflow) {
  Random::InitState(99);
  bool negative = false, positive = false;
  for (int i = 0; i < 200; ++i) {
    // The width here is 4294967295, which does not fit in an int, so Range cannot compute max -
    // min in plain int arithmetic.
    int v = Random::Range(INT_MIN, INT_MAX);
    EXPECT_LT(v, INT_MAX);
    negative |= v < 0;
    positive |= v > 0;
  }
  EXPECT_TRUE(negative && positive);
}

TEST(RandomTest, IntRangeIsEvenlySpread) {
  // Seeded, so this is exact and repeatable; a biased mapping (e.g. by a float) shows here.
  Random::InitState(2024);
  const int n = 60000, buckets = 6;
  std::vector<int> count(buckets);
  // The exclusive max is what keeps this index within the six counters.
  for (int i = 0; i < n; ++i) ++count[Random::Range(0, buckets)];
  double chi = 0;
  // Each bucket expects 10000 draws. One that gets 10100 adds 100 * 100 / 10000 = 1 to the sum.
  for (int c : count) chi += (c - n / buckets) * double(c - n / buckets) / (n / buckets);
  EXPECT_LT(chi, 20.5);  // 5 degrees of freedom, p = 0.001
}

TEST(RandomTest, FloatRangeStaysInsideBothEnds) {
  Random::InitState(3);
  struct Case {
    float min, max;
  };
  for (const Case c : std::vector<Case>{{0.f, 1.f}, {-5.f, 5.f}, {2.f, 2.f}, {10.f, -10.f}, {1e-7f, 2e-7f}}) {
    // Reversed ends are sorted for the check, and both are allowed as results, unlike the int
    // version's max.
    const float lo = std::min(c.min, c.max), hi = std::max(c.min, c.max);
    // Starting each extreme at the opposite end lets the draws pull them apart.
    float seenLo = hi, seenHi = lo;
    for (int i = 0; i < 5000; ++i) {
      float v = Random::Range(c.min, c.max);
      ASSERT_GE(v, lo);
      ASSERT_LE(v, hi);
      seenLo = std::min(seenLo, v);
      seenHi = std::max(seenHi, v);
    }
    // Covers the range, not a corner of it.
    EXPECT_LE(seenLo, lo + (hi - lo) * 0.01f);
    // For -5 to 5 the largest draw must reach 4.9. For {2, 2} the margin is zero and the check
    // holds by equality.
    EXPECT_GE(seenHi, hi - (hi - lo) * 0.01f);
  }
}

TEST(RandomTest, UnitShapes) {
  Random::InitState(5);
  for (int i = 0; i < 500; ++i) {
    EXPECT_LE(glm::length(Random::insideUnitCircle()), 1.f + 1e-6f);
    EXPECT_LE(glm::length(Random::insideUnitSphere()), 1.f + 1e-6f);
    EXPECT_NEAR(glm::length(Random::onUnitSphere()), 1.f, 1e-5f);
    // A rotation of any other length would scale the vectors it turns.
    EXPECT_NEAR(glm::length(Random::rotation()), 1.f, 1e-5f);
  }
}

// Uniform over the area or volume, not bunched at the centre or on one side: the share of
// draws inside half the radius is 1/4 of a disc and 1/8 of a ball, each octant or quadrant
// gets its share, and rotations spread the forward axis over the whole sphere.
TEST(RandomTest, UnitShapesAreUniform) {
  Random::InitState(77);
  constexpr int kDraws = 40000;
  struct Shape {
    const char* name;
    // Zero for the two surface shapes, whose points lie at distance one and so never within 0.5.
    float halfRadiusShare;
    int cells;
    std::function<eng::Vector3()> draw;
  };
  const Shape shapes[] = {
      {"insideUnitCircle", 0.25f, 4, [] { const eng::Vector2 p = Random::insideUnitCircle(); return eng::Vector3(p, 0.f); }},
      {"insideUnitSphere", 0.125f, 8, [] { return Random::insideUnitSphere(); }},
      {"onUnitSphere", 0.f, 8, [] { return Random::onUnitSphere(); }},
      {"rotation forward", 0.f, 8, [] { return Random::rotation() * eng::Vector3(0, 0, 1); }},
  };
  for (const Shape& s : shapes) {
    int inner = 0;
    std::vector<int> cells(8, 0);
    for (int i = 0; i < kDraws; ++i) {
      const eng::Vector3 p = s.draw();
      if (glm::length(p) < 0.5f) ++inner;
      // Each negative axis sets one bit, so x and z negative with y positive gives 1 | 4 = 5. The
      // disc ignores z and stays in cells 0 to 3.
      const int cell = (p.x < 0 ? 1 : 0) | (p.y < 0 ? 2 : 0) | (s.cells == 8 && p.z < 0 ? 4 : 0);
      ++cells[cell];
    }
    // With 40000 draws a share of 0.25 has a standard deviation of about 0.002, so 0.01 leaves
    // more than four of them.
    EXPECT_NEAR(static_cast<float>(inner) / kDraws, s.halfRadiusShare, 0.01f) << s.name;
    for (int c = 0; c < s.cells; ++c)
      EXPECT_NEAR(static_cast<float>(cells[c]) / kDraws, 1.f / s.cells, 0.01f) << s.name << " cell " << c;
  }
}
