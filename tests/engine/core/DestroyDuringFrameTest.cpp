/*
 * Checks that objects and components can be destroyed from inside the engine's own passes over
 * them, such as Update, Start, pause handling and teardown. Actor counts its hooks and runs an
 * action set by the test from one of them, so something can be destroyed at an exact moment. The
 * counts, the shared order log and the Ref handles then show which hooks ran and what is left.
 * Refs are used for asking afterwards, since a raw pointer may dangle by then.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "support/HeadlessWorld.h"
#include "support/RunOnce.h"

using namespace eng;

namespace {

// Counts its hooks; runs an action (once) from the hook it is told to.
class Actor : public Component {
 public:
  // Raised before the hook's action runs, as the action may free the component that holds them.
  int updates = 0, starts = 0, enables = 0, disables = 0, destroys = 0, pauses = 0;
  std::function<void()> onUpdate, onStart, onDisable, onDestroy, onPause, onAwake;
  std::vector<std::string>* order = nullptr;
  void Awake() override { testing_support::RunOnce(onAwake); }
  void Start() override {
    ++starts;
    testing_support::RunOnce(onStart);
  }
  void Update() override {
    ++updates;
    if (order) order->push_back(gameObject()->name());
    testing_support::RunOnce(onUpdate);  // may free this component: nothing after it
  }
  void OnEnable() override { ++enables; }
  void OnDisable() override {
    ++disables;
    testing_support::RunOnce(onDisable);
  }
  void OnDestroy() override {
    ++destroys;
    testing_support::RunOnce(onDestroy);
  }
  void OnApplicationPause(bool) override {
    ++pauses;
    testing_support::RunOnce(onPause);
  }
};

class DestroyDuringFrameTest : public testing_support::HeadlessWorld {
 protected:
  // Five objects, each with one Actor, in update order.
  void MakeRow() {
    // The four lists grow together, so index i names the same object and actor in all of them.
    for (int i = 0; i < 5; ++i) {
      GameObject* g = GameObject::Create("O" + std::to_string(i));
      objects.push_back(g);
      objectRefs.emplace_back(g);
      actors.push_back(g->AddComponent<Actor>());
      refs.emplace_back(actors.back());
      actors.back()->order = &order;
    }
  }
  std::vector<GameObject*> objects;
  std::vector<Ref<GameObject>> objectRefs;
  std::vector<Actor*> actors;
  std::vector<Ref<Actor>> refs;
  std::vector<std::string> order;
};

TEST_F(DestroyDuringFrameTest, DestroyingFromUpdateIsSafeWhereverTheVictimIsInTheList) {
  struct Case {
    int actor, victim;
    bool immediate, wholeObject;
  };
  const Case cases[] = {
      {1, 3, true, true},  {1, 3, true, false},  {1, 3, false, true}, {1, 3, false, false},
      {3, 1, true, true},  {3, 1, false, false}, {2, 2, true, true},  {2, 2, true, false},
      {2, 2, false, true}, {0, 4, true, true},   {4, 0, true, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "actor " << c.actor << " victim " << c.victim << (c.immediate ? " now" : " deferred")
                                    << (c.wholeObject ? " object" : " component"));
    objects.clear();
    actors.clear();
    refs.clear();
    order.clear();
    MakeRow();
    Step();  // Start
    // The first frame runs Update as well as Start, so its names are dropped before the frame
    // under test.
    order.clear();
    Object* victim = c.wholeObject ? static_cast<Object*>(objects[c.victim]) : actors[c.victim];
    actors[c.actor]->onUpdate = [victim, c] {
      if (c.immediate)
        Object::DestroyImmediate(victim);
      else
        Object::Destroy(victim);
    };
    Step();
    for (int i = 0; i < 5; ++i) {
      // Only an immediate destroy of an actor later in the list costs it this frame's Update:
      // actor 1 destroying 3 leaves O3 out, while 3 destroying 1 comes after O1 has run. An actor
      // that destroys itself has already logged its name, and a deferred destroy waits for the
      // frame's end.
      const bool skipped = c.immediate && i == c.victim && c.victim > c.actor;
      const int expected = skipped ? 0 : 1;
      EXPECT_EQ(std::count(order.begin(), order.end(), "O" + std::to_string(i)), expected) << "O" << i;
    }
    EXPECT_FALSE(refs[c.victim]) << "gone by the end of the frame";
    order.clear();
    Step();
    EXPECT_EQ(order.size(), 4u);
    // Removes the survivors so the next case starts with just its own five; refs to objects
    // already destroyed read as false and are skipped.
    for (auto& g : objectRefs)
      if (g) Object::DestroyImmediate(g.Get());
    objectRefs.clear();
  }
}

TEST_F(DestroyDuringFrameTest, DestroyingAParentFromAnEarlierUpdateSkipsItsChildren) {
  MakeRow();
  GameObject* parent = GameObject::Create("P");
  GameObject* child = GameObject::Create("Child", parent->transform());
  Ref<Actor> childActor(child->AddComponent<Actor>());
  childActor->order = &order;
  Step();
  order.clear();
  // P was made after the row, so its child's actor is still waiting for its Update when O0 frees
  // the tree.
  actors[0]->onUpdate = [parent] { Object::DestroyImmediate(parent); };
  Step();
  EXPECT_EQ(order, (std::vector<std::string>{"O0", "O1", "O2", "O3", "O4"}));
  EXPECT_FALSE(childActor);
}

TEST_F(DestroyDuringFrameTest, ComponentsAddedDuringUpdateStartNextFrameBeforeTheirFirstUpdate) {
  MakeRow();
  Step();
  Ref<Actor> added;
  // O2 adds to O0, whose own Update has already run in this frame; the new actor has to wait for
  // the next frame for both Start and Update.
  actors[2]->onUpdate = [&] { added = objects[0]->AddComponent<Actor>(); };
  Step();
  ASSERT_TRUE(added);
  EXPECT_EQ(added->starts, 0);
  EXPECT_EQ(added->updates, 0);
  added->onStart = [&] { EXPECT_EQ(added->updates, 0); };
  Step();
  EXPECT_EQ(added->starts, 1);
  EXPECT_EQ(added->updates, 1);
}

TEST_F(DestroyDuringFrameTest, ADestroyInStartOfAnotherPendingComponentIsSafe) {
  GameObject* a = GameObject::Create("A");
  GameObject* b = GameObject::Create("B");
  Actor* aa = a->AddComponent<Actor>();
  Ref<Actor> bb(b->AddComponent<Actor>());
  // Both actors wait for their first Start and A's comes first, so B's is freed while it is still
  // due to be started.
  aa->onStart = [b] { Object::DestroyImmediate(b); };
  Step();
  EXPECT_FALSE(bb);
  EXPECT_EQ(aa->updates, 1);
}

TEST_F(DestroyDuringFrameTest, AwakeThatDestroysItsComponentMakesAddComponentAnswerNull) {
  struct SelfDestruct : Component {
    void Awake() override { Object::DestroyImmediate(this); }
  };
  GameObject* g = GameObject::Create("G");
  // Awake runs inside AddComponent, so the component is gone before the call can return it.
  EXPECT_EQ(g->AddComponent<SelfDestruct>(), nullptr);
  EXPECT_EQ(g->GetComponent<SelfDestruct>(), nullptr);
  EXPECT_TRUE(g->components().empty());
}

TEST_F(DestroyDuringFrameTest, TeardownHooksThatDestroyMoreRunEachHookOnce) {
  GameObject* parent = GameObject::Create("P");
  GameObject* c1 = GameObject::Create("C1", parent->transform());
  GameObject* c2 = GameObject::Create("C2", parent->transform());
  GameObject* outside = GameObject::Create("X");
  Actor* p = parent->AddComponent<Actor>();
  Actor* a1 = c1->AddComponent<Actor>();
  Actor* a2 = c2->AddComponent<Actor>();
  Ref<Actor> x(outside->AddComponent<Actor>());
  std::vector<std::string> seen;
  // Runs in the middle of P's teardown and asks again for parts of the same tree to be destroyed;
  // the counts below must stay at 1 in spite of that. Creating an object under the dying C1 is
  // refused with null.
  a1->onDisable = [&] {
    Object::DestroyImmediate(c2);       // a sibling being torn down with it
    Object::DestroyImmediate(parent);   // the object being destroyed
    Object::Destroy(a2);
    seen.push_back(GameObject::Create("Late", c1->transform()) == nullptr ? "refused" : "made");
  };
  a1->onDestroy = [&] { Object::DestroyImmediate(outside); };
  int pd = 0, pe = 0, d2 = 0, e2 = 0;
  // The counts are copied out in the destroy callbacks, while the actors still exist; after
  // DestroyImmediate, p and a2 no longer point to live actors.
  p->AddDestroyCallback([&] { pd = p->disables, pe = p->destroys; });
  a2->AddDestroyCallback([&] { d2 = a2->disables, e2 = a2->destroys; });
  Object::DestroyImmediate(parent);
  EXPECT_EQ(pd, 1);
  EXPECT_EQ(pe, 1);
  EXPECT_EQ(d2, 1);
  EXPECT_EQ(e2, 1);
  EXPECT_FALSE(x);
  EXPECT_EQ(seen, (std::vector<std::string>{"refused"}));
  Step();
}

TEST_F(DestroyDuringFrameTest, ATreeBeingDestroyedCannotBeReparented) {
  GameObject* parent = GameObject::Create("P");
  GameObject* child = GameObject::Create("C", parent->transform());
  GameObject* other = GameObject::Create("O");
  Actor* a = child->AddComponent<Actor>();
  Ref<GameObject> childRef(child);
  Ref<GameObject> movedIn;
  a->onDisable = [&] {
    child->transform()->SetParent(nullptr);                  // escape the dying tree
    GameObject* x = GameObject::Create("X");
    x->transform()->SetParent(child->transform());           // or join it
    movedIn = x;
  };
  Object::DestroyImmediate(parent);
  EXPECT_FALSE(childRef);
  ASSERT_TRUE(movedIn);
  EXPECT_EQ(movedIn->transform()->parent(), nullptr);
  EXPECT_EQ(other->scene()->rootCount(), 2);  // O and X
}

TEST_F(DestroyDuringFrameTest, PauseHandlersMayDestroyOtherObjects) {
  MakeRow();
  actors[1]->onPause = [&] {
    // One victim lies ahead in the list and the other holds the actor being called; O0 and O4 must
    // still get exactly one call.
    Object::DestroyImmediate(objects[3]);
    Object::DestroyImmediate(objects[1]);
  };
  Application::SetPause(true);
  EXPECT_FALSE(refs[1]);
  EXPECT_FALSE(refs[3]);
  EXPECT_EQ(actors[0]->pauses, 1);
  EXPECT_EQ(actors[4]->pauses, 1);
}

TEST_F(DestroyDuringFrameTest, AnObjectThatNeverWokeGetsNoTeardownHooks) {
  GameObject* g = GameObject::Create("G");
  // Switched off before the actor is added, so Awake does not run, and without it neither does
  // OnDestroy.
  g->SetActive(false);
  Actor* a = g->AddComponent<Actor>();
  // Starts at -1 so that a 0 later proves the callback ran.
  int destroys = -1;
  a->AddDestroyCallback([&] { destroys = a->destroys; });
  Object::DestroyImmediate(g);
  EXPECT_EQ(destroys, 0);
}

TEST_F(DestroyDuringFrameTest, DeferredComponentDestroyRunsOnDisableThenOnDestroyAtFrameEnd) {
  GameObject* g = GameObject::Create("G");
  Actor* a = g->AddComponent<Actor>();
  Ref<Actor> r(a);
  std::vector<std::string> seen;
  a->onDisable = [&] { seen.push_back("OnDisable"); };
  a->onDestroy = [&] { seen.push_back("OnDestroy"); };
  a->onUpdate = [&] { Object::Destroy(a); };
  Step();
  // The first frame already finishes the destroy; a second one would show a hook running twice.
  Step();
  EXPECT_EQ(seen, (std::vector<std::string>{"OnDisable", "OnDestroy"}));
  EXPECT_FALSE(r);
  EXPECT_TRUE(Ref<GameObject>(g));
}

}  // namespace
