// The two challenge entity systems, run through one set of cases: who turns towards the
// player and who walks straight down the road, who is dropped behind the player, the swap-back
// that keeps records with their entities, and the completion event raised once, in the frame
// the last entity goes, but not when the last one is unregistered.
#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/math/QuaternionMath.h"
#include "gameplay/enemies/TowerAttackEntitySystem.h"
#include "gameplay/enemies/WaveDefenseEntitySystem.h"
#include "support/HeadlessWorld.h"

namespace {

template <typename System>
class ChallengeEntitySystemTest : public testing_support::HeadlessWorld {
 protected:
  void SetUp() override {
    HeadlessWorld::SetUp();
    Step();  // a frame, so the systems move by a known delta
    system = System::Instance();
    player = eng::GameObject::Create("Player");
    system->PlayerTransform = player->transform();
    completions = 0;
    System::Completed().Subscribe([this] { ++completions; });
  }
  void TearDown() override {
    System::Completed().Reset();
    HeadlessWorld::TearDown();
  }
  eng::GameObject* Entity(eng::Vector3 at, bool attractive) {
    eng::GameObject* go = eng::GameObject::Create("Walker");
    go->transform()->SetPosition(at);
    System::Register(go, attractive);
    return go;
  }
  System* system = nullptr;
  eng::GameObject* player = nullptr;
  int completions = 0;
};

using Systems = ::testing::Types<WaveDefenseEntitySystem, TowerAttackEntitySystem>;
TYPED_TEST_SUITE(ChallengeEntitySystemTest, Systems);

TYPED_TEST(ChallengeEntitySystemTest, OnlyAnAttractiveEntityWithinReachTurnsAndWalksAtThePlayer) {
  struct Case {
    float distance;
    bool attractive;
    bool goesForPlayer;
  };
  const Case cases[] = {{9.9f, true, true}, {10.f, true, false}, {5.f, false, false}, {0.f, true, true}};
  const float dt = eng::Time::deltaTime();
  ASSERT_GT(dt, 0.f);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.distance);
    // Side by side with the player, so walking at it and walking down the road differ.
    eng::GameObject* e = this->Entity({c.distance, 0.f, 0.f}, c.attractive);
    this->system->ManualUpdate();
    const eng::Vector3 p = e->transform()->position();
    const eng::Quaternion q = e->transform()->rotation();
    if (c.goesForPlayer) {
      EXPECT_NEAR(p.x, c.distance > 0.f ? c.distance - 8.f * dt : 0.f, 1e-4f);
      EXPECT_NEAR(p.z, 0.f, 1e-5f);
      if (c.distance > 0.f) {
        const eng::Quaternion turned =
            eng::Quat::Slerp(eng::kIdentityRotation, eng::Quat::LookRotation({-1.f, 0.f, 0.f}), 5.f * dt);
        EXPECT_NEAR(eng::Quat::Angle(q, turned), 0.f, 0.05f);
        EXPECT_GT(eng::Quat::Angle(q, eng::kIdentityRotation), 1.f);
      }
    } else {
      EXPECT_FLOAT_EQ(p.x, c.distance);
      EXPECT_NEAR(p.z, -8.f * dt, 1e-5f);
      EXPECT_NEAR(eng::Quat::Angle(q, eng::kIdentityRotation), 0.f, 1e-3f);
    }
    TypeParam::UnregisterAll();
  }
}

