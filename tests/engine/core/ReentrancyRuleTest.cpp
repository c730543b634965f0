// Hooks that destroy, load, unload and re-parent while the World is notifying: the one rule
// (teardown at once, memory and scene changes when the outermost dispatch returns) against
// the patterns that used to read freed memory. Run under the sanitizer builds.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/reflect/ComponentRegistry.h"
#include "engine/reflect/FieldCodecs.h"
#include "engine/reflect/Template.h"
#include "support/HeadlessWorld.h"
#include "support/RunOnce.h"

using namespace eng;
using Journal = std::vector<std::string>;

namespace {

Journal* gJournal = nullptr;

// Notes every hook as "<object>.<Hook>" and runs an action (once) from the hook it is told to.
class Hooked : public Component {
 public:
  std::function<void()> onAwake, onEnable, onStart, onUpdate, onDisable, onDestroy;
  void Awake() override { Run("Awake", onAwake); }
  void OnEnable() override { Run("OnEnable", onEnable); }
  void Start() override { Run("Start", onStart); }
  void Update() override { Run("Update", onUpdate); }
  void OnDisable() override { Run("OnDisable", onDisable); }
  void OnDestroy() override { Run("OnDestroy", onDestroy); }

 private:
  void Run(const char* hook, std::function<void()>& action) {
    if (gJournal) gJournal->push_back(gameObject()->name() + "." + hook);
    testing_support::RunOnce(action);
  }
};

// Destroys its own object in Awake (a duplicate singleton does this).
class DiesInAwake : public Component {
 public:
  void Awake() override { Object::DestroyImmediate(gameObject()); }
};

class DiesInOnEnable : public Component {
 public:
  void OnEnable() override { Object::DestroyImmediate(gameObject()); }
};

class ReentrancyRuleTest : public testing_support::HeadlessWorld {
 protected:
  void SetUp() override {
    HeadlessWorld::SetUp();
    gJournal = &journal;
    RegisterComponent<DiesInAwake>("DiesInAwake");
    RegisterComponent<DiesInOnEnable>("DiesInOnEnable");
  }
  void TearDown() override {
    HeadlessWorld::TearDown();
    gJournal = nullptr;
  }
  Hooked* Make(const std::string& name, GameObject* parent = nullptr) {
    Ref<GameObject> g = GameObject::Create(name, parent ? parent->transform() : nullptr);
    return g->AddComponent<Hooked>();
  }
  Journal journal;
};

TEST_F(ReentrancyRuleTest, ActivationStopsAtAnObjectItsOwnHookDestroyed) {
  for (bool viaParent : {false, true}) {
    SCOPED_TRACE(viaParent ? "SetParent" : "SetActive");
    journal.clear();
    Hooked* holder = Make("Holder");
    Hooked* a = Make("A");
    Hooked* child = Make("Child", a->gameObject());
    Hooked* second = a->gameObject()->AddComponent<Hooked>();
    (void)second;
    if (viaParent)
      holder->gameObject()->SetActive(false), a->transform()->SetParent(holder->transform());
    else
      a->gameObject()->SetActive(false);
    Ref<GameObject> aRef(a->gameObject());
    Ref<GameObject> childRef(child->gameObject());
    journal.clear();
    a->onEnable = [a] { Object::DestroyImmediate(a->gameObject()); };
    if (viaParent)
      a->transform()->SetParent(nullptr);  // out of the inactive holder: wakes
    else
      a->gameObject()->SetActive(true);
    // The first OnEnable destroyed the object: its other component and its child are not
    // enabled, and everything reads as destroyed at once.
    EXPECT_EQ(journal, (Journal{"A.OnEnable", "A.OnDisable", "A.OnDestroy", "A.OnDestroy", "Child.OnDestroy"}));
    EXPECT_FALSE(aRef);
    EXPECT_FALSE(childRef);
    Object::DestroyImmediate(holder->gameObject());
  }
}

TEST_F(ReentrancyRuleTest, CreationCallsReturnNullWhenTheNewObjectDiedInItsOwnHooks) {
  Ref<GameObject> g = GameObject::Create("G");
  EXPECT_FALSE(g->AddComponent<DiesInAwake>());
  EXPECT_FALSE(g);

  std::string error;
  for (const char* type : {"DiesInAwake", "DiesInOnEnable"}) {
    SCOPED_TRACE(type);
    auto t = Template::FromJson(
        OrderedJson::parse(std::string(R"({"name": "T", "children": [{"name": "Kid"}], "components": [{"type": ")") +
                           type + R"("}]})"),
        "mem", &error);
    ASSERT_TRUE(t) << error;
    EXPECT_FALSE(Instantiate(*t));
    EXPECT_FALSE(Instantiate(*t, Vector3(1, 2, 3), kIdentityRotation));

    // A clone of a sleeping original wakes and dies the same way.
    Ref<GameObject> parked = GameObject::Create("Parked");
    parked->SetActive(false);
    Ref<GameObject> original = Instantiate(*t, parked->transform());
    ASSERT_TRUE(original);
    original->transform()->SetParent(nullptr, false);  // wakes: dies
    EXPECT_FALSE(original);
    Ref<GameObject> sleeping = Instantiate(*t, parked->transform());
    ASSERT_TRUE(sleeping);
    EXPECT_FALSE(Instantiate(sleeping.Get()));
    EXPECT_FALSE(Instantiate(sleeping->components().front().get()));
    Object::DestroyImmediate(parked);
  }
  EXPECT_EQ(SceneManager::GetActiveScene()->rootCount(), 0);
}

