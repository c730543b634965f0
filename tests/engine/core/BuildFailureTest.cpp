// A component that throws while its tree is set up (a configuration file failing its check in
// Awake): the failure reaches the caller as an exception or a failed scene load, the rest of
// the tree is still woken, and nothing ends the process from the build scope's destructor.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "support/HeadlessWorld.h"

using namespace eng;

namespace {

std::vector<std::string> gWoken;

struct FailsInAwake : Component {
  void Awake() override {
    gWoken.push_back("fails " + gameObject()->name());
    throw std::runtime_error("Config.json: MaxHeart: must be above 0");
  }
};
struct Wakes : Component {
  void Awake() override { gWoken.push_back("wakes " + gameObject()->name()); }
};

class BuildFailureTest : public testing_support::HeadlessWorld {
 protected:
  void SetUp() override {
    HeadlessWorld::SetUp();
    gWoken.clear();
    watcher_ = Log::AddWatcher([this](LogLevel level, std::string_view line) {
      if (level >= LogLevel::Error) errors_.emplace_back(line);
    });
  }
  void TearDown() override {
    Log::RemoveWatcher(watcher_);
    HeadlessWorld::TearDown();
  }
  static void Build(const std::vector<bool>& failing) {
    BuildScope scope;
    for (std::size_t i = 0; i < failing.size(); ++i) {
      Ref<GameObject> go = GameObject::Create("N" + std::to_string(i));
      if (failing[i])
        go->AddComponent<FailsInAwake>();
      else
        go->AddComponent<Wakes>();
    }
  }
  int watcher_ = 0;
  std::vector<std::string> errors_;
};

TEST_F(BuildFailureTest, TheFirstFailureIsThrownOnceEveryObjectIsWokenAndLaterOnesAreLogged) {
  try {
    Build({false, true, false, true});
    ADD_FAILURE() << "the failure did not reach the caller";
  } catch (const std::runtime_error& e) {
    EXPECT_STREQ(e.what(), "Config.json: MaxHeart: must be above 0");
  }
  EXPECT_EQ(gWoken, (std::vector<std::string>{"wakes N0", "fails N1", "wakes N2", "fails N3"}));
  ASSERT_EQ(errors_.size(), 1u);
  EXPECT_NE(errors_[0].find("'N3' failed while its tree was set up: Config.json: MaxHeart"), std::string::npos)
      << errors_[0];
  // The World is usable after it: a new build wakes as usual.
  gWoken.clear();
  EXPECT_NO_THROW(Build({false}));
  EXPECT_EQ(gWoken, (std::vector<std::string>{"wakes N0"}));
}

TEST_F(BuildFailureTest, AFailureWhileAnotherExceptionLeavesTheScopeIsLogged) {
  try {
    BuildScope scope;
    GameObject::Create("Bad")->AddComponent<FailsInAwake>();
    throw std::logic_error("the builder failed first");
  } catch (const std::logic_error& e) {
    EXPECT_STREQ(e.what(), "the builder failed first");
  }
  EXPECT_EQ(gWoken, (std::vector<std::string>{"fails Bad"}));
  ASSERT_EQ(errors_.size(), 1u);
  EXPECT_NE(errors_[0].find("MaxHeart"), std::string::npos) << errors_[0];
}

TEST_F(BuildFailureTest, ASceneWhoseComponentFailsDoesNotLoadAndSaysWhy) {
  bool fail = true;
  SceneManager::RegisterScene("Failing", [&fail](Scene&) {
    GameObject::Create("Holder")->AddComponent<Wakes>();
    if (fail) GameObject::Create("Config")->AddComponent<FailsInAwake>();
  });
  EXPECT_EQ(SceneManager::LoadScene("Failing"), nullptr);
  EXPECT_EQ(SceneManager::GetSceneByName("Failing"), nullptr) << "the half-built scene is unloaded";
  ASSERT_FALSE(errors_.empty());
  EXPECT_NE(errors_.back().find("scene 'Failing': Config.json: MaxHeart: must be above 0"), std::string::npos)
      << errors_.back();
  // Once the cause is gone the scene loads (the boot's retry).
  fail = false;
  EXPECT_NE(SceneManager::LoadScene("Failing"), nullptr);
}

}  // namespace
