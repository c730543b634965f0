/*
 * Exercises MonoSingleton, a component base that keeps one registered instance for each derived
 * class. Instance finds a live component or creates an object for it, Existing only finds one, and
 * a second component takes its whole object down with it. Scene loads end one instance's life and
 * may bring the next. The tests tell the two origins apart by object name: an instance made on
 * demand sits on "T(MonoSingleton)", a placed one on the name its scene gave it.
 */
#include "framework/core/MonoSingleton.h"

#include <gtest/gtest.h>

#include "engine/core/Scene.h"
#include "support/HeadlessWorld.h"

namespace {

class Manager : public MonoSingleton<Manager> {
 public:
  int awakes = 0;
 protected:
  // The override replaces the base hook, so it has to call it; the base registers the instance and
  // deals with duplicates. The counter shows how often the hook ran.
  void Awake() override {
    MonoSingleton::Awake();
    ++awakes;
  }
};

class Other : public MonoSingleton<Other> {};

int CountNamed(const std::string& name) {
  int n = 0;
  eng::World::Current().ForEachObject(
      [&](eng::GameObject* g) {
        // The callback goes on returning true after a match, so the walk continues and duplicates
        // are counted too.
        if (g->name() == name) ++n;
        return true;
      },
      true);
  return n;
}

using MonoSingletonTest = testing_support::HeadlessWorld;

TEST_F(MonoSingletonTest, CreatesOneObjectOnDemandAndReusesIt) {
  Manager* a = Manager::Instance();
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(a->gameObject()->name(), "T(MonoSingleton)");
  EXPECT_EQ(Manager::Instance(), a);
  EXPECT_EQ(CountNamed("T(MonoSingleton)"), 1);
  EXPECT_EQ(a->awakes, 1);
  // Each closed base has its own state.
  EXPECT_NE(static_cast<eng::Component*>(Other::Instance()), static_cast<eng::Component*>(a));
  // The object name does not depend on the derived class, so the Manager and Other objects both
  // match.
  EXPECT_EQ(CountNamed("T(MonoSingleton)"), 2);
}

TEST_F(MonoSingletonTest, SecondComponentDestroysItsWholeObject) {
  Manager* first = eng::GameObject::Create("First")->AddComponent<Manager>();
  eng::GameObject* second = eng::GameObject::Create("Second");
  eng::GameObject* child = eng::GameObject::Create("Child", second->transform());
  // Weak references are needed because both objects die during the Step below.
  eng::Ref<eng::GameObject> secondRef(second), childRef(child);
  Manager* dup = second->AddComponent<Manager>();
  // The duplicate is refused at once, but its object lives until the next Step, so dup can still
  // be read here and not after it.
  EXPECT_FALSE(dup->IsRegisteredInstance());
  Step();
  EXPECT_FALSE(secondRef);
  EXPECT_FALSE(childRef);
  EXPECT_EQ(Manager::Instance(), first);
}

TEST_F(MonoSingletonTest, AfterItsSceneUnloadsFindsTheNextOrCreates) {
  eng::SceneManager::RegisterScene("A", [](eng::Scene&) { eng::GameObject::Create("InA")->AddComponent<Manager>(); });
  eng::SceneManager::RegisterScene("B", [](eng::Scene&) { eng::GameObject::Create("InB")->AddComponent<Manager>(); });
  eng::SceneManager::RegisterScene("Empty", [](eng::Scene&) {});
  eng::SceneManager::LoadScene("A");
  EXPECT_EQ(Manager::Instance()->gameObject()->name(), "InA");
  // Loading B unloads A along with its Manager, so Instance must drop the dead one and search
  // again.
  eng::SceneManager::LoadScene("B");
  EXPECT_EQ(Manager::Instance()->gameObject()->name(), "InB");
  eng::SceneManager::LoadScene("Empty");
  EXPECT_EQ(Manager::Instance()->gameObject()->name(), "T(MonoSingleton)");
}

// Existing() answers the live instance, or the one a new scene brings, and never makes one:
// after a miss and after its object dies it stays null until a scene holds one again.
TEST_F(MonoSingletonTest, ExistingFindsTheLiveOneAndNeverCreates) {
  eng::SceneManager::RegisterScene("WithOne", [](eng::Scene&) { eng::GameObject::Create("Held")->AddComponent<Manager>(); });
  eng::SceneManager::RegisterScene("Bare", [](eng::Scene&) {});
  EXPECT_EQ(Manager::Existing(), nullptr);
  EXPECT_EQ(Manager::Existing(), nullptr);  // the remembered miss
  EXPECT_EQ(CountNamed("T(MonoSingleton)"), 0);
  eng::SceneManager::LoadScene("WithOne");
  Manager* held = Manager::Existing();
  ASSERT_NE(held, nullptr);
  EXPECT_EQ(held->gameObject()->name(), "Held");
  // Instance returns the component that Existing found instead of creating a second one.
  EXPECT_EQ(Manager::Instance(), held);
  eng::SceneManager::LoadScene("Bare");
  EXPECT_EQ(Manager::Existing(), nullptr);
  EXPECT_EQ(CountNamed("T(MonoSingleton)"), 0);
  eng::SceneManager::LoadScene("WithOne");
  ASSERT_NE(Manager::Existing(), nullptr);
  EXPECT_EQ(Manager::Existing()->gameObject()->name(), "Held");
}

TEST_F(MonoSingletonTest, FoundBeforeItsHookRanThenRegistersItsTransform) {
  eng::Component* found = nullptr;
  {
    // Holds back Awake until the scope closes, which opens a gap where the component exists but
    // has not registered itself.
    eng::BuildScope scope;
    eng::GameObject* go = eng::GameObject::Create("Built");
    go->transform()->SetPosition({1, 2, 3});
    go->AddComponent<Manager>();
    found = Manager::Instance();  // sees the component before its Awake
    EXPECT_EQ(found->gameObject(), go);
  }
  // Awake ran once as the scope closed; being found early neither skipped it nor made it run
  // twice.
  EXPECT_EQ(static_cast<Manager*>(found)->awakes, 1);
  EXPECT_TRUE(static_cast<Manager*>(found)->IsRegisteredInstance());
  EXPECT_EQ(Manager::Position(), eng::Vector3(1, 2, 3));
}

TEST_F(MonoSingletonTest, PositionWithoutInstanceIsACallerError) {
  // Position does not create an instance on demand as Instance does, so asking without one throws.
  EXPECT_THROW(Other::Position(), std::logic_error);
}

// A global, since the component that writes it is destroyed by the scene load before the test
// could read a member.
bool gNullDuringUnload = false;
class AsksOnDestroy : public eng::Component {
 public:
  // Runs in the middle of the unload, when Instance must answer null; creating an object here
  // would add one while the scene is being taken down.
  void OnDestroy() override { gNullDuringUnload = Other::Instance() == nullptr; }
};

TEST_F(MonoSingletonTest, AnswersNullWhileASceneUnloads) {
  eng::SceneManager::RegisterScene("Q", [](eng::Scene&) { eng::GameObject::Create("Asker")->AddComponent<AsksOnDestroy>(); });
  eng::SceneManager::RegisterScene("R", [](eng::Scene&) {});
  eng::SceneManager::LoadScene("Q");
  // Cleared just before the load that unloads Q, so a true value can only come from that unload.
  gNullDuringUnload = false;
  eng::SceneManager::LoadScene("R");
  EXPECT_TRUE(gNullDuringUnload);
  EXPECT_EQ(CountNamed("T(MonoSingleton)"), 0);
}

}  // namespace