TEST_F(ReentrancyRuleTest, CloningAnObjectUnderItsOwnTreeCopiesTheTreeAsItWas) {
  Ref<GameObject> x = GameObject::Create("X");
  Ref<GameObject> a = GameObject::Create("A", x->transform());
  GameObject::Create("B", a->transform());
  for (Transform* under : {x->transform(), a->transform()}) {
    Ref<GameObject> copy = Instantiate(x.Get(), under);
    ASSERT_TRUE(copy);
    ASSERT_EQ(copy->transform()->childCount(), 1);
    Transform* a2 = copy->transform()->GetChild(0);
    EXPECT_EQ(a2->gameObject()->name(), "A");
    ASSERT_EQ(a2->childCount(), 1);
    EXPECT_EQ(a2->GetChild(0)->childCount(), 0);
    Object::DestroyImmediate(copy);
  }
}

TEST_F(ReentrancyRuleTest, DestroyImmediateInsideAHookReadsDestroyedAtOnceAndGetsNoFurtherHooks) {
  Hooked* a = Make("A");
  Hooked* b = Make("B");
  Step();
  journal.clear();
  Ref<Hooked> bRef(b);
  bool seenNull = false, seenDead = true;
  a->onUpdate = [&] {
    GameObject* raw = b->gameObject();
    Object::DestroyImmediate(raw);
    seenNull = !bRef;
    seenDead = raw->IsAlive();  // still readable memory until the dispatch ends
  };
  Step();
  EXPECT_TRUE(seenNull);
  EXPECT_FALSE(seenDead);
  EXPECT_EQ(journal, (Journal{"A.Update", "B.OnDisable", "B.OnDestroy"}));
}

