/*
 * Checks that OrderedMap and OrderedSet iterate in insertion order and keep it through erasing,
 * assigning and adding keys again. Tests change a container, then compare its keys in sequence and
 * look values up, so both order and lookup are covered.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/OrderedMap.h"

using eng::OrderedMap;
using eng::OrderedSet;

namespace {

template <typename M>
std::vector<typename M::key_type> Keys(const M& m) {
  std::vector<typename M::key_type> out;
  for (const auto& [k, v] : m) out.push_back(k);
  return out;
}

}  // namespace

TEST(OrderedMap, EnumeratesInInsertionOrderAndEraseKeepsTheRest) {
  OrderedMap<int, std::string> m;
  // The keys are out of numeric order, so a sorted container would fail the comparison.
  for (int k : {30, 10, 20, 50, 40}) m.insert(k, "v" + std::to_string(k));
  EXPECT_EQ(Keys(m), (std::vector<int>{30, 10, 20, 50, 40}));

  EXPECT_EQ(m.erase(10), 1u);
  EXPECT_EQ(m.erase(99), 0u);
  EXPECT_EQ(Keys(m), (std::vector<int>{30, 20, 50, 40}));
  // Lookups still land on the right entries after the shift.
  for (int k : {30, 20, 50, 40}) EXPECT_EQ(m.at(k), "v" + std::to_string(k));
  EXPECT_FALSE(m.contains(10));

  // A key added again after erase goes to the end.
  m.insert(10, "again");
  EXPECT_EQ(Keys(m), (std::vector<int>{30, 20, 50, 40, 10}));
}

TEST(OrderedMap, InsertKeepsExistingValueAndPositionAssignReplacesInPlace) {
  OrderedMap<std::string, int> m{{"a", 1}, {"b", 2}};
  // Inserting an existing key changes nothing and returns an iterator to the old entry, with value
  // 1 instead of 9.
  auto [it, added] = m.insert("a", 9);
  EXPECT_FALSE(added);
  EXPECT_EQ(it->second, 1);
  m.insert_or_assign("a", 7);
  EXPECT_EQ(Keys(m), (std::vector<std::string>{"a", "b"}));
  EXPECT_EQ(m.at("a"), 7);
  // The missing key is added at the end with the value 0, and then raised to 3.
  m["c"] += 3;
  EXPECT_EQ(Keys(m), (std::vector<std::string>{"a", "b", "c"}));
  EXPECT_EQ(m.at("c"), 3);
  EXPECT_THROW(m.at("zz"), std::out_of_range);
  EXPECT_EQ(m.TryGet("zz"), nullptr);
}

TEST(OrderedMap, EraseByIteratorWhileWalking) {
  OrderedMap<int, int> m;
  for (int k = 0; k < 10; ++k) m.insert(k, k * k);
  // Erase returns the position of the next entry, so the loop advances only when it keeps one. Key
  // 9 is last, so erasing it must return the end.
  for (auto it = m.begin(); it != m.end();) {
    if (it->first % 3 == 0)
      it = m.erase(it);
    else
      ++it;
  }
  EXPECT_EQ(Keys(m), (std::vector<int>{1, 2, 4, 5, 7, 8}));
  EXPECT_EQ(m.at(8), 64);
}

TEST(OrderedMap, EqualityFollowsOrder) {
  OrderedMap<int, int> a{{1, 1}, {2, 2}}, b{{2, 2}, {1, 1}}, c{{1, 1}, {2, 2}};
  EXPECT_EQ(a, c);
  EXPECT_FALSE(a == b);
}

TEST(OrderedSet, KeepsFirstInsertionOrder) {
  OrderedSet<std::string> s;
  EXPECT_TRUE(s.insert("x"));
  EXPECT_TRUE(s.insert("y"));
  EXPECT_FALSE(s.insert("x"));
  EXPECT_TRUE(s.insert("z"));
  EXPECT_EQ(s.erase("x"), 1u);
  // After the erase x counts as new and goes behind z; the refused insert above left its place
  // unchanged.
  EXPECT_TRUE(s.insert("x"));
  std::vector<std::string> order(s.begin(), s.end());
  EXPECT_EQ(order, (std::vector<std::string>{"y", "z", "x"}));
  EXPECT_TRUE(s.contains("z"));
  EXPECT_FALSE(s.contains("w"));
}
