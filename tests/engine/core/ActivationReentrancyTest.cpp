/*
 * Tests that activation stays consistent when a component's OnEnable or OnDisable changes
 * activation again while the outer change is still running. Each Switch writes its hooks to a
 * shared journal and keeps a running balance; a test plants a callback in one of them, triggers a
 * change, then compares the journal and calls ExpectConsistent(). The journal shows the order of
 * the hooks, the balance whether any was missed or doubled. The last two tests cover reparenting
 * and late adding of components, without nested changes.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "support/HeadlessWorld.h"
#include "support/RunOnce.h"

using namespace eng;
using Journal = std::vector<std::string>;

namespace {

// Every Switch hook writes through this pointer without a check, so it must be set before the
// first Switch is added.
Journal* gJournal = nullptr;

// Notes its hooks; keeps OnEnable minus OnDisable, which must always be 0 or 1 and equal
// isActiveAndEnabled() once the outermost change has returned.
class Switch : public Component {
 public:
  int balance = 0;
  std::function<void()> onEnable, onDisable;
  void Awake() override { Note("Awake"); }
  void OnEnable() override {
    ++balance;
    Note("OnEnable");
    // The callback runs after the balance and the journal are updated, so a nested change finds
    // this one already recorded.
    testing_support::RunOnce(onEnable);
  }
  void OnDisable() override {
    --balance;
    Note("OnDisable");
    testing_support::RunOnce(onDisable);
  }
  bool WantsUpdate() const override { return false; }

 private:
  void Note(const char* h) { gJournal->push_back(gameObject()->name() + "." + h); }
};

class ActivationReentrancyTest : public testing_support::HeadlessWorld {
 protected:
  void SetUp() override {
    HeadlessWorld::SetUp();
    gJournal = &journal;
  }
  void TearDown() override {
    // The base goes first: hooks that run while the world is torn down still need the journal.
    HeadlessWorld::TearDown();
    gJournal = nullptr;
  }
  Switch* Make(const char* name, GameObject* parent = nullptr) {
    GameObject* g = GameObject::Create(name, parent ? parent->transform() : nullptr);
    Switch* s = g->AddComponent<Switch>();
    all.push_back(s);
    return s;
  }
  // Call this only after the outermost change has returned, and while every Switch in the list is
  // alive, since each one is dereferenced.
  void ExpectConsistent() {
    for (Switch* s : all) {
      SCOPED_TRACE(s->gameObject()->name());
      EXPECT_EQ(s->balance, s->isActiveAndEnabled() ? 1 : 0);
    }
  }
  Journal journal;
  std::vector<Switch*> all;
};

TEST_F(ActivationReentrancyTest, OnEnableThatDeactivatesItsParent) {
  Switch* p = Make("P");
  Switch* c = Make("C", p->gameObject());
  Switch* d = Make("D", p->gameObject());
  p->gameObject()->SetActive(false);
  journal.clear();
  // Runs while P's activation is still on its way to the children. P and C are switched off again
  // at once, and the outer activation must then notice this and pass over D.
  c->onEnable = [p] { p->gameObject()->SetActive(false); };
  p->gameObject()->SetActive(true);
  EXPECT_EQ(journal, (Journal{"P.OnEnable", "C.OnEnable", "P.OnDisable", "C.OnDisable"}));
  EXPECT_FALSE(p->gameObject()->activeSelf());
  ExpectConsistent();
  EXPECT_EQ(d->balance, 0);  // never enabled: the parent went inactive before its turn
  journal.clear();
  // The callback is used up, so this time the activation goes through to all three.
  p->gameObject()->SetActive(true);
  EXPECT_EQ(journal, (Journal{"P.OnEnable", "C.OnEnable", "D.OnEnable"}));
  ExpectConsistent();
}

TEST_F(ActivationReentrancyTest, OnDisableThatActivatesSomethingElse) {
  Switch* a = Make("A");
  Switch* b = Make("B");
  b->gameObject()->SetActive(false);
  journal.clear();
  a->onDisable = [b] { b->gameObject()->SetActive(true); };
  a->gameObject()->SetActive(false);
  EXPECT_EQ(journal, (Journal{"A.OnDisable", "B.OnEnable"}));
  ExpectConsistent();
}

// The inner activation comes later and wins over the outer deactivation. Only the end state is
// checked, not the order of hooks on the way there.
TEST_F(ActivationReentrancyTest, OnDisableThatReactivatesTheObjectBeingDeactivated) {
  Switch* p = Make("P");
  Switch* c = Make("C", p->gameObject());
  Switch* d = Make("D", p->gameObject());
  journal.clear();
  c->onDisable = [p] { p->gameObject()->SetActive(true); };
  p->gameObject()->SetActive(false);
  EXPECT_TRUE(p->gameObject()->activeInHierarchy());
  ExpectConsistent();
  EXPECT_EQ(d->balance, 1);
}

TEST_F(ActivationReentrancyTest, OnEnableThatDisablesASiblingComponentAndItself) {
  GameObject* g = GameObject::Create("G");
  // Inactive before the components are added, so neither wakes until both exist and the callback
  // is in place.
  g->SetActive(false);
  Switch* first = g->AddComponent<Switch>();
  Switch* second = g->AddComponent<Switch>();
  all = {first, second};
  first->onEnable = [&] {
    second->SetEnabled(false);
    first->SetEnabled(false);
  };
  g->SetActive(true);
  ExpectConsistent();
  EXPECT_FALSE(first->enabled());
  EXPECT_FALSE(second->enabled());
  // Awake ran for both (the object is active), OnEnable only for the first.
  EXPECT_EQ(journal, (Journal{"G.Awake", "G.OnEnable", "G.OnDisable", "G.Awake"}));
}

TEST_F(ActivationReentrancyTest, ReparentingUnderAnInactiveObjectDisablesAndBackEnables) {
  Switch* holder = Make("Holder");
  Switch* item = Make("Item");
  holder->gameObject()->SetActive(false);
  journal.clear();
  // Neither object's own active flag changes here; the new parent alone makes Item inactive in the
  // hierarchy.
  item->transform()->SetParent(holder->transform());
  EXPECT_EQ(journal, (Journal{"Item.OnDisable"}));
  item->transform()->SetParent(nullptr);
  EXPECT_EQ(journal, (Journal{"Item.OnDisable", "Item.OnEnable"}));
  ExpectConsistent();
}

TEST_F(ActivationReentrancyTest, AddingAComponentToAnInactiveObjectWaitsForActivation) {
  GameObject* parent = GameObject::Create("Parent");
  GameObject* g = GameObject::Create("G", parent->transform());
  parent->SetActive(false);
  Switch* s = g->AddComponent<Switch>();
  all.push_back(s);
  EXPECT_TRUE(journal.empty());
  EXPECT_FALSE(s->HasAwoken());
  // It is found by a search that includes inactive objects, not yet awake.
  EXPECT_EQ(FindFirstObjectByType<Switch>(true), s);
  EXPECT_EQ(FindFirstObjectByType<Switch>(), nullptr);
  // Switches off G's own flag before the parent comes back, so that the parent's activation alone
  // must not wake the component. Awake comes only when both are active.
  g->SetActive(false);
  parent->SetActive(true);
  EXPECT_TRUE(journal.empty());
  g->SetActive(true);
  EXPECT_EQ(journal, (Journal{"G.Awake", "G.OnEnable"}));
  ExpectConsistent();
}

}  // namespace