TEST_F(ReentrancyRuleTest, LoadSceneFromAwakeOfTheSceneBeingBuiltRunsAfterTheBuild) {
  SceneManager::RegisterScene("Boot", [this](Scene&) {
    Hooked* h = Make("Booter");
    h->onAwake = [] { SceneManager::LoadScene("Menu"); };
  });
  SceneManager::RegisterScene("Menu", [this](Scene&) { Make("MenuRoot"); });
  Scene* returned = SceneManager::LoadScene("Boot");
  // Boot was built and announced, then replaced by Menu as the outer call returned.
  EXPECT_EQ(returned, nullptr);
  ASSERT_NE(SceneManager::GetActiveScene(), nullptr);
  EXPECT_EQ(SceneManager::GetActiveScene()->name(), "Menu");
  EXPECT_EQ(SceneManager::sceneCount(), 1);
  Ref<GameObject> made = GameObject::Create("After");
  EXPECT_EQ(made->scene()->name(), "Menu");
  EXPECT_EQ(journal, (Journal{"Booter.Awake", "Booter.OnEnable", "Booter.OnDisable", "Booter.OnDestroy",
                              "MenuRoot.Awake", "MenuRoot.OnEnable"}));
}

TEST_F(ReentrancyRuleTest, LoadSceneSingleWhileHandlersLoadAndUnloadOtherScenes) {
  for (const char* n : {"A", "B", "C", "D"}) SceneManager::RegisterScene(n, [this, n](Scene&) { Make(n); });
  SceneManager::LoadScene("A");
  SceneManager::LoadScene("B", LoadSceneMode::Additive);
  int unloads = 0;
  auto unloadedId = SceneManager::sceneUnloaded().Add([&](Scene* s) {
    ++unloads;
    if (s->name() == "A") {
      SceneManager::UnloadScene("B");
      SceneManager::LoadScene("D", LoadSceneMode::Additive);
    }
  });
  auto loadedId = SceneManager::sceneLoaded().Add([&](Scene* s, LoadSceneMode) {
    if (s->name() == "C") SceneManager::LoadScene("A", LoadSceneMode::Additive);
  });
  SceneManager::LoadScene("C");
  std::vector<std::string> loaded;
  for (int i = 0; i < SceneManager::sceneCount(); ++i) loaded.push_back(SceneManager::GetSceneAt(i)->name());
  // A and B went with the single load; the queued unload of B found it gone, D and A came after.
  EXPECT_EQ(loaded, (std::vector<std::string>{"C", "D", "A"}));
  EXPECT_EQ(unloads, 2);
  EXPECT_EQ(SceneManager::GetActiveScene()->name(), "C");
  SceneManager::sceneUnloaded().Remove(unloadedId);
  SceneManager::sceneLoaded().Remove(loadedId);
}

TEST_F(ReentrancyRuleTest, ChildrenOfAKeptRootFollowItsSceneAfterTheOldOneUnloads) {
  SceneManager::RegisterScene("Level", [](Scene&) {});
  SceneManager::RegisterScene("Next", [](Scene&) {});
  SceneManager::LoadScene("Level");
  Ref<GameObject> kept = GameObject::Create("Kept");
  Ref<GameObject> child = GameObject::Create("Child", kept->transform());
  Ref<GameObject> grandChild = GameObject::Create("GrandChild", child->transform());
  DontDestroyOnLoad(kept);
  SceneManager::LoadScene("Next");  // frees "Level"
  EXPECT_EQ(child->scene(), kept->scene());
  grandChild->transform()->SetParent(nullptr);
  EXPECT_EQ(grandChild->scene(), kept->scene());
  child->transform()->SetParent(nullptr);
  EXPECT_EQ(child->scene(), kept->scene());
  EXPECT_EQ(kept->scene()->rootCount(), 3);
  Object::DestroyImmediate(child);
  EXPECT_EQ(kept->scene()->rootCount(), 2);
}

