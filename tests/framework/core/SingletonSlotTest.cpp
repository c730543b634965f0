#include "framework/core/SingletonSlot.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/core/GameObject.h"
#include "support/HeadlessWorld.h"

namespace {

// Registers nothing itself: only the search can find it.
class Lookup : public eng::Component {
 public:
  bool WantsUpdate() const override { return false; }
};

class SingletonSlotTest : public testing_support::HeadlessWorld {};

TEST_F(SingletonSlotTest, AMissIsRememberedOnlyUntilTheObjectsChange) {
  SingletonSlot<Lookup> slot;
  EXPECT_EQ(slot.Find(), nullptr);

  // Added: found at once (before its Awake, inside a build).
  eng::Ref<eng::GameObject> holder;
  {
    eng::BuildScope build;
    holder = eng::GameObject::Create("Holder");
    Lookup* added = holder->AddComponent<Lookup>();
    EXPECT_EQ(slot.Find(), added);
  }
  // Destroyed: gone, and the next miss is not stale.
  eng::Object::DestroyImmediate(holder);
  EXPECT_EQ(slot.Find(), nullptr);

  // Under an inactive parent it is not searched for; activated, it is.
  eng::Ref<eng::GameObject> parent = eng::GameObject::Create("Parent");
  parent->SetActive(false);
  Lookup* hidden = eng::GameObject::Create("Hidden", parent->transform())->AddComponent<Lookup>();
  EXPECT_EQ(slot.Find(), nullptr);
  EXPECT_EQ(slot.Find(), nullptr);
  parent->SetActive(true);
  EXPECT_EQ(slot.Find(), hidden);
}

TEST_F(SingletonSlotTest, ClaimsKeepTheFirstLivingInstanceAndAWorldsEndClearsIt) {
  SingletonSlot<Lookup> slot;
  eng::Ref<Lookup> first = eng::GameObject::Create("A")->AddComponent<Lookup>();
  eng::Ref<Lookup> second = eng::GameObject::Create("B")->AddComponent<Lookup>();
  EXPECT_TRUE(slot.Claim(first));
  EXPECT_TRUE(slot.Claim(first));
  EXPECT_FALSE(slot.Claim(second));
  eng::Object::DestroyImmediate(first->gameObject());
  EXPECT_TRUE(slot.Claim(second));
  EXPECT_EQ(slot.Get(), second.Get());

  // The same slot (a static in game code) in the next World: nothing from the last one.
  world_.reset();
  world_ = std::make_unique<eng::World>(eng::WorldConfig{profile(), 1.f / 60.f, clock_});
  EXPECT_EQ(slot.Get(), nullptr);
  EXPECT_EQ(slot.Find(), nullptr);
  Lookup* fresh = eng::GameObject::Create("C")->AddComponent<Lookup>();
  EXPECT_EQ(slot.Find(), fresh);
}

}  // namespace
