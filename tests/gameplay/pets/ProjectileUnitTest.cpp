// Pet shots against the real collision system: the ground-plane sweep with its pull-back on
// the first step, the nearest of several hits, an ignored target, the end of a flight without
// a hit and the effects it leaves behind.
#include "gameplay/pets/ProjectileUnit.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "framework/core/PoolExtensions.h"
#include "gameplay/CrowdWorld.h"
#include "gameplay/collision/CollisionSystem.h"
#include "gameplay/components/AttackComponent.h"
#include "gameplay/components/HitComponent.h"
#include "support/VectorExpect.h"

namespace {

using Lines = std::vector<std::string>;

class ProjectileUnitTest : public crowd_test::CrowdWorld {
 protected:
  void SetUp() override {
    CrowdWorld::SetUp();
    hitFx = eng::GameObject::Create("HitFx");
    hitFx->SetActive(false);
    flashFx = eng::GameObject::Create("FlashFx");
    flashFx->SetActive(false);
    eng::GameObject* go = eng::GameObject::Create("Shot");
    go->SetActive(false);
    shotTemplate = go->AddComponent<ProjectileUnit>();
    shotTemplate->EntityType = EntityType::Pet;
    AttackComponent* attack = go->AddComponent<AttackComponent>();
    attack->poolEntity = shotTemplate;
    attack->size = {0.5f, 1.f};
    attack->targetMask = EntityTypeBit(EntityType::Enemy) | EntityTypeBit(EntityType::Obstacle);
    shotTemplate->AttackComponent = attack;
    shotTemplate->hit = hitFx;
    shotTemplate->flash = flashFx;
    shotTemplate->effectFallbackLifetime = 1.f;
  }
  HitComponent* Target(EntityType type, eng::Vector3 at, const std::string& label) {
    return CrowdWorld::Target(type, at, label, {1.f, 2.f, 1.f}, true);
  }
  ProjectileUnit* Fire(eng::Vector3 from, eng::Vector3 to, IHitable* ignored = nullptr) {
    ProjectileUnit* shot = Pools::PoolExtensions::Spawn(shotTemplate.Get(), from);
    shot->FireToDestination(25, from, to, 40.f, ignored);
    shot->OnHitCustomCallback = [](IHitable* t, eng::Vector3) {
      crowd_test::Journal().push_back("callback " + t->Transform()->gameObject()->name());
    };
    return shot;
  }
  int Live(const std::string& name) const {
    int n = 0;
    eng::World::Current().ForEachObject(
        [&](eng::GameObject* go) {
          n += go->name() == name;
          return true;
        },
        false);
    return n;
  }

  // Where the newest hit effect stands.
  eng::Vector3 LastHitEffect() const {
    eng::Vector3 at(-1.f);
    int newest = -1;
    eng::World::Current().ForEachObject(
        [&](eng::GameObject* go) {
          if (go->name() == "HitFx(Clone)" && go->GetInstanceID() > newest) {
            newest = go->GetInstanceID();
            at = go->transform()->position();
          }
          return true;
        },
        false);
    return at;
  }

  eng::Ref<eng::GameObject> hitFx;
  eng::Ref<eng::GameObject> flashFx;
  eng::Ref<ProjectileUnit> shotTemplate;
};

TEST_F(ProjectileUnitTest, AShotFromTheMuzzleCatchesATargetRightAheadOnItsFirstFrame) {
  // The muzzle stands high above the road and 1.5 past the target: the first step's own
  // segment starts beyond its reach, and only the pull-back and the ground-plane sweep catch it.
  Target(EntityType::Enemy, {0.f, 0.f, 0.f}, "enemy");
  ProjectileUnit* shot = Fire({0.f, 8.f, 1.5f}, {0.f, 8.f, 31.5f});
  Step();
  EXPECT_EQ(crowd_test::Journal(), (Lines{"enemy hit for 25", "callback enemy"}));
  EXPECT_FALSE(shot->isFlying);
  EXPECT_FALSE(shot->gameObject()->activeSelf());
  EXPECT_EQ(Live("HitFx(Clone)"), 1);
}

TEST_F(ProjectileUnitTest, OfSeveralTargetsOnItsPathTheShotStrikesTheNearestOnlyUnlessItIsIgnored) {
  struct Case {
    const char* why;
    bool ignoreNear;
    Lines hits;
  };
  for (const Case& c : {Case{"nearest", false, {"near hit for 25", "callback near"}},
                        Case{"near ignored", true, {"far hit for 25", "callback far"}}}) {
    SCOPED_TRACE(c.why);
    CollisionSystem::UnregisterAll();
    crowd_test::Journal().clear();
    // Both within reach of the same step; the far one listed first.
    Target(EntityType::Obstacle, {0.f, 0.f, 6.3f}, "far");
    HitComponent* nearTarget = Target(EntityType::Obstacle, {0.f, 0.f, 6.f}, "near");
    Target(EntityType::Wheel, {0.f, 0.f, 5.f}, "wheel");  // not in the shot's mask
    Fire({0.f, 1.f, 4.f}, {0.f, 1.f, 30.f}, c.ignoreNear ? nearTarget : nullptr);
    Step(8);
    EXPECT_EQ(crowd_test::Journal(), c.hits);
  }
}

TEST_F(ProjectileUnitTest, AShotThatMeetsNothingEndsAtItsEndPointWithTheHitEffectOnlyWhenAsked) {
  for (bool effectWhenReached : {true, false}) {
    SCOPED_TRACE(effectWhenReached);
    ProjectileUnit* shot = Fire({3.f, 1.f, 0.f}, {3.f, 1.f, 10.f});
    shot->isHitEffectWhenReached = effectWhenReached;
    const int before = Live("HitFx(Clone)");
    Step(14);  // 40 units a second: 9.33 after 14 frames
    EXPECT_TRUE(shot->isFlying);
    Step(2);
    EXPECT_FALSE(shot->isFlying);
    EXPECT_FLOAT_EQ(shot->travelled, 10.f);
    EXPECT_EQ(Live("HitFx(Clone)") - before, effectWhenReached ? 1 : 0);
    if (effectWhenReached) testing_support::ExpectNear(LastHitEffect(), eng::Vector3(3.f, 1.f, 10.f));
    EXPECT_TRUE(crowd_test::Journal().empty());
  }
  // Effects without a particle system still go after the fallback lifetime.
  Step(61);
  EXPECT_EQ(Live("HitFx(Clone)"), 0);
  EXPECT_EQ(Live("FlashFx(Clone)"), 0);
}

TEST_F(ProjectileUnitTest, StartAndEndTogetherFlyAlongTheRoadAndStopFastReturnsTheShot) {
  ProjectileUnit* shot = Fire({1.f, 1.f, 1.f}, {1.f, 1.f, 1.0005f});
  testing_support::ExpectNear(shot->direction, eng::Vector3(0.f, 0.f, 1.f), 0.f);
  Step();
  EXPECT_FALSE(shot->isFlying);
  EXPECT_FLOAT_EQ(shot->travelled, shot->flightDistance);
  testing_support::ExpectNear(LastHitEffect(), eng::Vector3(1.f, 1.f, 1.0005f));

  ProjectileUnit* second = Fire({0.f, 1.f, 0.f}, {0.f, 1.f, 100.f});
  Step();
  second->StopFast();
  EXPECT_FALSE(second->isFlying);
  EXPECT_FALSE(second->gameObject()->activeSelf());
  EXPECT_EQ(Pools::PoolSystem::GetCount(shotTemplate.Get()), 0);
}

}  // namespace
