/*
 * Exercises two pools that keep copies per template. PoolManager is a component that takes a copy
 * back when the copy's object is deactivated, while PoolHolder files copies in queues under a
 * string key and takes them back through Release. The tests run in the fixture's world and share
 * its Cell template. Reuse is shown by the same pointer coming back, so the order of gets and
 * releases in a test decides what it proves.
 */
#include <gtest/gtest.h>

#include "engine/core/Scene.h"
#include "engine/reflect/ComponentRegistry.h"
#include "framework/core/PoolHolder.h"
#include "framework/core/PoolManager.h"
#include "framework/core/ReturnToMyPool.h"
#include "support/HeadlessWorld.h"

namespace {

class Cell : public eng::Component {};

class KeyedPoolsTest : public testing_support::HeadlessWorld {
 protected:
  void SetUp() override {
    HeadlessWorld::SetUp();
    eng::RegisterComponent<Cell>("KeyedPoolsTestCell");
    eng::RegisterComponent<ReturnToMyPool>("ReturnToMyPool");
    tmpl = eng::GameObject::Create("Cell")->AddComponent<Cell>();
  }
  Cell* tmpl = nullptr;
};

TEST_F(KeyedPoolsTest, PoolManagerTakesCopiesBackWhenDeactivated) {
  EXPECT_EQ(PoolManager::Instance(), nullptr);
  PoolManager* mgr = eng::GameObject::Create("Pools")->AddComponent<PoolManager>();
  EXPECT_EQ(PoolManager::Instance(), mgr);
  eng::GameObject* second = eng::GameObject::Create("Pools2");
  // Taken before AddComponent, because that call destroys the object and leaves the raw pointer
  // dangling; afterwards only the reference can be asked.
  eng::Ref<eng::GameObject> secondRef(second);
  second->AddComponent<PoolManager>();
  EXPECT_FALSE(secondRef);  // destroyed at once
  EXPECT_EQ(PoolManager::Instance(), mgr);

  Cell* a = mgr->Get(tmpl, eng::Vector3(1, 0, 0));
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(a->transform()->position(), eng::Vector3(1, 0, 0));
  EXPECT_NE(a->GetComponent<ReturnToMyPool>(), nullptr);
  Cell* b = mgr->Get(tmpl);
  EXPECT_NE(a, b);
  a->gameObject()->SetActive(false);  // gives it back
  b->gameObject()->SetActive(false);
  eng::Object::DestroyImmediate(b->gameObject());  // returned, then destroyed before the next Get
  // Both copies were given back but b is dead, so Get has to pass over it and reactivate a, the
  // one idle copy left.
  Cell* c = mgr->Get(tmpl);
  EXPECT_EQ(c, a);
  EXPECT_TRUE(c->gameObject()->activeSelf());
  // It survives a scene load.
  eng::SceneManager::RegisterScene("Other", [](eng::Scene&) {});
  eng::SceneManager::LoadScene("Other");
  EXPECT_EQ(PoolManager::Instance(), mgr);
}

TEST_F(KeyedPoolsTest, PoolHolderKeysQueuesAndMaximum) {
  auto* holder = PoolHolder::Instance();
  const std::string key = PoolHolder::GetKey(tmpl);
  // The key joins the template's name and instance ID, so two templates with the same name get
  // separate queues. An ID of 12 would give "Cell-(PoolElement_No.12)".
  EXPECT_EQ(key, "Cell-(PoolElement_No." + std::to_string(tmpl->gameObject()->GetInstanceID()) + ")");
  eng::GameObject* parent = eng::GameObject::Create("Parent");
  Cell* a = holder->Get(tmpl, parent->transform(), {1, 2, 3}, eng::kIdentityRotation);
  Cell* b = holder->Get(tmpl, parent->transform(), {0, 0, 0}, eng::kIdentityRotation);
  EXPECT_NE(a, b);
  EXPECT_EQ(a->gameObject()->name(), key);
  EXPECT_EQ(b->gameObject()->name(), key);
  EXPECT_EQ(a->transform()->parent(), parent->transform());
  EXPECT_EQ(a->transform()->position(), eng::Vector3(1, 2, 3));
  holder->Release(a);
  EXPECT_FALSE(a->gameObject()->activeSelf());
  // b is still out, so the queue for this key holds a alone.
  EXPECT_EQ(holder->Get(tmpl, nullptr, {}, eng::kIdentityRotation), a);

  // A maximum set before the key is first met is kept.
  holder->SetMaxSize(tmpl, 2, "limited");
  // All three are taken before any is released, so each Get finds the queue empty and makes a
  // copy. The maximum of 2 does not limit copies in use.
  Cell* x = holder->Get(tmpl, nullptr, {}, eng::kIdentityRotation, "limited");
  Cell* y = holder->Get(tmpl, nullptr, {}, eng::kIdentityRotation, "limited");
  Cell* z = holder->Get(tmpl, nullptr, {}, eng::kIdentityRotation, "limited");
  holder->Release(x);
  holder->Release(y);
  eng::Ref<eng::GameObject> zRef(z->gameObject());
  // The queue already holds x and y, so z is destroyed instead of kept.
  holder->Release(z);
  Step();
  EXPECT_FALSE(zRef);
  EXPECT_EQ(holder->QueuedCount("limited"), 2u);
  // Queues are first in, first out: x was released before y.
  EXPECT_EQ(holder->Get(tmpl, nullptr, {}, eng::kIdentityRotation, "limited"), x);
  // A key that was never given a maximum has none (releasing under it does not fail).
  Cell* free = eng::GameObject::Create("Loose")->AddComponent<Cell>();
  // This object was not made by the holder, yet it is accepted and a queue is started for its key.
  EXPECT_NO_THROW(holder->Release(free, "never-seen"));
  EXPECT_EQ(holder->QueuedCount("never-seen"), 1u);
}

}  // namespace
