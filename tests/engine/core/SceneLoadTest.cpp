/*
 * Covers loading and unloading scenes, at once and over several frames, and the times when
 * creation is refused. The fixture records scene notifications in a list, so the tests can check
 * their order as well as the final state. A helper component tries to create things from its
 * OnDestroy and reports each outcome to a vector owned by the test. Asynchronous operations
 * advance only as the tests call Step, which lets progress be checked frame by frame.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/reflect/Template.h"
#include "support/ReflectTestTypes.h"

using namespace eng;
using testing_support::HookJournal;
using testing_support::Probe;
using Journal = std::vector<std::string>;

namespace {

class SceneLoadTest : public testing_support::AssetsWorld {
 protected:
  void SetUp() override {
    AssetsWorld::SetUp();
    RegisterComponent<Spawner>("Spawner");
    // The first word records the mode: a single load of Second gives "loaded Second", an additive
    // one "added Second".
    SceneManager::sceneLoaded().Add([this](Scene* s, LoadSceneMode m) {
      events.push_back(std::string(m == LoadSceneMode::Single ? "loaded " : "added ") + s->name());
    });
    SceneManager::sceneUnloaded().Add([this](Scene* s) { events.push_back("unloaded " + s->name()); });
  }
  // Tries to create things from OnDestroy.
  struct Spawner : Component {
    // Null until a test sets it, which leaves OnDestroy without effect. The vector belongs to the
    // test and must outlive this component.
    std::vector<bool>* made = nullptr;
    void OnDestroy() override {
      if (!made) return;
      // Results are pushed in a fixed order: object, scene, template instance.
      made->push_back(GameObject::Create("Late") != nullptr);
      made->push_back(SceneManager::LoadScene("Second", LoadSceneMode::Additive) != nullptr);
      auto t = Template::Load("Turret");
      made->push_back(t && Instantiate(*t) != nullptr);
    }
  };
  Journal events;
};

TEST_F(SceneLoadTest, SingleLoadReplacesScenesButKeepsObjectsMarkedToStay) {
  ASSERT_NE(SceneManager::LoadScene("Second"), nullptr);
  GameObject* keeper = GameObject::Create("Keeper");
  keeper->AddComponent<Probe>();
  DontDestroyOnLoad(keeper);
  GameObject* child = GameObject::Create("Child", keeper->transform());
  // A Ref turns false once its object is destroyed, so it can still be tested after the load,
  // where a raw pointer would dangle.
  Ref<GameObject> doomed(GameObject::Find("S"));
  ASSERT_TRUE(doomed);
  ASSERT_NE(SceneManager::LoadScene("Lifecycle"), nullptr);
  EXPECT_FALSE(doomed);
  // Comparing pointers shows that the same object survived, not a copy with the same name.
  EXPECT_EQ(GameObject::Find("Keeper"), keeper);
  EXPECT_EQ(GameObject::Find("Keeper/Child"), child);
  EXPECT_EQ(SceneManager::GetActiveScene()->name(), "Lifecycle");
  // The scene holding the kept objects is not counted.
  EXPECT_EQ(SceneManager::sceneCount(), 1);
  // The old scene is announced as gone before the new one is announced as loaded.
  EXPECT_EQ(events, (Journal{"loaded Second", "unloaded Second", "loaded Lifecycle"}));
  // A new object goes into the active scene, not the kept one.
  GameObject* fresh = GameObject::Create("Fresh");
  EXPECT_EQ(fresh->scene(), SceneManager::GetActiveScene());
  // Keep-alive works on roots only.
  DontDestroyOnLoad(child);
  EXPECT_EQ(child->transform()->parent(), keeper->transform());
}

TEST_F(SceneLoadTest, AsyncLoadHoldsAtNineTenthsUntilActivationIsAllowed) {
  SceneManager::SetLoadFrames(3);
  auto op = SceneManager::LoadSceneAsync("Second", LoadSceneMode::Additive);
  // Set before the first Step, so the load cannot complete while progress is being sampled.
  op->allowSceneActivation = false;
  int completed = 0;
  op->completed.Add([&](AsyncOperation* o) {
    ++completed;
    // Objects are awake before the operation reports done.
    GameObject* s = GameObject::Find("S");
    // The handler runs inside the operation's completion, so both the woken objects and isDone
    // must already be visible to it.
    EXPECT_TRUE(s && s->GetComponent<Probe>()->HasAwoken());
    EXPECT_TRUE(o->isDone());
  });
  std::vector<float> progress;
  for (int i = 0; i < 6; ++i) {
    Step();
    progress.push_back(op->progress());
    EXPECT_FALSE(op->isDone());
  }
  EXPECT_LT(progress[0], progress[1]);
  EXPECT_LT(progress[1], 0.9f);
  // With three load frames, the first two samples rise below 0.9, the third reaches it, and the
  // rest stay there while activation is held.
  for (std::size_t i = 2; i < progress.size(); ++i) EXPECT_FLOAT_EQ(progress[i], 0.9f);
  // Until activation the scene cannot be found by name, even though its loading work has reached
  // the hold point.
  EXPECT_EQ(SceneManager::GetSceneByName("Second"), nullptr);
  op->allowSceneActivation = true;
  // One frame is enough to activate once the hold is lifted.
  Step();
  EXPECT_TRUE(op->isDone());
  EXPECT_FLOAT_EQ(op->progress(), 1.f);
  EXPECT_EQ(completed, 1);
  EXPECT_TRUE(op->error().empty());
  EXPECT_NE(SceneManager::GetSceneByName("Second"), nullptr);
  EXPECT_EQ(events.back(), "added Second");
  // Further frames must not raise completed again.
  Step(3);
  EXPECT_EQ(completed, 1);
}

TEST_F(SceneLoadTest, AsyncLoadOfAnUnknownSceneCompletesWithAnError) {
  auto op = SceneManager::LoadSceneAsync("Nowhere", LoadSceneMode::Additive);
  Step(5);
  // Failure still ends the operation, so code waiting on isDone does not wait forever; the error
  // text tells it apart from success.
  EXPECT_TRUE(op->isDone());
  EXPECT_FALSE(op->error().empty());
}

TEST_F(SceneLoadTest, AsyncUnloadRaisesTheUnloadedNotification) {
  ASSERT_NE(SceneManager::LoadScene("Second", LoadSceneMode::Additive), nullptr);
  auto op = SceneManager::UnloadSceneAsync("Second");
  Step();
  EXPECT_TRUE(op->isDone());
  EXPECT_EQ(SceneManager::GetSceneByName("Second"), nullptr);
  EXPECT_EQ(events.back(), "unloaded Second");
}

TEST_F(SceneLoadTest, NothingIsCreatedWhileASceneUnloads) {
  ASSERT_NE(SceneManager::LoadScene("Second"), nullptr);
  std::vector<bool> made;
  GameObject::Find("S")->AddComponent<Spawner>()->made = &made;
  ASSERT_TRUE(SceneManager::UnloadScene("Second"));
  // Three entries also prove that OnDestroy ran, and ran once; an empty vector would mean the
  // attempts never happened.
  EXPECT_EQ(made, (std::vector<bool>{false, false, false}));
  // Afterwards creation works again.
  EXPECT_NE(GameObject::Create("After"), nullptr);
}

TEST_F(SceneLoadTest, NothingIsCreatedOnceTheGameQuits) {
  std::vector<bool> made;
  GameObject::Create("Q")->AddComponent<Spawner>()->made = &made;
  // Starts true so that the test fails if the quitting handler is never called.
  bool createdInQuitting = true;
  Application::quitting().Add([&] { createdInQuitting = GameObject::Create("Ghost") != nullptr; });
  // Quit is requested before Run, so Run has to raise the quitting event and return without
  // further input.
  Application::Quit();
  world_->Run();
  EXPECT_TRUE(Application::isQuitting());
  EXPECT_FALSE(createdInQuitting);
  // The refusal outlasts Run: creation stays blocked after the loop has ended.
  EXPECT_EQ(GameObject::Create("AfterQuit"), nullptr);
  // Resetting here, while made is still in scope, lets the spawner write its results before they
  // are compared.
  world_.reset();  // tears the scene down: the spawner's OnDestroy is refused too
  EXPECT_EQ(made, (std::vector<bool>{false, false, false}));
}

}  // namespace
