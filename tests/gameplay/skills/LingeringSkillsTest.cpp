// The skills that keep working on a target: poison's ticks and replacement, the tornado's
// wait, fan of projectiles and restarted duration, the chainsaw's impact and bleed; records
// of a target that left play and came back in a new life; the end of everything when the
// level is cleared or the system is destroyed.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "gameplay/components/AttackComponent.h"
#include "gameplay/skills/ChainsawChopSkill.h"
#include "gameplay/skills/DeadlyTornadoSkill.h"
#include "gameplay/skills/PoisonNovaSkill.h"
#include "gameplay/skills/SkillWorld.h"
#include "gameplay/skills/TripleSlashSkill.h"

namespace {

using skill_test::Hits;
using skill_test::SkillTarget;
using Labels = std::vector<std::string>;

class LingeringSkillsTest : public skill_test::SkillWorld {
 protected:
  std::shared_ptr<PoisonNovaSkill> Poison() {
    auto skill = Give<PoisonNovaSkill>();
    skill->NovaActiveVfxPrefab = EffectTemplate("Nova");
    return skill;
  }
  std::shared_ptr<ChainsawChopSkill> Chainsaw() {
    auto skill = Give<ChainsawChopSkill>();
    skill->ImpactVfxPrefab = EffectTemplate("Impact");
    skill->BleedVfxPrefab = EffectTemplate("Bleed");
    return skill;
  }
};

TEST_F(LingeringSkillsTest, PoisonHitsThenTicksFourTimesOverItsDuration) {
  SkillTarget* t = Target("T", 0, 5);
  t->collider.Size = {3.f, 1.f, 0.f};
  auto skill = Poison();
  Cast(t);
  Step(200);
  EXPECT_EQ(Who(), (Labels{"T", "T", "T", "T", "T"}));
  EXPECT_EQ(RelativeFrames(), (std::vector<long>{0, 30, 60, 90, 120}));
  EXPECT_EQ(Hits().back().damage, 10);
  VisualEffect* fx = system->PoisonEffectOf(t);
  ASSERT_NE(fx, nullptr);
  EXPECT_FLOAT_EQ(fx->transform()->localScale().x, 1.5f);  // half the collider's width
  EXPECT_EQ(system->PoisonRecordCount(), 1);  // kept until the next nova or the level's end
}

TEST_F(LingeringSkillsTest, SecondNovaStopsTheFirstEffectAndRestartsTheTicks) {
  SkillTarget* t = Target("T", 0, 5);
  Poison();
  Cast(t);
  Step(45);  // one tick in
  VisualEffect* first = system->PoisonEffectOf(t);
  Cast(t);
  VisualEffect* second = system->PoisonEffectOf(t);
  ASSERT_NE(second, nullptr);
  EXPECT_NE(first, second);
  Step(200);
  // First nova, its tick at 30, second nova at 45, its ticks 30 frames apart.
  EXPECT_EQ(RelativeFrames(), (std::vector<long>{0, 30, 45, 75, 105, 135, 165}));
  EXPECT_FALSE(first->gameObject()->activeSelf());  // stopped, back in its pool after 1 s
  EXPECT_EQ(system->PoisonRecordCount(), 1);
}

TEST_F(LingeringSkillsTest, PoisonOnANewEraGateDoesNothing) {
  Poison();
  Cast(Target("Gate", 0, 5, true, EntityType::GateNewEra));
  Step(60);
  EXPECT_TRUE(Hits().empty());
  EXPECT_EQ(system->PoisonRecordCount(), 0);
}

// The fault this guards: records keyed by the target object carried a poison, a bleed or a
// tornado over to whatever took the target's place. By handle and spawn, a target that comes
// back from its pool is a new target: the old routines stop at their next step.
TEST_F(LingeringSkillsTest, TargetDespawnedAndReusedStartsClean) {
  SkillTarget* tmpl = TargetTemplate("Pooled");
  SkillTarget* t = Pools::PoolExtensions::Spawn(tmpl, eng::Vector3(0, 0, 5));
  t->label = "first life";
  Poison();
  Cast(t);
  auto saw = std::make_shared<ChainsawChopSkill>();
  hero->skill = saw;
  Cast(t);
  EXPECT_EQ(system->PoisonRecordCount(), 1);
  EXPECT_EQ(system->BleedRecordCount(), 1);
  Step(10);
  Pools::PoolExtensions::Despawn(t);
  SkillTarget* again = Pools::PoolExtensions::Spawn(tmpl, eng::Vector3(0, 0, 5));
  ASSERT_EQ(again, t);
  again->label = "second life";
  EXPECT_EQ(system->PoisonEffectOf(again), nullptr);
  EXPECT_EQ(system->BleedEffectOf(again), nullptr);
  Step(400);
  EXPECT_EQ(Who(), (Labels{"first life"}));  // the nova's own hit; no tick, no bleed after

  Hits().clear();
  Poison();
  Cast(again);
  Step(200);
  EXPECT_EQ(Hits().size(), 5u);
}

TEST_F(LingeringSkillsTest, TornadoWaitsThenMarksTheTargetAndRestartsItsDuration) {
  VisualEffect* vortex = EffectTemplate("Vortex");
  VisualEffect* wall = EffectTemplate("WindWall");
  auto skill = Give<DeadlyTornadoSkill>();
  skill->VortexPrefab = vortex;
  skill->WindWallPrefab = wall;
  skill->Duration = 1.f;
  SkillTarget* t = Target("T", 0, 5);
  Cast(t);
  Step(23);
  EXPECT_EQ(Out(vortex), 0);
  Step(2);  // 0.4 s
  EXPECT_EQ(Out(vortex), 1);
  EXPECT_EQ(Out(wall), 1);
  Step(30);
  Cast(t);  // lands 0.4 s later, half a second before the first would end
  Step(60);
  EXPECT_EQ(Out(vortex), 1);  // kept, not doubled
  EXPECT_EQ(Out(wall), 1);
  EXPECT_EQ(system->TornadoRecordCount(), 1);
  Step(25);  // a second after the second application: stopped, back after half a second
  EXPECT_EQ(system->TornadoRecordCount(), 0);
  Step(40);
  EXPECT_EQ(Out(vortex), 0);
  EXPECT_EQ(Out(wall), 0);
  EXPECT_TRUE(Hits().empty());  // the tornado itself strikes through its projectiles only
}

TEST_F(LingeringSkillsTest, TornadoFansThreeShotsAlongTheRoadAndMarksWhatTheyHit) {
  eng::GameObject* go = eng::GameObject::Create("Shot");
  go->SetActive(false);
  ProjectileUnit* shot = go->AddComponent<ProjectileUnit>();
  AttackComponent* attack = go->AddComponent<AttackComponent>();
  attack->size = {0.5f, 1.f};
  attack->targetMask = EntityTypeBit(EntityType::Enemy);
  shot->AttackComponent = attack;
  VisualEffect* vortex = EffectTemplate("Vortex");
  VisualEffect* wall = EffectTemplate("WindWall");
  auto skill = Give<DeadlyTornadoSkill>();
  skill->ProjectilePrefab = shot;
  skill->VortexPrefab = vortex;
  skill->WindWallPrefab = wall;
  skill->ProjectileMaxRange = 10.f;
  skill->ProjectileSpeed = 30.f;
  SkillTarget* main = Target("Main", 0, 3);
  SkillTarget* side = Target("Side", 3.5f, 6.06f);  // on the +30 degree ray, 7 out
  // The hero flies sideways: the fan still opens about the road's forward.
  Cast(main, {0.f, 0.f, 0.f}, glm::normalize(eng::Vector3(1.f, 0.f, 1.f)));
  Step(25);
  EXPECT_EQ(Out(shot), 3);
  std::vector<long> yaws;
  eng::World::Current().ForEachObject(
      [&](eng::GameObject* o) {
        if (ProjectileUnit* p = o->GetComponent<ProjectileUnit>(); p != nullptr && p != shot && p->isFlying)
          yaws.push_back(std::lround(glm::degrees(std::atan2(p->direction.x, p->direction.z))));
        return true;
      },
      false);
  std::sort(yaws.begin(), yaws.end());
  EXPECT_EQ(yaws, (std::vector<long>{-30, 0, 30}));
  Step(60);
  EXPECT_NE(system->VortexOf(side), nullptr);
  EXPECT_EQ(system->WindWallOf(side), nullptr);  // a side target gets no wind wall
  EXPECT_NE(system->WindWallOf(main), nullptr);
}

TEST_F(LingeringSkillsTest, ChainsawImpactAfterAWaitThenFiveBleedTicks) {
  hero->damage = 15;  // 0.3 x 15 = 4.5 bleeds 4
  auto skill = Chainsaw();
  SkillTarget* t = Target("T", 2, 5);
  t->collider = {ShapeType::Box, {1.f, 2.f, 0.5f}, 1.f, 0u};
  Cast(t);
  Step(23);
  EXPECT_EQ(Out(skill->ImpactVfxPrefab.Get()), 0);
  Step(2);
  ASSERT_EQ(Out(skill->ImpactVfxPrefab.Get()), 1);
  Step(400);
  ASSERT_EQ(Hits().size(), 5u);
  EXPECT_EQ(RelativeFrames(), (std::vector<long>{0, 60, 120, 180, 240}));
  for (const auto& h : Hits()) EXPECT_EQ(h.damage, 4);
  EXPECT_EQ(Out(skill->BleedVfxPrefab.Get()), 1);
}

TEST_F(LingeringSkillsTest, ChainsawLeavesIgnoredCategoriesUnbledAndRestartsABleed) {
  auto skill = Chainsaw();
  skill->IgnoreBleedEntityTypes = {EntityType::ResourceTower};
  Cast(Target("Tower", 0, 5, true, EntityType::ResourceTower));
  Step(400);
  EXPECT_TRUE(Hits().empty());
  EXPECT_EQ(system->BleedRecordCount(), 0);

  SkillTarget* t = Target("T", 0, 6);
  Cast(t);
  Step(150);  // two ticks
  Cast(t);    // cancels the first bleed, keeps its effect, ticks again from now
  Step(400);
  EXPECT_EQ(RelativeFrames(), (std::vector<long>{0, 60, 150, 210, 270, 330, 390}));
  EXPECT_EQ(Out(skill->BleedVfxPrefab.Get()), 1);
}

TEST_F(LingeringSkillsTest, LevelClearEndsEveryRoutineAndDropsTheRecords) {
  SkillTarget* a = Target("A", 0, 5);
  SkillTarget* b = Target("B", 0, 6);
  Poison();
  Cast(a);
  Chainsaw();
  Cast(b);
  auto slash = Give<TripleSlashSkill>();
  Cast(b);
  const std::size_t before = Hits().size();
  Pools::PoolSystem::ClearAllPools();
  EXPECT_EQ(system->PoisonRecordCount(), 0);
  EXPECT_EQ(system->BleedRecordCount(), 0);
  Step(400);
  EXPECT_EQ(Hits().size(), before);
  // The next level casts as before.
  Cast(Target("C", 0, 7));
  Step(60);
  EXPECT_EQ(Hits().size(), before + 3);
}

TEST_F(LingeringSkillsTest, DestroyingTheSystemEndsEveryRoutineSilently) {
  SkillTarget* t = Target("T", 0, 5);
  Poison();
  Cast(t);
  Chainsaw();
  Cast(t);
  Give<TripleSlashSkill>();
  Cast(t);
  const std::size_t before = Hits().size();
  eng::Object::Destroy(system->gameObject());
  Step(400);
  EXPECT_EQ(Hits().size(), before);
  EXPECT_EQ(HeroSkillSystem::Existing(), nullptr);
}

}  // namespace
