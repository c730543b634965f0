// The one generational slot table (objects, tweens, cancellation, the main-thread queue): a
// taken entry's handle never resolves again, not even once its slot holds a new entry, in both
// generation modes; slot 0 can stay empty.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/SlotTable.h"

using namespace eng;

namespace {

std::uint32_t gCounter = 100;
std::uint32_t Counted() { return ++gCounter; }

TEST(SlotTableTest, AStaleHandleNeverResolvesAndSlotsAreReused) {
  struct Mode {
    const char* name;
    SlotTable<std::string> table;
  };
  Mode modes[] = {{"per slot", SlotTable<std::string>()},
                  {"slot 0 empty, drawn generations", SlotTable<std::string>(true, &Counted)}};
  for (Mode& m : modes) {
    SCOPED_TRACE(m.name);
    SlotTable<std::string>& t = m.table;
    std::uint32_t ga = 0, gb = 0;
    const std::uint32_t a = t.Add("a", ga);
    const std::uint32_t b = t.Add("b", gb);
    ASSERT_NE(a, b);
    ASSERT_NE(t.Find(a, ga), nullptr);
    EXPECT_EQ(*t.Find(a, ga), "a");
    EXPECT_EQ(t.Find(a, ga + 1), nullptr);
    EXPECT_EQ(t.liveCount(), 2u);

    std::string out;
    EXPECT_TRUE(t.Take(a, ga, out));
    EXPECT_EQ(out, "a");
    EXPECT_FALSE(t.Take(a, ga, out)) << "taken twice";
    EXPECT_EQ(t.Find(a, ga), nullptr);
    // The freed slot takes the next entry under a new generation.
    std::uint32_t gc = 0;
    const std::uint32_t c = t.Add("c", gc);
    EXPECT_EQ(c, a);
    EXPECT_NE(gc, ga);
    EXPECT_EQ(t.Find(a, ga), nullptr) << "the old handle resolved to the new entry";
    EXPECT_EQ(*t.Find(c, gc), "c");
    // A walk takes every live entry once.
    int taken = 0;
    for (std::size_t s = 0; s < t.size(); ++s) taken += t.TakeLive(s, out);
    EXPECT_EQ(taken, 2);
    EXPECT_EQ(t.liveCount(), 0u);
  }
  // Slot 0 kept empty is never handed out and never resolves.
  SlotTable<int> zero(true);
  std::uint32_t g = 0;
  EXPECT_NE(zero.Add(7, g), 0u);
  EXPECT_EQ(zero.Find(0, 1), nullptr);
  int out = 0;
  EXPECT_FALSE(zero.TakeLive(0, out));
}

}  // namespace
