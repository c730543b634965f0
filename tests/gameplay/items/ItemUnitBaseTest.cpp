// The road item base against test attackers: the capability pack built once, the order of
// initialisation, the wheel and unit reactions, the death effect's timed return to the pool,
// reuse from the pool, and the guards against a second despawn of one spawn.
#include "gameplay/items/ItemUnit.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/async/StartTask.h"
#include "engine/async/Waits.h"
#include "engine/core/GameObject.h"
#include "engine/reflect/ComponentRegistry.h"
#include "framework/core/PoolExtensions.h"
#include "gameplay/GameplayAssetsWorld.h"
#include "gameplay/collision/OscillationSystem.h"
#include "gameplay/components/GamePlayTutElement.h"
#include "gameplay/components/HealthComponent.h"
#include "gameplay/components/HitComponent.h"
#include "gameplay/components/IAnimator.h"
#include "gameplay/components/IEffector.h"
#include "gameplay/components/IOscillator.h"
#include "gameplay/components/VirtualAttacker.h"
#include "support/VectorExpect.h"

namespace {

// Runs a pooled road item through its lives and checks the order in which it drives its
// components. The Journal classes below append a line per call to one static list, which tests
// compare whole or search. A template built from them is spawned through the pool and then
// initialised by hand. Hits enter through the pack's OnHit or directly through the collision
// handlers, and time moves on with Step, so a pending death effect can be looked at both before
// and after it completes.
std::vector<std::string>& Journal() {
  static std::vector<std::string> j;
  return j;
}

// Passes both calls on to HitComponent, since the tests send real hits through it. The line is
// written before the base runs, so the journal holds the order of the calls, not of their
// completion.
class JournalHit : public HitComponent {
 public:
  static void Fields(eng::FieldTable<JournalHit>& t) { t.Base<HitComponent>(); }
  void Initialize() override {
    Journal().push_back("init hit");
    HitComponent::Initialize();
  }
  void Dispose() override {
    Journal().push_back("dispose hit");
    HitComponent::Dispose();
  }
};

// Initialize goes on to HealthComponent because the tests read real health values; Dispose just
// records the call and leaves the base's version out.
class JournalHealth : public HealthComponent {
 public:
  static void Fields(eng::FieldTable<JournalHealth>& t) { t.Base<HealthComponent>(); }
  void Initialize() override {
    Journal().push_back("init health");
    HealthComponent::Initialize();
  }
  void Dispose() override { Journal().push_back("dispose health"); }
};

// PlayAnimation drops its completion callback, so code that waited for an animation to end would
// not be called back here.
class JournalAnimator : public BaseComponent, public virtual IAnimator {
 public:
  static void Fields(eng::FieldTable<JournalAnimator>& t) { t.Base<BaseComponent>(); }
  void Initialize() override { Journal().push_back("init animator"); }
  void Dispose() override { Journal().push_back("dispose animator"); }
  void PlayAnimation(AnimationType, float, std::function<void()>) override {}
};

// Keeps the offsets it was given, so a test can check the values as well as the call. Setup has
// its own journal line, which shows when it runs relative to the Initialize calls.
class JournalOscillator : public BaseComponent, public virtual IOscillator {
 public:
  static void Fields(eng::FieldTable<JournalOscillator>& t) { t.Base<BaseComponent>(); }
  void Initialize() override { Journal().push_back("init oscillator"); }
  void Dispose() override { Journal().push_back("dispose oscillator"); }
  float LeftOffset() const override { return left; }
  float RightOffset() const override { return right; }
  void Setup(float l, float r) override {
    left = l;
    right = r;
    Journal().push_back("setup oscillator");
  }
  float left = 0.f;
  float right = 0.f;
};

// Plays nothing; calls the completion after the wait, as the effect component does.
class JournalEffector : public BaseComponent, public virtual IEffector {
 public:
  static void Fields(eng::FieldTable<JournalEffector>& t) { t.Base<BaseComponent>(); }
  void Initialize() override { Journal().push_back("init effector"); }
  void Dispose() override { Journal().push_back("dispose effector"); }
  void PlayEffect(EffectType type, eng::Vector3 position, eng::Quaternion, eng::Transform*, float wait,
                  std::function<void()> onComplete) override {
    // Two words cover all effect types: anything that is not Die is written as a hit.
    Journal().push_back(std::string("effect ") + (type == EffectType::Die ? "die" : "hit"));
    lastPosition = position;
    lastWait = wait;
    // Thrown after the call is recorded but before the completion is scheduled, so a failing
    // effect leaves its journal line and never calls back.
    if (failNext) throw std::runtime_error("no effect today");
    if (onComplete) eng::StartTask(this, Complete(wait, std::move(onComplete)));
  }
  eng::Vector3 lastPosition{0.f};
  float lastWait = 0.f;
  bool failNext = false;