TYPED_TEST(ChallengeEntitySystemTest, EntitiesMoreThanTwoUnitsBehindThePlayerOrInactiveAreDroppedNotDespawned) {
  this->player->transform()->SetPosition({0.f, 0.f, 50.f});
  this->system->_moveSpeed = 0.f;  // they stand where they are put
  eng::GameObject* atTheLine = this->Entity({0.f, 0.f, 48.f}, false);
  eng::GameObject* past = this->Entity({1.f, 0.f, 47.99f}, false);
  eng::GameObject* hidden = this->Entity({2.f, 0.f, 70.f}, false);
  eng::GameObject* destroyed = this->Entity({3.f, 0.f, 70.f}, true);
  hidden->SetActive(false);
  eng::Object::DestroyImmediate(destroyed);
  this->system->ManualUpdate();
  ASSERT_EQ(this->system->Count(), 1);
  EXPECT_EQ(this->system->EntityAt(0), atTheLine);
  EXPECT_TRUE(past->activeSelf());  // only forgotten
  EXPECT_FALSE(hidden->activeSelf());
  EXPECT_EQ(this->completions, 0);

  // The last one walks past: the event comes in that frame and never again for an empty list.
  this->player->transform()->SetPosition({0.f, 0.f, 60.f});
  this->system->ManualUpdate();
  EXPECT_EQ(this->system->Count(), 0);
  EXPECT_EQ(this->completions, 1);
  this->system->ManualUpdate();
  EXPECT_EQ(this->completions, 1);
  // A new wave that all goes raises it again.
  this->Entity({0.f, 0.f, 10.f}, false);
  this->system->ManualUpdate();
  EXPECT_EQ(this->completions, 2);
}

TYPED_TEST(ChallengeEntitySystemTest, UnregisterSwapsTheLastEntityInWithItsRecordAndTheLastOneRaisesNothing) {
  this->system->_moveSpeed = 1.f;
  eng::GameObject* a = this->Entity({0.f, 0.f, 30.f}, false);
  this->system->_moveSpeed = 2.f;
  eng::GameObject* b = this->Entity({0.f, 0.f, 31.f}, false);
  this->system->_moveSpeed = 3.f;
  eng::GameObject* c = this->Entity({0.f, 0.f, 32.f}, true);
  TypeParam::Unregister(a);
  TypeParam::Unregister(a);  // not listed any more
  TypeParam::Unregister(nullptr);
  ASSERT_EQ(this->system->Count(), 2);
  EXPECT_EQ(this->system->EntityAt(0), c);
  EXPECT_FLOAT_EQ(this->system->DataAt(0).MoveSpeed, 3.f);
  EXPECT_TRUE(this->system->DataAt(0).IsAttractive);
  EXPECT_EQ(this->system->EntityAt(1), b);
  // The moved record still moves its own entity.
  const float dt = eng::Time::deltaTime();
  this->system->ManualUpdate();
  EXPECT_NEAR(c->transform()->position().z, 32.f - 3.f * dt, 1e-4f);
  EXPECT_NEAR(b->transform()->position().z, 31.f - 2.f * dt, 1e-4f);
  EXPECT_FLOAT_EQ(a->transform()->position().z, 30.f);

  // As a boss does when it reaches the wheel: the list empties without the event.
  TypeParam::Unregister(b);
  TypeParam::Unregister(c);
  this->system->ManualUpdate();
  EXPECT_EQ(this->system->Count(), 0);
  EXPECT_EQ(this->completions, 0);
}

TYPED_TEST(ChallengeEntitySystemTest, UnregisterAllDropsEveryEntityAndSubscriber) {
  this->Entity({0.f, 0.f, 20.f}, false);
  this->Entity({0.f, 0.f, 21.f}, true);
  TypeParam::Completed().Subscribe([] {});
  TypeParam::UnregisterAll();
  EXPECT_EQ(this->system->Count(), 0);
  EXPECT_EQ(TypeParam::Completed().SubscriberCount(), 0u);
  int fresh = 0;
  TypeParam::Completed().Subscribe([&fresh] { ++fresh; });
  EXPECT_EQ(TypeParam::Completed().SubscriberCount(), 1u);
  this->system->_moveSpeed = 0.f;
  eng::GameObject* e = this->Entity({0.f, 0.f, -5.f}, false);
  this->system->ManualUpdate();
  EXPECT_EQ(fresh, 1);
  EXPECT_EQ(this->completions, 0);
  EXPECT_TRUE(e->activeSelf());
}

TYPED_TEST(ChallengeEntitySystemTest, WithoutAnInstanceTheStaticCallsDoNothing) {
  eng::Object::DestroyImmediate(this->system->gameObject());
  eng::GameObject* go = eng::GameObject::Create("Walker");
  TypeParam::Register(go, true);
  TypeParam::Unregister(go);
  TypeParam::UnregisterAll();
  EXPECT_EQ(TypeParam::Live(), nullptr);  // none was made on the way
}

}  // namespace
