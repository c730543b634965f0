/*
 * Exercises PoolSystem, which keeps a stack of idle copies and a count of handed-out copies for
 * each template. Spawn takes an idle copy or makes one, activates it and then calls OnSpawn;
 * Despawn calls OnDespawn, deactivates the copy and puts it back under the pool's own object.
 * PoolExtensions offers the same two calls. The Bullet template writes its hooks to a shared log,
 * so the tests can check their order as well as the counts.
 */
#include "framework/core/PoolSystem.h"

#include <gtest/gtest.h>

#include "engine/reflect/ComponentRegistry.h"
#include "framework/core/IPoolable.h"
#include "framework/core/PoolExtensions.h"
#include "support/HeadlessWorld.h"

namespace {

// Points at the running fixture's log. While it is null the hooks record nothing.
std::vector<std::string>* gLog = nullptr;

// Each pool hook records whether the object was active at that moment, which shows on which side
// of the activation change it ran.
class Bullet : public eng::Component, public Pools::IPoolable {
 public:
  int damage = 1;
  static void Fields(eng::FieldTable<Bullet>& t) { ENG_FIELD_LIST(t, damage); }
  void OnSpawn() override {
    if (gLog) gLog->push_back(std::string("spawn active=") + (gameObject()->activeSelf() ? "1" : "0"));
  }
  void OnDespawn() override {
    if (gLog) gLog->push_back(std::string("despawn active=") + (gameObject()->activeSelf() ? "1" : "0"));
  }
  void OnEnable() override {
    if (gLog) gLog->push_back("enable");
  }
  void OnDisable() override {
    if (gLog) gLog->push_back("disable");
  }
};

// Does not implement IPoolable, so the pool has to handle it without spawn and despawn hooks.
class Plain : public eng::Component {};

using Pools::PoolExtensions;
using Pools::PoolSystem;

class PoolSystemTest : public testing_support::HeadlessWorld {
 protected:
  void SetUp() override {
    HeadlessWorld::SetUp();
    eng::RegisterComponent<Bullet>("PoolTestBullet");
    eng::RegisterComponent<Plain>("PoolTestPlain");
    eng::GameObject* go = eng::GameObject::Create("BulletTemplate");
    // Deactivated before the component is added, so the template itself stays out of play and a
    // spawned copy has to be activated by the pool.
    go->SetActive(false);
    tmpl = go->AddComponent<Bullet>();
    // Differs from the default of 1, so a copy that reads 7 must have taken its value from the
    // template.
    tmpl->damage = 7;
    gLog = &log;
  }
  void TearDown() override {
    // Cleared before the world goes, so hooks that run while leftover copies are destroyed write
    // nothing.
    gLog = nullptr;
    HeadlessWorld::TearDown();
  }
  std::vector<std::string> log;
  Bullet* tmpl = nullptr;
};

TEST_F(PoolSystemTest, SpawnActivatesThenHooksAndDespawnHooksThenDeactivates) {
  Bullet* b = PoolExtensions::Spawn(tmpl, eng::Vector3(1, 2, 3));
  ASSERT_NE(b, nullptr);
  EXPECT_NE(b, tmpl);
  EXPECT_EQ(b->damage, 7);
  EXPECT_EQ(b->transform()->position(), eng::Vector3(1, 2, 3));
  EXPECT_EQ(b->transform()->parent(), PoolSystem::Instance()->transform());
  EXPECT_EQ(log, (std::vector<std::string>{"enable", "spawn active=1"}));
  log.clear();
  PoolExtensions::Despawn(b);
  EXPECT_EQ(log, (std::vector<std::string>{"despawn active=1", "disable"}));
  EXPECT_FALSE(b->gameObject()->activeSelf());
  // Despawn also moves the copy back to the origin of the pool's object, dropping the position
  // from its last life.
  EXPECT_EQ(b->transform()->localPosition(), eng::Vec3::zero);
  // The next spawn reuses it and it is a new life.
  const auto gen = b->gameObject()->SpawnGeneration();
  EXPECT_EQ(PoolExtensions::Spawn(tmpl), b);
  // The pointer is the same in both lives, so the generation is what tells them apart; it rises by
  // one when the copy is reused.
  EXPECT_EQ(b->gameObject()->SpawnGeneration(), gen + 1);
}

TEST_F(PoolSystemTest, CountsAndDoubleDespawn) {
  Bullet* a = PoolSystem::Spawn(tmpl);
  PoolSystem::Spawn(tmpl);
  PoolSystem::Despawn(a);
  // GetCount covers copies in use and IdleCount those waiting: two spawned and one returned gives
  // 1 and 1.
  EXPECT_EQ(PoolSystem::GetCount(tmpl), 1);
  log.clear();
  PoolSystem::Despawn(a);  // no longer handed out: only deactivated
  EXPECT_TRUE(log.empty());
  // A second return must not count again. Otherwise the use count would drop to 0 and the same
  // copy would lie on the stack twice, to be handed to two callers.
  EXPECT_EQ(PoolSystem::GetCount(tmpl), 1);
  EXPECT_EQ(PoolSystem::IdleCount(tmpl), 1);
  Plain* stranger = eng::GameObject::Create("Stranger")->AddComponent<Plain>();
  // The pool never handed this object out, so it is deactivated but not filed under any template.
  PoolSystem::Despawn(stranger);
  EXPECT_FALSE(stranger->gameObject()->activeSelf());
  PoolSystem::Despawn(nullptr);
  EXPECT_EQ(PoolSystem::GetCount(stranger), 0);
  EXPECT_THROW(PoolSystem::Spawn<Plain>(reinterpret_cast<const Plain*>(static_cast<const eng::Component*>(tmpl))),
               std::bad_cast);
}

TEST_F(PoolSystemTest, PastOneHundredIdleCopiesTheReturnedOneIsDestroyed) {
  gLog = nullptr;
  std::vector<Bullet*> all;
  // All 101 are taken before any is returned, so none is reused. The limit applies to idle copies,
  // not to those in use.
  for (int i = 0; i < 101; ++i) all.push_back(PoolSystem::Spawn(tmpl));
  for (int i = 0; i < 100; ++i) PoolSystem::Despawn(all[static_cast<std::size_t>(i)]);
  eng::Ref<eng::GameObject> last(all[100]->gameObject());
  // The stack already holds 100, so this copy is destroyed, but it still leaves the use count,
  // which ends at 0.
  PoolSystem::Despawn(all[100]);
  EXPECT_EQ(PoolSystem::IdleCount(tmpl), 100);
  Step();
  EXPECT_FALSE(last);
  EXPECT_EQ(PoolSystem::GetCount(tmpl), 0);
}

TEST_F(PoolSystemTest, ParentAndPlacementRules) {
  eng::GameObject* holder = eng::GameObject::Create("Holder");
  holder->transform()->SetPosition({10, 0, 0});
  // With a parent and no position, the copy lands on the parent's origin.
  Bullet* a = PoolSystem::Spawn(tmpl, std::nullopt, std::nullopt, holder->transform());
  EXPECT_EQ(a->transform()->parent(), holder->transform());
  EXPECT_EQ(a->transform()->position(), eng::Vector3(10, 0, 0));
  // The last argument is an offset in the parent's space: (10, 0, 0) plus (0, 1, 0) gives (10, 1,
  // 0).
  Bullet* b = PoolSystem::Spawn(tmpl, std::nullopt, std::nullopt, holder->transform(), eng::Vector3(0, 1, 0));
  EXPECT_EQ(b->transform()->position(), eng::Vector3(10, 1, 0));
  PoolSystem::Despawn(b);
  EXPECT_EQ(b->transform()->parent(), PoolSystem::Instance()->transform());
  // Moved after Despawn had reset it, so finding it at (5, 5, 5) later shows that Spawn did not
  // place it.
  b->transform()->SetPosition({5, 5, 5});
  Bullet* c = PoolSystem::Spawn(tmpl);  // no parent, no position: keeps where it was
  EXPECT_EQ(c, b);
  EXPECT_EQ(c->transform()->position(), eng::Vector3(5, 5, 5));
}

TEST_F(PoolSystemTest, DelayedDespawn) {
  Bullet* a = PoolSystem::Spawn(tmpl);
  auto t = PoolSystem::Despawn(a, 0.5f);
  // The half second runs out between 29 and 31 frames, so the copy is still in use here and
  // returned after two more.
  Step(29);
  EXPECT_EQ(PoolSystem::GetCount(tmpl), 1);
  Step(2);
  EXPECT_EQ(PoolSystem::GetCount(tmpl), 0);
  EXPECT_TRUE(t.IsSucceeded());
  // Despawned by hand in the meantime: the delayed despawn does nothing (it is inactive).
  Bullet* b = PoolSystem::Spawn(tmpl);
  PoolSystem::Despawn(b, 0.5f);
  PoolSystem::Despawn(b);
  log.clear();
  Step(40);
  EXPECT_TRUE(log.empty());
  // Despawned by hand and handed out again (the same copy, a later life): left alone.
  Bullet* d = PoolSystem::Spawn(tmpl);
  PoolSystem::Despawn(d, 0.5f);
  PoolSystem::Despawn(d);
  // The old wait is still running and the copy is active again, so an active check alone would
  // take it back; the wait must notice that this is a later life.
  ASSERT_EQ(PoolSystem::Spawn(tmpl), d);
  Step(40);
  EXPECT_TRUE(d->gameObject()->activeSelf());
  EXPECT_EQ(PoolSystem::GetCount(tmpl), 1);
  PoolSystem::Despawn(d);
  // Destroyed while waiting: ends quietly.
  Bullet* c = PoolSystem::Spawn(tmpl);
  auto t3 = PoolSystem::Despawn(c, 0.5f);
  eng::Object::DestroyImmediate(c->gameObject());
  Step(40);
  EXPECT_FALSE(t3.IsPending());
  EXPECT_FALSE(t3.IsFaulted());
}

TEST_F(PoolSystemTest, ReturnAllAndClearAll) {
  PoolSystem::Spawn(tmpl);
  Bullet* b = PoolSystem::Spawn(tmpl);
  PoolSystem::ReturnAllToPools();
  EXPECT_EQ(PoolSystem::GetCount(tmpl), 0);
  EXPECT_EQ(PoolSystem::IdleCount(tmpl), 2);
  // Leaves one copy in use and one idle, so ClearAllPools has both kinds to destroy.
  PoolSystem::Spawn(tmpl);
  int matchCounter = 5;
  PoolSystem::SetMatchReset("pool test counter", [&] {
    matchCounter = 0;
    log.push_back("match reset");
  });
  // Drops the earlier spawn and despawn entries, so the first entry left is the first thing
  // ClearAllPools did.
  log.clear();
  eng::Ref<eng::GameObject> bRef(b->gameObject());
  PoolSystem::ClearAllPools();
  EXPECT_EQ(std::count(log.begin(), log.end(), "despawn active=1"), 0);  // destroyed without OnDespawn
  ASSERT_FALSE(log.empty());
  EXPECT_EQ(log.front(), "match reset");  // before any copy goes
  EXPECT_EQ(matchCounter, 0);
  // The callback captures this test's locals by reference, so it must not stay registered after
  // the test returns.
  PoolSystem::SetMatchReset("pool test counter", nullptr);
  Step();
  EXPECT_FALSE(bRef);
  EXPECT_EQ(PoolSystem::GetCount(tmpl), 0);
  EXPECT_EQ(PoolSystem::IdleCount(tmpl), 0);
  // A new pool is built on the next spawn.
  EXPECT_NE(PoolSystem::Spawn(tmpl), nullptr);
  EXPECT_EQ(PoolSystem::GetCount(tmpl), 1);
}

TEST_F(PoolSystemTest, IdleCopyDestroyedBehindThePoolsBackIsSkipped) {
  Bullet* a = PoolSystem::Spawn(tmpl);
  Bullet* b = PoolSystem::Spawn(tmpl);
  PoolSystem::Despawn(a);
  PoolSystem::Despawn(b);
  eng::Object::DestroyImmediate(b->gameObject());  // the top of the idle stack
  Bullet* c = PoolSystem::Spawn(tmpl);
  // b was returned last and is met first; being dead it is dropped, and the search goes on down to
  // a. The dead copy does not enter the use count.
  EXPECT_EQ(c, a);
  EXPECT_EQ(PoolSystem::GetCount(tmpl), 1);
}

}  // namespace
