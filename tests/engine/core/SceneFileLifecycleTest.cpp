/*
 * Loads scenes from asset files and checks the order in which their components are validated,
 * woken, started and updated. Probes write their hooks into one shared journal, which the tests
 * compare as a whole and clear between phases, so an extra or misplaced hook fails the comparison.
 * Other tests look at what a component can see during its own Awake, and at how a broken file is
 * reported.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/reflect/ComponentRegistry.h"
#include "support/ReflectTestTypes.h"

using namespace eng;
using testing_support::HookJournal;
using testing_support::Finder;
using testing_support::Probe;
using Journal = std::vector<std::string>;

namespace {

class SceneFileLifecycleTest : public testing_support::AssetsWorld {
 protected:
  // Gives null when the path finds no object, so a comparison fails cleanly; callers that
  // dereference the result rely on the object being there.
  static Probe* ProbeOn(const char* path) {
    GameObject* g = GameObject::Find(path);
    return g ? g->GetComponent<Probe>() : nullptr;
  }
};

TEST_F(SceneFileLifecycleTest, SceneFromJsonWakesAfterTheWholeTreeInContractOrder) {
  // Writes to the same journal as the hooks, which fixes the notification's place after the last
  // Awake. The journal must be empty when the test starts.
  SceneManager::sceneLoaded().Add([](Scene* s, LoadSceneMode) { HookJournal().push_back("loaded " + s->name()); });
  Scene* scene = SceneManager::LoadScene("Lifecycle");
  ASSERT_NE(scene, nullptr);
  EXPECT_EQ(SceneManager::GetActiveScene(), scene);
  EXPECT_EQ(HookJournal(), (Journal{
                               // fields set and checked over the whole tree first (inactive ones too)
                               "A.OnValidate", "B.OnValidate", "B1.OnValidate", "C.OnValidate", "Pad.OnValidate",
                               "Base.OnValidate",
                               // then wake-up in tree order, skipping the inactive branch
                               "F.Awake", "A.Awake", "A.OnEnable", "C.Awake", "Pad.Awake", "Pad.OnEnable", "Base.Awake",
                               "loaded Lifecycle"}));
  EXPECT_EQ(scene->rootCount(), 5);

  HookJournal().clear();
  Step();
  // C and Base woke without being enabled, so they get neither Start nor Update. Both Starts come
  // before the first Update.
  EXPECT_EQ(HookJournal(), (Journal{"A.Start", "Pad.Start", "A.Update", "Pad.Update"}));

  // The inactive branch wakes when it is first activated, with its cross-root reference set.
  HookJournal().clear();
  // The scene's root list includes inactive objects, so B can be picked by name before it has
  // woken.
  GameObject* b = nullptr;
  for (GameObject* r : scene->GetRootGameObjects())
    if (r->name() == "B") b = r;
  ASSERT_NE(b, nullptr);
  b->SetActive(true);
  EXPECT_EQ(HookJournal(), (Journal{"B.Awake", "B.OnEnable", "B1.Awake", "B1.OnEnable"}));
  // B1 refers to A under another root, and the link was resolved although B1 was inactive during
  // the load.
  EXPECT_EQ(b->transform()->Find("B1")->gameObject()->GetComponent<Probe>()->Buddy.Get(), ProbeOn("A"));
  HookJournal().clear();
  Step();
  // Only the newly woken pair gets Start, and their updates follow those of the components enabled
  // earlier.
  EXPECT_EQ(HookJournal(), (Journal{"B.Start", "B1.Start", "A.Update", "Pad.Update", "B.Update", "B1.Update"}));
}

TEST_F(SceneFileLifecycleTest, ASearchByTypeDuringAwakeSeesComponentsNotYetAwake) {
  ASSERT_NE(SceneManager::LoadScene("Lifecycle"), nullptr);
  auto* finder = FindFirstObjectByType<Finder>();
  ASSERT_NE(finder, nullptr);
  // F wakes before A, yet the search from its Awake already finds A's Probe.
  EXPECT_EQ(finder->found, ProbeOn("A"));
  EXPECT_FALSE(finder->foundWasAwake);
  EXPECT_EQ(ProbeOn("A")->Target.Get(), GameObject::Find("C"));
  // C wakes after A, but references are set over the whole tree before the first Awake, so A can
  // already read its target.
  EXPECT_TRUE(ProbeOn("A")->targetSeenInAwake);
}

TEST_F(SceneFileLifecycleTest, ABadSceneFileFailsTheLoadAndLeavesNothingBehind) {
  std::vector<std::string> errors;
  const int w = Log::AddWatcher([&](LogLevel l, std::string_view m) {
    if (l == LogLevel::Error) errors.emplace_back(m);
  });
  EXPECT_EQ(SceneManager::LoadScene("Broken", LoadSceneMode::Additive), nullptr);
  // The watcher holds a reference to the local errors list, so it must go before the test returns.
  Log::RemoveWatcher(w);
  EXPECT_EQ(SceneManager::GetSceneByName("Broken"), nullptr);
  ASSERT_FALSE(errors.empty());
  // The message must lead to the fault: file name, path inside the scene and the unknown type.
  EXPECT_NE(errors.back().find("Broken.json: S.components[0].type: unknown component type 'NoSuchType'"),
            std::string::npos)
      << errors.back();
  EXPECT_EQ(SceneManager::LoadScene("NotAScene", LoadSceneMode::Additive), nullptr);
}

}  // namespace
