/*
 * Checks the order and timing of component hooks by having a Recorder component append "name.hook"
 * entries to a log that each test compares. Objects are created, activated or destroyed, Step runs
 * a frame, and the log or a handle shows what ran. The fixture owns the log, and the components
 * reach it through a global pointer.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "support/HeadlessWorld.h"

using namespace eng;

namespace {

std::vector<std::string>* gLog = nullptr;

class Recorder : public Component {
 public:
  std::string tag;
  void Awake() override { Note("Awake"); }
  void OnEnable() override { Note("OnEnable"); }
  void Start() override { Note("Start"); }
  void Update() override { Note("Update"); }
  void LateUpdate() override { Note("LateUpdate"); }
  void OnDisable() override { Note("OnDisable"); }
  void OnDestroy() override { Note("OnDestroy"); }
  void Note(const char* hook) {
    // The tag, when set, takes the place of the object's name; without a current log the call does
    // nothing.
    if (gLog) gLog->push_back((tag.empty() ? gameObject()->name() : tag) + "." + hook);
  }
};

class LifecycleTest : public testing_support::HeadlessWorld {
 protected:
  void SetUp() override {
    HeadlessWorld::SetUp();
    gLog = &log;
  }
  void TearDown() override {
    // The base teardown comes first, so hooks it triggers still find a valid log; only then is the
    // pointer dropped.
    HeadlessWorld::TearDown();
    gLog = nullptr;
  }
  std::vector<std::string> log;
};

TEST_F(LifecycleTest, AddComponentAtRunTimeRunsAwakeAndOnEnableInsideTheCall) {
  GameObject* go = GameObject::Create("A");
  go->AddComponent<Recorder>();
  EXPECT_EQ(log, (std::vector<std::string>{"A.Awake", "A.OnEnable"}));
  // Start is held back until the first frame, where it comes just before the first Update.
  Step();
  EXPECT_EQ(log, (std::vector<std::string>{"A.Awake", "A.OnEnable", "A.Start", "A.Update", "A.LateUpdate"}));
}

TEST_F(LifecycleTest, InactiveObjectWakesWhenFirstActivated) {
  GameObject* go = GameObject::Create("A");
  go->SetActive(false);
  go->AddComponent<Recorder>();
  Step();
  EXPECT_TRUE(log.empty());
  go->SetActive(true);
  EXPECT_EQ(log, (std::vector<std::string>{"A.Awake", "A.OnEnable"}));
}

TEST_F(LifecycleTest, DestroyRunsOnDisableThenOnDestroyForChildren) {
  GameObject* parent = GameObject::Create("P");
  GameObject* child = GameObject::Create("C", parent->transform());
  parent->AddComponent<Recorder>();
  child->AddComponent<Recorder>();
  Ref<GameObject> childRef(child);
  // Drops the wake-up entries, leaving only what destruction adds.
  log.clear();
  Object::DestroyImmediate(parent);
  // The whole tree is disabled before the first OnDestroy, parent ahead of child in both passes.
  EXPECT_EQ(log, (std::vector<std::string>{"P.OnDisable", "C.OnDisable", "P.OnDestroy", "C.OnDestroy"}));
  EXPECT_FALSE(childRef);
}

TEST_F(LifecycleTest, DeferredDestroyTakesEffectAtEndOfFrame) {
  GameObject* go = GameObject::Create("A");
  Ref<GameObject> ref(go);
  Object::Destroy(go);
  EXPECT_TRUE(ref);
  Step();
  EXPECT_FALSE(ref);
}

TEST_F(LifecycleTest, TreeBuiltInScopeWakesAfterWholeTreeAndSearchSeesUnawokenComponents) {
  struct Finder : Component {
    Recorder* seen = nullptr;
    void Awake() override { seen = FindFirstObjectByType<Recorder>(); }
  };
  Finder* finder = nullptr;
  {
    // Waking waits until the scope closes. A's Finder wakes before B's Recorder, yet its search
    // must already find that Recorder.
    BuildScope scope;
    GameObject* a = GameObject::Create("A");
    finder = a->AddComponent<Finder>();
    GameObject* b = GameObject::Create("B");
    b->AddComponent<Recorder>();
    EXPECT_TRUE(log.empty());
  }
  ASSERT_NE(finder->seen, nullptr);
  EXPECT_EQ(log, (std::vector<std::string>{"B.Awake", "B.OnEnable"}));
}

}  // namespace