 private:
  // A coroutine keeps by-value parameters in its frame, so the callback is still alive after the
  // wait. Taken by reference it would dangle, as PlayEffect has returned by then.
  static eng::Task<void> Complete(float wait, std::function<void()> done) {
    auto delay = eng::Delay(wait);
    co_await delay;
    done();
  }
};

// Implements no capability interface, so it has no slot in the pack and ends up in the item's
// componentList.
class JournalOther : public BaseComponent {
 public:
  static void Fields(eng::FieldTable<JournalOther>& t) { t.Base<BaseComponent>(); }
  void Initialize() override { Journal().push_back("init other"); }
};

class ItemUnitBaseTest : public GameplayAssetsWorld {
 protected:
  void SetUp() override {
    GameplayAssetsWorld::SetUp();
    eng::RegisterComponent<JournalHit>("JournalHit");
    eng::RegisterComponent<JournalHealth>("JournalHealth");
    eng::RegisterComponent<JournalAnimator>("JournalAnimator");
    eng::RegisterComponent<JournalOscillator>("JournalOscillator");
    eng::RegisterComponent<JournalEffector>("JournalEffector");
    eng::RegisterComponent<JournalOther>("JournalOther");
    // The list is static and outlives a test; lines left by an earlier one would break the exact
    // comparisons.
    Journal().clear();
  }
  // An inactive template whose list is the object's components in the order added.
  template <typename... C>
  ItemUnit* Template(int hp = 3) {
    auto go = eng::GameObject::Create("Template");
    go->SetActive(false);
    auto item = go->AddComponent<ItemUnit>();
    (go->AddComponent<C>(), ...);
    // Set on the template, so a copy already has it when its Initialize runs. Templates without
    // health ignore hp.
    if (auto* health = go->GetComponent<HealthComponent>()) health->maxHp = hp;
    // Fills the item's list from the object, so it has to follow the last AddComponent; a
    // component added later would be missing from the list.
    item->OnValidate();
    return item.Get();
  }
  // Starts one life of an item: out of the pool, then Initialize. Tests that must set fields in
  // between make the two calls themselves.
  ItemUnit* Spawn(const ItemUnit* t, eng::Vector3 at = {0.f, 0.f, 10.f}) {
    ItemUnit* item = Pools::PoolExtensions::Spawn(t, at, eng::kIdentityRotation);
    item->Initialize();
    return item;
  }
  static VirtualAttacker Attacker(EntityType type, int damage) {
    VirtualAttacker a;
    a.entityType = type;
    a.damage = damage;
    return a;
  }
};

TEST_F(ItemUnitBaseTest, ThePackIsBuiltOnceWithItsFlagsAndComponentsInitialiseInOrder) {
  // Listed out of order on purpose: initialisation follows the capabilities, not the list.
  const ItemUnit* t = Template<JournalOther, JournalEffector, JournalOscillator, JournalAnimator, JournalHealth, JournalHit>();
  ItemUnit* item = Spawn(t);
  EXPECT_EQ(item->ActiveFlags, CapabilityFlags::Hit | CapabilityFlags::Heal | CapabilityFlags::Animator |
                                   CapabilityFlags::Oscillate | CapabilityFlags::Effector);
  EXPECT_EQ(item->ActiveFlags, item->Pack.Flags());
  EXPECT_FALSE(item->Pack.Mover || item->Pack.Attacker || item->Pack.Jumper);
  // The pack's components come first, in the order hit, health, animator, oscillator, effector,
  // then the rest. The oscillator is set up last, once everything is initialised.
  EXPECT_EQ(Journal(), (std::vector<std::string>{"init hit", "init health", "init animator", "init oscillator",
                                                 "init effector", "init other", "setup oscillator"}));
  // Six components were listed; five moved into the pack, which leaves JournalOther.
  ASSERT_EQ(item->componentList.size(), 1u);
  item->Initialize();
  EXPECT_EQ(item->componentList.size(), 1u);  // not gathered again
}

TEST_F(ItemUnitBaseTest, OnlyANonZeroOffsetRegistersOscillation) {
  const ItemUnit* t = Template<JournalOscillator>();
  Spawn(t);
  EXPECT_EQ(OscillationSystem::Instance()->Count(), 0);
  // Not through the Spawn helper: the offsets must be in place before Initialize reads them.
  ItemUnit* swinging = Pools::PoolExtensions::Spawn(t, eng::Vector3(0.f), eng::kIdentityRotation);
  swinging->LeftOffset = -2.f;
  swinging->RightOffset = 3.f;
  swinging->Initialize();
  EXPECT_EQ(OscillationSystem::Instance()->Count(), 1);
  auto* oscillator = swinging->GetComponent<JournalOscillator>();
  EXPECT_FLOAT_EQ(oscillator->left, -2.f);
  EXPECT_FLOAT_EQ(oscillator->right, 3.f);
  swinging->DespawnInterval();
  // The despawn is checked by the entry's own flag, at index 0 because this is the single
  // registration.
  EXPECT_FALSE(OscillationSystem::Instance()->DataAt(0).IsActive);
}

TEST_F(ItemUnitBaseTest, AWheelHitPlaysTheHitThenTheDeathEffectAndReturnsTheItemLater) {
  const ItemUnit* t = Template<JournalHit, JournalHealth, JournalEffector>();
  ItemUnit* item = Spawn(t);
  auto* effector = item->GetComponent<JournalEffector>();
  Journal().clear();
  VirtualAttacker wheel = Attacker(EntityType::Wheel, 1);
  // One damage against three health would leave two, so the death that follows comes from the
  // wheel and not from the health running out.
  item->Pack.Hitable.Get()->OnHit(&wheel);
  // The components are disposed before the death effect plays, so an effector must still be able
  // to play after its Dispose.
  EXPECT_EQ(Journal(), (std::vector<std::string>{"effect hit", "dispose hit", "dispose health", "dispose effector",
                                                 "effect die"}));
  testing_support::ExpectNear(effector->lastPosition, {0.f, 0.5f, 10.f});
  EXPECT_FLOAT_EQ(effector->lastWait, 0.2f);
  // The item still counts as spawned while its death effect runs.
  EXPECT_EQ(Pools::PoolSystem::GetCount(t), 1);
  Step(6);  // under 0.2 s
  EXPECT_TRUE(item->gameObject()->activeSelf());
  Step(8);
  EXPECT_FALSE(item->gameObject()->activeSelf());
  EXPECT_EQ(Pools::PoolSystem::GetCount(t), 0);
  // The last line was "effect die" before the wait, so the components are disposed a second time
  // on the way back to the pool. Dispose has to stand being called twice in one life.
  EXPECT_EQ(Journal().back(), "dispose effector");
}

TEST_F(ItemUnitBaseTest, UnitHitsWearHealthDownAndTheLastOneDespawnsThroughTheHealthEvent) {
  const ItemUnit* t = Template<JournalHit, JournalHealth>(5);
  ItemUnit* item = Spawn(t);
  VirtualAttacker unit = Attacker(EntityType::Character, 2);
  item->Pack.Hitable.Get()->OnHit(&unit);
  item->Pack.Hitable.Get()->OnHit(&unit);
  // Five health less two hits of 2 leaves 1; the third hit is larger than what remains and ends
  // the item.
  EXPECT_EQ(item->Pack.Healable.Get()->GetCurrentHealth(), 1);
  EXPECT_TRUE(item->gameObject()->activeSelf());
  item->Pack.Hitable.Get()->OnHit(&unit);
  // No effect component: back in the pool at once.
  EXPECT_FALSE(item->gameObject()->activeSelf());
  EXPECT_EQ(Pools::PoolSystem::GetCount(t), 0);
  // A hit without an attacker, or on an item without health, does nothing more.
  item->HandleNonWheelCollision(nullptr);
}

TEST_F(ItemUnitBaseTest, AReusedItemKeepsItsPackAndReactsOncePerHit) {
  const ItemUnit* t = Template<JournalHit, JournalHealth, JournalOther>(5);
  ItemUnit* first = Spawn(t);
  // There is no effector, so the item is back in the pool before the next Spawn asks for one.
  first->DespawnInterval();
  ItemUnit* again = Spawn(t);
  ASSERT_EQ(again, first);  // the pool hands the same copy back
  EXPECT_EQ(again->componentList.size(), 1u);
  VirtualAttacker unit = Attacker(EntityType::Character, 1);
  again->Pack.Hitable.Get()->OnHit(&unit);
  // The first life ended unhurt, so this measures subscriptions: 5 less 1 is 4, while a handler
  // left over from the first life would take the damage twice.
  EXPECT_EQ(again->Pack.Healable.Get()->GetCurrentHealth(), 4);  // one subscription, one hit
}

TEST_F(ItemUnitBaseTest, ASecondHitInOneFrameDoesNotDespawnTwice) {
  const ItemUnit* t = Template<JournalHit, JournalHealth, JournalEffector>();
  ItemUnit* a = Spawn(t);
  ItemUnit* b = Spawn(t, {0.f, 0.f, 20.f});
  Journal().clear();
  // Three requests to despawn with no Step between them, so the first one's death effect is still
  // pending when the others arrive.
  a->HandleWheelCollision();
  a->HandleWheelCollision();
  a->DespawnInterval();
  EXPECT_EQ(std::count(Journal().begin(), Journal().end(), "effect die"), 1);
  Step(30);
  // Just b is left. A second return of a would be counted here and leave 0.
  EXPECT_EQ(Pools::PoolSystem::GetCount(t), 1);
  EXPECT_TRUE(b->gameObject()->activeSelf());
}

TEST_F(ItemUnitBaseTest, ALateDeathEffectLeavesTheNextLifeOfTheItemAlone) {
  const ItemUnit* t = Template<JournalHit, JournalHealth, JournalEffector>();
  ItemUnit* item = Spawn(t);
  item->HandleWheelCollision();  // its death effect completes in 0.2 s
  // Meanwhile the level is reset: the item goes back and comes out again.
  Pools::PoolExtensions::Despawn(item);
  // The same object is handed out while the first life's completion is still waiting. The pointer
  // cannot tell the two lives apart, so the callback needs something else to know that it is late.
  ItemUnit* again = Spawn(t);
  ASSERT_EQ(again, item);
  Step(30);
  EXPECT_TRUE(again->gameObject()->activeSelf());
  // One spawned and none idle: the late callback did not put a copy in use back among the free
  // ones.
  EXPECT_EQ(Pools::PoolSystem::GetCount(t), 1);
  EXPECT_EQ(Pools::PoolSystem::IdleCount(t), 0);
  // Its own death still works.
  again->HandleWheelCollision();
  Step(30);
  EXPECT_FALSE(again->gameObject()->activeSelf());
}

TEST_F(ItemUnitBaseTest, AFailingDeathEffectReturnsTheItemAtOnce) {
  const ItemUnit* t = Template<JournalHit, JournalEffector>();
  ItemUnit* item = Spawn(t);
  // Set on the spawned copy, not on the template, so other copies would still play their effects.
  item->GetComponent<JournalEffector>()->failNext = true;
  item->DespawnInterval();
  // Checked without a Step: the exception stays inside DespawnInterval, which returns the item
  // itself because no completion will come.
  EXPECT_FALSE(item->gameObject()->activeSelf());
  EXPECT_EQ(Pools::PoolSystem::GetCount(t), 0);
}

}  // namespace