TEST_F(ReentrancyRuleTest, OnDestroyThatDestroysItsParentItsObjectOrAnotherRoot) {
  // Its parent, while the child alone is being destroyed.
  {
    Hooked* p = Make("P");
    Hooked* c = Make("C", p->gameObject());
    Make("D", p->gameObject());
    journal.clear();
    c->onDestroy = [p] { Object::DestroyImmediate(p->gameObject()); };
    Object::DestroyImmediate(c->gameObject());
    EXPECT_EQ(journal, (Journal{"C.OnDisable", "C.OnDestroy", "P.OnDisable", "D.OnDisable", "P.OnDestroy",
                                "D.OnDestroy"}));
    EXPECT_EQ(SceneManager::GetActiveScene()->rootCount(), 0);
  }
  // Its own object, while only the component is being destroyed.
  {
    Hooked* a = Make("A");
    Hooked* other = a->gameObject()->AddComponent<Hooked>();
    journal.clear();
    a->onDestroy = [a] { Object::DestroyImmediate(a->gameObject()); };
    Ref<GameObject> go(a->gameObject());
    Object::DestroyImmediate(a);
    EXPECT_EQ(journal, (Journal{"A.OnDisable", "A.OnDestroy", "A.OnDisable", "A.OnDestroy"}));
    EXPECT_FALSE(go);
    (void)other;
  }
  // Another root of the scene being unloaded, and the World's end with the same hooks.
  for (bool atWorldEnd : {false, true}) {
    SCOPED_TRACE(atWorldEnd ? "World end" : "unload");
    SceneManager::RegisterScene("S", [](Scene&) {});
    SceneManager::LoadScene("S");
    Hooked* first = Make("First");
    Hooked* second = Make("Second");
    Hooked* third = Make("Third");
    Make("Kid", third->gameObject());
    third->onDestroy = [first] { Object::DestroyImmediate(first->gameObject()); };
    second->onDestroy = [third] { Object::DestroyImmediate(third->gameObject()); };
    journal.clear();
    if (atWorldEnd)
      world_.reset();
    else
      SceneManager::LoadScene("S");
    EXPECT_EQ(journal, (Journal{"Third.OnDisable", "Kid.OnDisable", "Third.OnDestroy", "First.OnDisable",
                                "First.OnDestroy", "Kid.OnDestroy", "Second.OnDisable", "Second.OnDestroy"}));
  }
}

// Found by the lifecycle monkey: hooks that switch objects while an activation walk or a
// teardown is under way.
TEST_F(ReentrancyRuleTest, HooksThatSwitchObjectsDuringAWalkLeaveEveryComponentInStep) {
  // A component's OnDisable, run by its own destruction, destroys its parent at once: its
  // OnDestroy runs once, while it is still registered.
  {
    Hooked* p = Make("P");
    Hooked* c = Make("C", p->gameObject());
    journal.clear();
    bool registeredInOnDestroy = false;
    c->onDisable = [p] { Object::DestroyImmediate(p->gameObject()); };
    c->onDestroy = [c, &registeredInOnDestroy] { registeredInOnDestroy = c->Generation() != 0; };
    Object::DestroyImmediate(c);
    EXPECT_EQ(journal, (Journal{"C.OnDisable", "P.OnDisable", "P.OnDestroy", "C.OnDestroy"}));
    EXPECT_TRUE(registeredInOnDestroy);
  }
  // A hook of the activation walk moves a child out of the subtree being switched on: the
  // moved child is still switched on.
  {
    Hooked* root = Make("Root");
    Hooked* a = Make("A", root->gameObject());
    Hooked* b = Make("B", root->gameObject());
    root->gameObject()->SetActive(false);
    a->onEnable = [b] { b->transform()->SetParent(nullptr); };
    journal.clear();
    root->gameObject()->SetActive(true);
    EXPECT_TRUE(b->isActiveAndEnabled());
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "B.OnEnable"), 1);
  }
  // A hook of the walk switching a parent off switches off a child under it: the child's
  // components, switched on when the walk began, get their OnDisable.
  {
    Hooked* top = Make("Top");
    Hooked* mid = Make("Mid", top->gameObject());
    Hooked* leaf = Make("Leaf", mid->gameObject());
    top->onDisable = [mid] { mid->gameObject()->SetActive(false); };
    journal.clear();
    top->gameObject()->SetActive(false);
    EXPECT_FALSE(leaf->isActiveAndEnabled());
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "Leaf.OnDisable"), 1);
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "Mid.OnDisable"), 1);
  }
  // A component switched back on by another's OnDestroy while its object is torn down stays
  // off: OnDestroy never comes without the OnDisable before it.
  {
    Hooked* p = Make("P2");
    Hooked* first = Make("First", p->gameObject());
    Hooked* second = Make("Second", p->gameObject());
    second->SetEnabled(false);
    first->onDestroy = [second] { second->SetEnabled(true); };
    journal.clear();
    Object::DestroyImmediate(p->gameObject());
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "Second.OnEnable"), 0);
  }
}

