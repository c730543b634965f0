/*
 * Checks which enemies a targeting component keeps: living ones, within range and with nothing on
 * an occluding layer in between. The fixture builds a shooter, its muzzle as the origin and a wall
 * on the z axis. A test then adds enemies, calls Step to run a frame and compares the names left,
 * or calls the predicates directly with a context of its own.
 */
#include "framework/kits/Targeting.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "support/HeadlessWorld.h"

namespace {

namespace C = PELDA_RS::Scripts::DesignPatterns::Combinator;
constexpr int kOccluderLayer = 8;

class TargetingTest : public testing_support::HeadlessWorld {
 protected:
  C::Enemy* AddEnemy(const char* name, eng::Vector3 at, int hp = 10) {
    eng::GameObject* go = eng::GameObject::Create(name);
    go->transform()->SetPosition(at);
    C::Enemy* e = go->AddComponent<C::Enemy>();
    e->hp = hp;
    // The entry stays in the list after its enemy is destroyed, so the component has to pass over
    // it. Targets come out in the order added here.
    targeting_->enemies.emplace_back(e);
    return e;
  }
  std::vector<std::string> Targets() const {
    std::vector<std::string> names;
    for (const auto& t : targeting_->Targets()) names.push_back(t->gameObject()->name());
    return names;
  }
  void SetUp() override {
    HeadlessWorld::SetUp();
    eng::GameObject* shooter = eng::GameObject::Create("Shooter");
    eng::GameObject* muzzle = eng::GameObject::Create("Muzzle", shooter->transform());
    targeting_ = shooter->AddComponent<C::Targeting>();
    targeting_->origin = muzzle->transform();
    targeting_->occluders = 1 << kOccluderLayer;
    wall_ = eng::GameObject::Create("Wall");
    wall_->layer = kOccluderLayer;
    wall_->transform()->SetPosition({0, 0, 5});
    wall_->AddComponent<eng::BoxCollider>()->size = {4, 4, 0.5f};
  }
  C::Targeting* targeting_ = nullptr;
  eng::GameObject* wall_ = nullptr;
};

TEST_F(TargetingTest, FiltersByRangeLifeAndLineOfSightEachFrame) {
  AddEnemy("BehindWall", {0, 0, 10});
  AddEnemy("Clear", {3, 0, 3});
  AddEnemy("Dead", {3, 0, 2}, 0);
  AddEnemy("AtRange", {12, 0, 0});  // exactly at the range counts
  // 12² + 1² = 145 is just over the squared range of 144, which AtRange meets exactly.
  AddEnemy("TooFar", {12, 0, 1});
  auto* gone = AddEnemy("Gone", {1, 0, 1});
  eng::Object::DestroyImmediate(gone->gameObject());
  Step();
  EXPECT_EQ(Targets(), (std::vector<std::string>{"Clear", "AtRange"}));

  // A collider on a layer the occluder mask leaves out does not block the view.
  wall_->layer = 0;
  Step();
  EXPECT_EQ(Targets(), (std::vector<std::string>{"BehindWall", "Clear", "AtRange"}));

  // The context follows the origin: moved aside, the far enemy comes into range.
  targeting_->origin->SetPosition({6, 0, 2});
  Step();
  // Squared distances from (6, 0, 2) are 100, 10, 40 and 37, all below 144.
  EXPECT_EQ(Targets(), (std::vector<std::string>{"BehindWall", "Clear", "AtRange", "TooFar"}));

  targeting_->origin = nullptr;
  Step();
  // Without an origin the list is emptied, not kept from the frame before.
  EXPECT_TRUE(Targets().empty());
}

TEST_F(TargetingTest, LineOfSightIsBlockedOnlyBetweenOriginAndEnemy) {
  auto* near = AddEnemy("Near", {0, 0, 4});  // in front of the wall
  const C::TargetCtx ctx{{0, 0, 0}, 144.f, 1 << kOccluderLayer};
  EXPECT_TRUE(C::LineOfSight{}.Evaluate(*near, ctx));
  near->transform()->SetPosition({0, 0, 6});
  EXPECT_FALSE(C::LineOfSight{}.Evaluate(*near, ctx));
  EXPECT_TRUE(C::LineOfSight{}.Evaluate(*near, C::TargetCtx{{0, 0, 0}, 144.f, 0}));
  // The second context value is the range squared: at distance 6, 36 still counts and 35.9 does
  // not.
  EXPECT_TRUE(C::InRange{}.Evaluate(*near, C::TargetCtx{{0, 0, 0}, 36.f, 0}));
  EXPECT_FALSE(C::InRange{}.Evaluate(*near, C::TargetCtx{{0, 0, 0}, 35.9f, 0}));
}

}  // namespace
