/*
 * Checks a global log switch, the scene component that sets it, and a null test for engine
 * objects. A log watcher collects each message with its level, so silenced output shows up as
 * missing entries. The switch outlives a single test, which is why the teardown turns it on again.
 */
#include "framework/core/Debug.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "framework/core/DebugOnOff.h"
#include "framework/core/EngineNull.h"
#include "support/HeadlessWorld.h"

namespace {

class DebugTest : public testing_support::HeadlessWorld {
 protected:
  void SetUp() override {
    HeadlessWorld::SetUp();
    // The text is copied because a string_view does not own the characters it points to.
    watcher_ = eng::Log::AddWatcher([this](eng::LogLevel l, std::string_view m) { seen_.emplace_back(l, std::string(m)); });
  }
  void TearDown() override {
    // The watcher captures this, so it has to be removed before the fixture is destroyed.
    eng::Log::RemoveWatcher(watcher_);
    DebugOnOff::SetOn(true);
    HeadlessWorld::TearDown();
  }
  void LogAll() {
    Debug::Log("plain {}", 1);
    Debug::LogWarning("warning {:.1f}", 2.5);
    Debug::LogError("error {}", "three");
  }
  int watcher_ = 0;
  std::vector<std::pair<eng::LogLevel, std::string>> seen_;
};

using Seen = std::vector<std::pair<eng::LogLevel, std::string>>;

TEST_F(DebugTest, SwitchSilencesPlainAndWarningLogsButNeverErrors) {
  LogAll();
  EXPECT_EQ(seen_, (Seen{{eng::LogLevel::Info, "plain 1"}, {eng::LogLevel::Warning, "warning 2.5"}, {eng::LogLevel::Error, "error three"}}));

  seen_.clear();
  DebugOnOff::SetOn(false);
  LogAll();
  EXPECT_EQ(seen_, (Seen{{eng::LogLevel::Error, "error three"}}));
}

TEST_F(DebugTest, SceneSwitchAppliesItsFlagWhenCreated) {
  eng::GameObject* go = eng::GameObject::Create("Boot");
  // The object is active, so the creation hook runs inside AddComponent with the flag's default,
  // before this assignment.
  go->AddComponent<DebugOnOff>()->debugOn = false;  // set after creation: not applied
  EXPECT_TRUE(DebugOnOff::IsOn());

  eng::GameObject* inactive = eng::GameObject::Create("Release");
  // Deactivating first delays the hook and leaves time to set the flag.
  inactive->SetActive(false);
  inactive->AddComponent<DebugOnOff>()->debugOn = false;
  inactive->SetActive(true);  // the creation hook runs on first activation
  EXPECT_FALSE(DebugOnOff::IsOn());
  Debug::Log("hidden");
  EXPECT_TRUE(seen_.empty());
}

TEST_F(DebugTest, EngineNullCountsAbsentDestroyedAndDyingObjects) {
  EXPECT_TRUE(EngineNull::IsNull(eng::Ref<eng::GameObject>{}));
  EXPECT_TRUE(EngineNull::IsNull(static_cast<const eng::Object*>(nullptr)));

  eng::GameObject* go = eng::GameObject::Create("Enemy");
  auto* t = go->transform();
  eng::Ref<eng::GameObject> ref(go);
  eng::Ref<eng::Transform> part(t);
  EXPECT_FALSE(EngineNull::IsNull(ref));
  EXPECT_FALSE(EngineNull::IsNull(part));
  EXPECT_EQ(EngineNull::OrNull(part), t);

  eng::Object::Destroy(go);  // deferred to the end of the frame: already on its way out
  EXPECT_TRUE(EngineNull::IsNull(ref));
  // The transform counts as null too, although Destroy was called on its game object.
  EXPECT_TRUE(EngineNull::IsNull(part));
  EXPECT_EQ(EngineNull::OrNull(part), nullptr);
  Step();
  // Once the frame has ended the reference itself yields null; before that, only the null test
  // reported the object as gone.
  EXPECT_EQ(ref.Get(), nullptr);
  EXPECT_TRUE(EngineNull::IsNull(ref));
  EXPECT_TRUE(EngineNull::IsNull(part));
}

}  // namespace
