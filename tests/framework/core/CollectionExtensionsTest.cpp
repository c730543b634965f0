/*
 * Checks helpers for vectors, other sequences and pull-style enumerators: null and empty input,
 * copies and filters, swapping, shuffling and random picks. Containers are passed by pointer, so a
 * null container can be tested apart from an empty one, and the list and array variants do not
 * always treat null alike. Random results are tested by repeating the draw until every possible
 * outcome has been seen.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <list>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Random.h"
#include "framework/core/ArrayExtensions.h"
#include "framework/core/EnumerableExtensions.h"
#include "framework/core/EnumeratorExtensions.h"
#include "framework/core/ListExtensions.h"

namespace {

TEST(CollectionExtensionsTest, EmptinessAndCopies) {
  std::vector<int>* none = nullptr;
  std::vector<int> empty, some{1, 2, 3, 4};
  EXPECT_TRUE(ListExtensions::IsNullOrEmpty(none));
  EXPECT_TRUE(ListExtensions::IsNullOrEmpty(&empty));
  EXPECT_TRUE(ListExtensions::IsValid(&some));
  EXPECT_FALSE(ArrayExtensions::IsValid(none));
  EXPECT_EQ(ArrayExtensions::Clone(none), std::vector<int>{});
  // Null differs by helper: the array clone returns an empty vector, the list clone throws.
  EXPECT_THROW(ListExtensions::Clone(none), std::invalid_argument);
  EXPECT_EQ(ListExtensions::Filter(&some, [](int v) { return v % 2 == 0; }), (std::vector<int>{2, 4}));
  EXPECT_EQ(ArrayExtensions::Filter(&some, [](int v) { return v > 2; }), (std::vector<int>{3, 4}));
  // An exception from the predicate reaches the caller unchanged.
  EXPECT_THROW(ListExtensions::Filter(&some, [](int) -> bool { throw std::runtime_error("p"); }), std::runtime_error);
  std::vector<int> target{9};
  // The old content is replaced, not extended, and the source may be another container type.
  ListExtensions::RefreshWith(&target, std::list<int>{5, 6});
  EXPECT_EQ(target, (std::vector<int>{5, 6}));
}

TEST(CollectionExtensionsTest, SwapChecksBothIndicesBeforeWriting) {
  std::vector<int> v{1, 2, 3};
  ListExtensions::Swap(&v, 1, 1);
  EXPECT_EQ(v, (std::vector<int>{1, 2, 3}));
  ListExtensions::Swap(&v, 0, 2);
  EXPECT_EQ(v, (std::vector<int>{3, 2, 1}));
  EXPECT_THROW(ListExtensions::Swap(&v, 0, 9), std::out_of_range);
  EXPECT_THROW(ArrayExtensions::Swap(&v, 9, 0), std::out_of_range);
  // Each failed swap had one valid index; the unchanged vector shows that nothing was written
  // before the throw.
  EXPECT_EQ(v, (std::vector<int>{3, 2, 1}));
}

TEST(CollectionExtensionsTest, ShuffleKeepsElementsAndSmallListsDrawNothing) {
  std::vector<int> one{7}, none;
  ListExtensions::Shuffle(&one);  // makes the generator
  // This copies the generator's state. The first shuffle must come earlier, since it creates the
  // generator; equal states afterwards prove that sizes 0 and 1 consumed no random number.
  auto before = ListExtensions::Generator();
  EXPECT_EQ(*ListExtensions::Shuffle(&one), std::vector<int>{7});
  ListExtensions::Shuffle(&none);
  EXPECT_TRUE(before == ListExtensions::Generator());

  std::vector<int> v{1, 2, 3, 4, 5, 6, 7, 8};
  auto* same = ArrayExtensions::Shuffle(&v);
  EXPECT_EQ(same, &v);
  std::vector<int> sorted = v;
  std::sort(sorted.begin(), sorted.end());
  EXPECT_EQ(sorted, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8}));
  // Every permutation of three is reached.
  std::set<std::vector<int>> perms;
  // With six equally likely orders, missing one in 600 tries is practically impossible.
  for (int i = 0; i < 600; ++i) {
    std::vector<int> t{1, 2, 3};
    perms.insert(*ListExtensions::Shuffle(&t));
  }
  EXPECT_EQ(perms.size(), 6u);
}

TEST(CollectionExtensionsTest, RandomPick) {
  eng::Random::InitState(3);
  std::vector<std::string> one{"only"};
  EXPECT_EQ(EnumerableExtensions::Random(&one), "only");
  std::vector<int> empty;
  try {
    EnumerableExtensions::Random(&empty);
    // Reached only if the call did not throw.
    ADD_FAILURE();
  } catch (const std::logic_error& e) {
    EXPECT_STREQ(e.what(), "Cannot get a random element from an empty collection.");
  }
  const std::list<int>* absent = nullptr;
  try {
    EnumerableExtensions::Random(absent);
    ADD_FAILURE();
  } catch (const std::invalid_argument& e) {
    EXPECT_STREQ(e.what(), "sequence");
  }
  std::list<int> l{1, 2, 3};  // sampled in one pass
  std::set<int> seen;
  for (int i = 0; i < 300; ++i) seen.insert(EnumerableExtensions::Random(&l));
  EXPECT_EQ(seen, (std::set<int>{1, 2, 3}));
}

TEST(CollectionExtensionsTest, EnumeratorSequenceWalksOnce) {
  int i = 0;
  // The lambda holds i by reference, so i has to outlive the sequence. An empty optional marks the
  // end.
  auto seq = EnumeratorExtensions::ToEnumerable<int>([&]() -> std::optional<int> {
    if (i < 5) return i++;
    return std::nullopt;
  });
  std::vector<int> first;
  for (int v : seq) {
    first.push_back(v);
    // The 2 has already been taken from the source, so the next loop resumes at 3, and a third
    // finds nothing.
    if (v == 2) break;
  }
  std::vector<int> second;
  for (int v : seq) second.push_back(v);
  std::vector<int> third;
  for (int v : seq) third.push_back(v);
  EXPECT_EQ(first, (std::vector<int>{0, 1, 2}));
  EXPECT_EQ(second, (std::vector<int>{3, 4}));
  EXPECT_TRUE(third.empty());
}

}  // namespace