TEST_F(ReentrancyRuleTest, AHandlerRemovingItselfKeepsItsClosureUntilItReturns) {
  Event<int> e;
  Event<int>::Id self = 0;
  auto text = std::make_shared<std::string>("still here");
  std::vector<std::string> seen;
  self = e.Add([&, text](int v) {
    e.Remove(self);
    seen.push_back(*text + " " + std::to_string(v));  // reads its own capture after Remove
  });
  Event<int>::Id later = e.Add([&](int) { seen.push_back("later"); });
  e.Add([&](int) { e.Remove(later); });
  e.Invoke(1);
  e.Invoke(2);
  EXPECT_EQ(seen, (std::vector<std::string>{"still here 1", "later"}));
  EXPECT_EQ(text.use_count(), 1);  // released once the raise ended
}

TEST_F(ReentrancyRuleTest, CreatingDestroyingOrReparentingInsideForEachObjectStops) {
  Ref<GameObject> a = GameObject::Create("A");
  Ref<GameObject> b = GameObject::Create("B");
  auto walk = [&](const std::function<void()>& act) {
    world_->ForEachObject(
        [&](GameObject*) {
          act();
          return false;
        },
        true);
  };
  EXPECT_DEATH(walk([] { GameObject::Create("X"); }), "inside World::ForEachObject");
  EXPECT_DEATH(walk([&] { Object::DestroyImmediate(b); }), "inside World::ForEachObject");
  EXPECT_DEATH(walk([&] { b->transform()->SetParent(a->transform()); }), "inside World::ForEachObject");
  walk([&] { Object::Destroy(b); });  // a deferred destroy is fine
  Step();
  EXPECT_FALSE(b);
}

#ifndef NDEBUG
TEST_F(ReentrancyRuleTest, ReadingThroughADeadHandleStopsWithTheTypeName) {
  Ref<Hooked> h = Make("H");
  Object::DestroyImmediate(h->gameObject());
  EXPECT_DEATH(h->onAwake = nullptr, "Hooked.*destroyed");
}
#endif

}  // namespace

TEST_F(ReentrancyRuleTest, CallsDeferredInADispatchRunInOrderWhenItEnds) {
  // Many calls deferred in one dispatch, some deferring more: all run once the outermost
  // dispatch ends, in the order they were deferred, each one's own deferrals after it.
  World& w = World::Current();
  std::vector<int> ran;
  {
    World::DispatchScope outer(w);
    {
      World::DispatchScope inner(w);
      for (int i = 0; i < 3000; ++i)
        w.Defer([&ran, &w, i] {
          ran.push_back(i);
          if (i % 1000 == 0) w.Defer([&ran, i] { ran.push_back(100000 + i); });
        });
    }
    EXPECT_TRUE(ran.empty()) << "deferred calls ran inside the outer dispatch";
  }
  std::vector<int> expected;
  for (int i = 0; i < 3000; ++i) expected.push_back(i);
  for (int i : {0, 1000, 2000}) expected.push_back(100000 + i);
  EXPECT_EQ(ran, expected);
  // After the settle a new dispatch defers from an empty list again.
  {
    World::DispatchScope again(w);
    w.Defer([&ran] { ran.push_back(-1); });
  }
  EXPECT_EQ(ran.back(), -1);
  EXPECT_EQ(ran.size(), expected.size() + 1);
}
