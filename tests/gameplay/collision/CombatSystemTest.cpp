// The combat step: moving actors, the order of the dispatch, removal from the end, and
// records that outlive their units.
#include "gameplay/collision/CombatSystem.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "gameplay/collision/CollisionSystem.h"
#include "gameplay/collision/CombatDoubles.h"
#include "support/HeadlessWorld.h"

namespace {

using namespace combat_test;

class CombatSystemTest : public testing_support::HeadlessWorld {
 protected:
  void SetUp() override {
    HeadlessWorld::SetUp();
    Journal().clear();
    collision = CollisionSystem::Instance();
    combat = CombatSystem::Instance();
  }
  void TearDown() override {
    Journal().clear();
    HeadlessWorld::TearDown();
  }
  // A wall one unit up the road in lane x: the first frame's sweep reaches it.
  TestTarget* Wall(float x, const std::string& label, float z = 1.f) {
    eng::GameObject* go = eng::GameObject::Create(label);
    go->transform()->SetPosition({x, 0.f, z});
    TestTarget* t = go->AddComponent<TestTarget>();
    t->label = label;
    collision->AddTarget(t, t->transform());
    return t;
  }
  struct Unit {
    eng::GameObject* go = nullptr;
    TestMover* mover = nullptr;
    TestAttacker* attacker = nullptr;
    TestJumper* jumper = nullptr;
    CapabilityPack pack;
  };
  // One unit per lane, moving up the road at 60 units a second: one unit a frame.
  template <typename Attacker = TestAttacker>
  Unit MakeUnit(float x, const std::string& label, bool attacks = true) {
    Unit u;
    u.go = eng::GameObject::Create(label);
    u.go->transform()->SetPosition({x, 0.f, 0.f});
    u.mover = u.go->AddComponent<TestMover>();
    u.mover->label = label;
    u.mover->speed = 60.f;
    u.pack.Mover.Reset(u.mover);
    if (attacks) {
      u.attacker = u.go->AddComponent<Attacker>();
      u.attacker->label = label;
      u.pack.Attacker.Reset(u.attacker);
    }
    return u;
  }
  void Launch(const Unit& u) { CombatSystem::Register(u.go->transform(), u.pack, u.pack.Flags()); }
  void Frame() {
    Step();
    combat->ManualUpdate();
  }
  CollisionSystem* collision = nullptr;
  CombatSystem* combat = nullptr;
};

TEST_F(CombatSystemTest, DispatchRunsInActorOrderAndRemovesFromTheEnd) {
  Unit jumper = MakeUnit(0, "j");
  jumper.jumper = jumper.go->AddComponent<TestJumper>();
  jumper.jumper->label = "j";
  jumper.jumper->mask = EntityTypeBit(EntityType::Enemy);
  jumper.pack.Jumper.Reset(jumper.jumper);
  Unit crowd = MakeUnit(10, "c");
  crowd.attacker->category = EntityType::Character;
  Unit hero = MakeUnit<TestHeroAttacker>(20, "h");
  Unit runner = MakeUnit(25, "m", false);
  runner.mover->maxDistance = 0.5f;  // done within the first frame
  Unit idle = MakeUnit(30, "i");
  Unit wheel = MakeUnit(40, "w");
  Wall(0, "wall0");
  Wall(10, "wall1");
  Wall(20, "wall2");
  Wall(40, "wall5");
  for (const Unit* u : {&jumper, &crowd, &hero, &runner, &idle, &wheel}) Launch(*u);
  ASSERT_EQ(combat->ActorCount(), 6);

  Frame();
  EXPECT_EQ(Journal(), (std::vector<std::string>{
                           "j.OnJumpSucceed(wall0)",
                           "c.OnAttackSucceed(wall1)",  // a crowd unit leaves the target's reaction to itself
                           "h.OnAttackSucceed(wall2)",
                           "h.OnUseSkillSucceed(wall2, z 1, dir z 1)",  // and no OnHit
                           "m.OnMovementFinished",
                           "w.OnAttackSucceed(wall5)",
                           "wall5.OnHit(w)",
                       }));
  // The finished runner stands exactly where its movement ends.
  EXPECT_FLOAT_EQ(runner.go->transform()->position().z, 60.f * (0.5f / 60.f));
  // Four dead, taken from the end: the idle actor moved forward into the freed slots.
  ASSERT_EQ(combat->ActorCount(), 2);
  EXPECT_EQ(combat->ActorTransform(0), jumper.go->transform());
  EXPECT_EQ(combat->ActorTransform(1), idle.go->transform());

  // The jumper still finds the wall nearest and jumps again; the idle one flies on.
  Journal().clear();
  Frame();
  EXPECT_EQ(Journal(), (std::vector<std::string>{"j.OnJumpSucceed(wall0)"}));
  EXPECT_NEAR(idle.go->transform()->position().z, 2.f, 1e-4f);
}

TEST_F(CombatSystemTest, InactiveOrVanishedTargetsAreSkippedForTheFrame) {
  TestTarget* closed = Wall(0, "closed");
  closed->active = false;
  TestTarget* gone = Wall(10, "gone");
  Unit a = MakeUnit(0, "a");
  Unit b = MakeUnit(10, "b");
  Launch(a);
  Launch(b);
  Step();
  collision->ManualUpdate();
  eng::GameObject::DestroyImmediate(gone->gameObject());
  combat->ManualUpdate();
  EXPECT_TRUE(Journal().empty());
  EXPECT_EQ(combat->ActorCount(), 2);
  closed->active = true;
  Frame();
  EXPECT_EQ(Journal(), (std::vector<std::string>{"a.OnAttackSucceed(closed)", "closed.OnHit(a)"}));
  EXPECT_EQ(combat->ActorCount(), 1);
}

TEST_F(CombatSystemTest, ActorWithoutMoveIsDoneAtOnceWithoutAHitTest) {
  Wall(0, "wall", 0.f);
  Unit u = MakeUnit(0, "still");
  u.pack.Mover.Reset();
  Launch(u);
  EXPECT_FLOAT_EQ(combat->ActorData(0).Duration, 0.f);
  Frame();
  EXPECT_TRUE(Journal().empty());
  EXPECT_EQ(combat->ActorCount(), 0);
}

TEST_F(CombatSystemTest, RecordsOfDespawnedDestroyedOrReSpawnedUnitsNeitherMoveNorHit) {
  Wall(0, "wall0", 5.f);
  Wall(10, "wall1", 5.f);
  Unit despawned = MakeUnit(0, "d");
  Unit destroyed = MakeUnit(10, "x");
  Unit reused = MakeUnit(20, "r");
  Launch(despawned);
  Launch(destroyed);
  Launch(reused);
  Frame();
  Frame();
  ASSERT_EQ(combat->ActorCount(), 3);
  // The run ends: one unit goes back to its pool, one is destroyed with a pool clear, and one
  // is taken again from its pool and launched again from elsewhere.
  despawned.go->SetActive(false);
  despawned.go->transform()->SetPosition({0, 0, -50});
  eng::GameObject::DestroyImmediate(destroyed.go);
  reused.go->SetActive(false);
  reused.go->transform()->SetPosition({100, 0, 0});
  reused.go->BumpSpawnGeneration();
  reused.go->SetActive(true);
  Launch(reused);
  ASSERT_EQ(combat->ActorCount(), 4);
  for (int f = 0; f < 4; ++f) Frame();
  EXPECT_TRUE(Journal().empty());
  EXPECT_EQ(combat->ActorCount(), 1);
  EXPECT_EQ(despawned.go->transform()->position(), eng::Vector3(0, 0, -50));
  const eng::Vector3 p = reused.go->transform()->position();
  EXPECT_FLOAT_EQ(p.x, 100.f);
  EXPECT_NEAR(p.z, 4.f, 1e-4f);
}

TEST_F(CombatSystemTest, NothingHappensWithoutActorsAndStaysCheapWithoutTargets) {
  combat->ManualUpdate();
  Unit u = MakeUnit(0, "u");
  Launch(u);
  for (int f = 0; f < 25; ++f) Frame();  // 20 units at one a frame, then done
  EXPECT_EQ(Journal(), (std::vector<std::string>{"u.OnMovementFinished"}));
  EXPECT_EQ(combat->ActorCount(), 0);
  EXPECT_NEAR(u.go->transform()->position().z, 20.f, 1e-3f);
}

}  // namespace
