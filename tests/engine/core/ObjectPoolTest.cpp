/*
 * Checks ObjectPool through a fixture whose create, get, release and destroy callbacks each log
 * their name and the item's id. The tests take and return items, then compare the log and the
 * pool's counts. Other cases cover repeated release and rejected constructor arguments.
 */
#include "engine/core/ObjectPool.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

struct Item {
  int id;
};

struct Fixture {
  std::vector<std::string> log;
  int next = 0;
  // Items stay owned here even after the pool's destroy callback, which only logs, so their ids
  // and pointers remain readable.
  std::vector<std::unique_ptr<Item>> owned;
  // Declared last and so destroyed first, while the log and items its callbacks use still exist.
  std::unique_ptr<eng::ObjectPool<Item*>> pool;
  Fixture(bool check, int max) {
    pool = std::make_unique<eng::ObjectPool<Item*>>(
        [this] {
          owned.push_back(std::make_unique<Item>(Item{next++}));
          log.push_back("create" + std::to_string(owned.back()->id));
          return owned.back().get();
        },
        [this](Item*& i) { log.push_back("get" + std::to_string(i->id)); },
        [this](Item*& i) { log.push_back("release" + std::to_string(i->id)); },
        [this](Item*& i) { log.push_back("destroy" + std::to_string(i->id)); }, check, 10, max);
  }
};

TEST(ObjectPoolTest, CallbackOrderStackReuseAndIdleMaximum) {
  Fixture f(false, 2);
  Item* a = f.pool->Get();
  Item* b = f.pool->Get();
  Item* c = f.pool->Get();
  EXPECT_EQ(f.pool->CountAll(), 3);
  f.pool->Release(a);
  f.pool->Release(b);
  f.pool->Release(c);  // past the maximum of 2 idle: released, then destroyed
  EXPECT_EQ(f.pool->CountInactive(), 2);
  EXPECT_EQ(f.pool->CountAll(), 2);
  // Items 0 and 1 are idle, released in that order, and the later one comes back first.
  Item* again = f.pool->Get();  // the last idle one
  EXPECT_EQ(again, b);
  EXPECT_EQ(f.log, (std::vector<std::string>{"create0", "get0", "create1", "get1", "create2", "get2", "release0",
                                             "release1", "release2", "destroy2", "get1"}));
  f.log.clear();
  f.pool->Clear();
  EXPECT_EQ(f.log, (std::vector<std::string>{"destroy0"}));
  EXPECT_EQ(f.pool->CountInactive(), 0);
  // Clear affects idle items only: item 1 is still out and still counted.
  EXPECT_EQ(f.pool->CountActive(), 1);
}

TEST(ObjectPoolTest, StartingCapacityCreatesNothing) {
  Fixture f(false, 5);
  EXPECT_TRUE(f.log.empty());
  EXPECT_EQ(f.pool->CountAll(), 0);
}

TEST(ObjectPoolTest, DoubleReleaseIsCaughtOnlyWhenChecked) {
  Fixture checked(true, 5);
  Item* a = checked.pool->Get();
  checked.pool->Release(a);
  EXPECT_THROW(checked.pool->Release(a), std::invalid_argument);
  EXPECT_EQ(checked.pool->CountInactive(), 1);

  Fixture unchecked(false, 5);
  Item* b = unchecked.pool->Get();
  unchecked.pool->Release(b);
  unchecked.pool->Release(b);
  // The same item is now idle twice, because without the check the pool accepts the second
  // release.
  EXPECT_EQ(unchecked.pool->CountInactive(), 2);
}

TEST(ObjectPoolTest, RejectsBadSettings) {
  // An idle maximum of 0 is refused, as is a missing create callback.
  EXPECT_THROW(eng::ObjectPool<int>([] { return 1; }, {}, {}, {}, true, 10, 0), std::invalid_argument);
  EXPECT_THROW(eng::ObjectPool<int>(nullptr), std::invalid_argument);
}

}  // namespace
