/*
 * Exercises the weighted, percentage and enum picks of RandomHelpers. Each test seeds the engine's
 * shared generator first, so its draws repeat from run to run. Counts over many draws are compared
 * with the expected share inside wide tolerances, while outcomes that must not occur are checked
 * exactly. Empty and null inputs have their own fixed answers.
 */
#include "framework/core/RandomHelpers.h"

#include <gtest/gtest.h>

#include <map>

#include "engine/core/EnumTable.h"

namespace {

// The negative member is there to show that enum picks pass over it; weights line up with Zero,
// One and Two.
enum class Kind { Neg = -1, Zero = 0, One = 1, Two = 2 };
ENG_ENUM_TABLE(Kind, Neg, Zero, One, Two)
enum class OnlyNegative { A = -2, B = -1 };
ENG_ENUM_TABLE(OnlyNegative, A, B)

std::vector<int> Counts(const std::vector<float>& w, int n) { return RandomHelpers::TestWeightedRandom(w, n, true); }

TEST(RandomHelpersTest, WeightedIndexTable) {
  eng::Random::InitState(1234);
  struct Case {
    std::vector<float> weights;
    std::vector<int> mustBeZero;  // indices that may never be drawn in 3000 picks
    std::vector<int> mustHit;
  };
  // A negative weight counts as nothing, so {-5, 2} yields index 1. When all the weights are zero,
  // every index becomes equally likely instead of none.
  const Case cases[] = {
      {{3}, {}, {0}},
      {{-5, 2}, {0}, {1}},  // a draw of exactly 0 could pick 0; with this seed it does not
      {{0, 0, 0}, {}, {0, 1, 2}},
      {{0, 1, 0}, {0, 2}, {1}},
  };
  for (const auto& c : cases) {
    auto counts = Counts(c.weights, 3000);
    for (int i : c.mustBeZero) EXPECT_EQ(counts[static_cast<std::size_t>(i)], 0) << i;
    for (int i : c.mustHit) EXPECT_GT(counts[static_cast<std::size_t>(i)], 0) << i;
  }
  EXPECT_EQ(RandomHelpers::WeightedRandom(nullptr), 0);
  EXPECT_EQ(RandomHelpers::WeightedRandom(std::vector<float>{}), 0);
  // Uniform over zero weights: each of three indices near a third.
  auto uniform = Counts({0, 0, 0}, 3000);
  // For 3000 draws at one third the standard deviation is about 26, so 150 leaves almost six of
  // them.
  for (int c : uniform) EXPECT_NEAR(c, 1000, 150);
}

TEST(RandomHelpersTest, WeightedItemsFollowTheirWeights) {
  eng::Random::InitState(99);
  std::vector<RandomHelpers::WeightedItem<int>> items{{1, 70.f}, {2, 20.f}, {3, 10.f}};
  std::map<int, int> seen;
  for (int i = 0; i < 10000; ++i) ++seen[RandomHelpers::WeightedRandom(items)];
  EXPECT_NEAR(seen[1], 7000, 300);
  EXPECT_NEAR(seen[2], 2000, 250);
  EXPECT_NEAR(seen[3], 1000, 200);

  // Empty or missing inputs give the default without drawing.
  auto before = eng::Random::state();
  EXPECT_EQ(RandomHelpers::WeightedRandom<int>(std::vector<RandomHelpers::WeightedItem<int>>{}), 0);
  EXPECT_EQ(RandomHelpers::WeightedRandom<int>(nullptr), 0);
  std::map<std::string, float> empty;
  EXPECT_EQ(RandomHelpers::WeightedRandomMap(&empty), "");
  // An unchanged generator state proves that no draw was used up, so a call with nothing to pick
  // does not shift later results.
  EXPECT_EQ(eng::Random::state(), before);

  std::map<std::string, float> m{{"a", 0.f}, {"b", 5.f}};
  for (int i = 0; i < 100; ++i) EXPECT_EQ(RandomHelpers::WeightedRandomMap(&m), "b");
}

TEST(RandomHelpersTest, PercentChance) {
  eng::Random::InitState(7);
  for (int i = 0; i < 2000; ++i) {
    EXPECT_FALSE(RandomHelpers::RandomBool(0));
    EXPECT_FALSE(RandomHelpers::RandomBool(-3));
  }
  int hits = 0;
  for (int i = 0; i < 2000; ++i) hits += RandomHelpers::RandomBool(150) ? 1 : 0;
  // Allows one miss in 2000 although the chance is above 100 percent; a chance of 0 or less, by
  // contrast, must never hit.
  EXPECT_GE(hits, 1999);
  hits = 0;
  for (int i = 0; i < 10000; ++i) hits += RandomHelpers::RandomBool(25) ? 1 : 0;
  EXPECT_NEAR(hits, 2500, 200);
}

TEST(RandomHelpersTest, EnumPicks) {
  eng::Random::InitState(5);
  for (int i = 0; i < 500; ++i) {
    EXPECT_EQ(RandomHelpers::RandomEnum<Kind>(std::vector<float>{1}), Kind::Zero);  // padded to {1,0,0}
    // The fourth weight has no member. Every draw falls beyond the three zero weights, and the
    // pick ends on the last member, Two.
    EXPECT_EQ(RandomHelpers::RandomEnum<Kind>(std::vector<float>{0, 0, 0, 5}), Kind::Two);  // extra weight falls to the last
  }
  EXPECT_THROW(RandomHelpers::RandomEnum<Kind>(nullptr), std::invalid_argument);
  // With no member to pick from, the null weights do not throw; the answer is the zero value,
  // which names neither A nor B.
  EXPECT_EQ(RandomHelpers::RandomEnum<OnlyNegative>(nullptr), OnlyNegative{});

  std::vector<Kind> exclude{Kind::Zero, Kind::Two};
  // Neg is not a candidate even though it is not excluded, so One is all that remains.
  for (int i = 0; i < 200; ++i) EXPECT_EQ(RandomHelpers::RandomEnumExclude(exclude), Kind::One);
  std::vector<Kind> all{Kind::Zero, Kind::One, Kind::Two};
  EXPECT_EQ(RandomHelpers::RandomEnumExclude(all), Kind::Zero);  // the default, though excluded
  std::map<Kind, int> seen;
  for (int i = 0; i < 3000; ++i) ++seen[RandomHelpers::RandomEnumExclude<Kind>(nullptr)];
  EXPECT_EQ(seen.count(Kind::Neg), 0u);
  EXPECT_EQ(seen.size(), 3u);
}

}  // namespace
