/*
 * Checks what handles report as the objects behind them are destroyed, respawned or queued for
 * destruction, and that destroy callbacks and instance ids behave. Handles are taken first, the
 * object's state is changed, and the same handles are then read again. Tests of deferred
 * destruction call Step to reach the end of the frame.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/World.h"
#include "support/HeadlessWorld.h"

using namespace eng;

namespace {

class HandleTest : public testing_support::HeadlessWorld {};

struct Marker : Component {
  bool WantsUpdate() const override { return false; }
};

TEST_F(HandleTest, ADestroyedObjectReadsAsNullThroughEveryHandleEvenWhenItsSlotIsReused) {
  GameObject* g = GameObject::Create("G");
  Marker* m = g->AddComponent<Marker>();
  Ref<GameObject> go(g);
  Ref<Marker> comp(m);
  Ref<Transform> tr(g->transform());
  Ref<Component> asBase(comp);
  LifeToken life = g->Lifetime();
  const auto oldSlot = g->Slot();
  Object::DestroyImmediate(g);
  for (bool alive : {static_cast<bool>(go), static_cast<bool>(comp), static_cast<bool>(tr), static_cast<bool>(asBase)})
    EXPECT_FALSE(alive);
  EXPECT_TRUE(life.expired());
  // New objects take the freed slots; the old handles still read as gone.
  bool reused = false;
  std::vector<GameObject*> fresh;
  for (int i = 0; i < 8; ++i) {
    fresh.push_back(GameObject::Create("N"));
    // A GameObject and its Transform each have a slot, so the old slot may come back as either
    // one; both are compared.
    reused = reused || fresh.back()->Slot() == oldSlot || fresh.back()->transform()->Slot() == oldSlot;
  }
  EXPECT_TRUE(reused);
  EXPECT_FALSE(go);
  EXPECT_FALSE(comp);
  EXPECT_FALSE(go.SameLife());
}

TEST_F(HandleTest, ARespawnedObjectIsAliveButNotTheSameLife) {
  GameObject* g = GameObject::Create("Pooled");
  Marker* m = g->AddComponent<Marker>();
  Ref<GameObject> before(g);
  Ref<Marker> compBefore(m);
  EXPECT_TRUE(before.SameLife());
  // The object stays alive at the same address, so Get still returns it, but handles taken before
  // the bump no longer match its life. The component's handle is affected too, although only the
  // GameObject was bumped.
  g->BumpSpawnGeneration();
  EXPECT_EQ(before.Get(), g);
  EXPECT_FALSE(before.SameLife());
  EXPECT_FALSE(compBefore.SameLife());
  Ref<GameObject> after(g);
  EXPECT_TRUE(after.SameLife());
  EXPECT_TRUE(Ref<Marker>(m).SameLife());
}

TEST_F(HandleTest, DeferredDestroyKeepsHandlesValidUntilTheEndOfTheFrame) {
  GameObject* g = GameObject::Create("G");
  Ref<GameObject> r(g);
  bool seenInLateUpdate = false;
  // Reads the handle from inside the frame in which its object is queued for destruction, which
  // code outside Step could not see.
  struct Watch : Component {
    Ref<GameObject>* r;
    bool* seen;
    void LateUpdate() override { *seen = static_cast<bool>(*r); }
  };
  Watch* w = GameObject::Create("W")->AddComponent<Watch>();
  w->r = &r;
  w->seen = &seenInLateUpdate;
  Object::Destroy(g);
  Object::Destroy(g);  // twice is harmless
  Step();
  EXPECT_TRUE(seenInLateUpdate);
  EXPECT_FALSE(r);
}

TEST_F(HandleTest, InstanceIdsAreUniqueAndDestroyCallbacksRunOnce) {
  GameObject* a = GameObject::Create("A");
  GameObject* b = GameObject::Create("B");
  EXPECT_NE(a->GetInstanceID(), b->GetInstanceID());
  EXPECT_NE(a->GetInstanceID(), a->transform()->GetInstanceID());
  int calls = 0, removed = 0;
  a->AddDestroyCallback([&] { ++calls; });
  const auto id = a->AddDestroyCallback([&] { ++removed; });
  a->RemoveDestroyCallback(id);
  // The object is queued first and destroyed at once afterwards, so Step reaches the end of the
  // frame with it already gone; the callback count must still be 1.
  Object::Destroy(a);
  Object::DestroyImmediate(a);
  Step();
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(removed, 0);
}

}  // namespace
