// The gameplay scene started on its own, as `dovaleth --scene S_GamePlay` runs it: what the
// main scene gives the boot must be there before the run locks the input.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/service/DataManager.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/ui/UiTypes.h"
#include "framework/shell/GameStateManager.h"
#include "framework/shell/ShellTypes.h"
#include "gameplay/GameplayTypes.h"
#include "support/HeadlessWorld.h"
#include "tools/DeveloperScenes.h"
#include "tools/GamePlayDeveloperStart.h"
#include "tools/RoadPreview.h"
#include "ui/framework/LayerManager.h"
#include "ui/framework/UIFullScreenBlocker.h"
#include "ui/framework/UILoadingManager.h"
#include "ui/framework/UiLayerTypes.h"
#include "ui/framework/WidgetTypes.h"
#include "ui/screens/currency/RewardFlyManager.h"

namespace {

class GamePlayDeveloperStartTest : public testing_support::HeadlessWorld {
 protected:
  void SetUp() override {
    HeadlessWorld::SetUp();
    // What the gameplay scene and its start need.
    eng::UiTypes::Register();
    GameplayTypes::Register();
    ShellTypes::Register();
    WidgetTypes::Register();
    UiLayerTypes::Register();
    DeveloperScenes::Register();
    watcher_ = eng::Log::AddWatcher([this](eng::LogLevel level, std::string_view message) {
      if (level >= eng::LogLevel::Warning) logged_.emplace_back(message);
    });
  }
  void TearDown() override {
    eng::Log::RemoveWatcher(watcher_);
    DataManager::Shutdown();
    HeadlessWorld::TearDown();
  }
  template <typename T>
  static std::size_t Count() {
    return eng::FindObjectsByType<T>(true).size();
  }

  int watcher_ = 0;
  std::vector<std::string> logged_;
};

TEST_F(GamePlayDeveloperStartTest, TheRunStartsWithTheOverlaysOnceEachAndTheBlockerCoversTheScreen) {
  ASSERT_TRUE(eng::SceneManager::LoadScene("S_GamePlay"));
  for (int i = 0; i < 600 && GameStateManager::Current() != GameState::InGame; ++i) Step();
  ASSERT_EQ(GameStateManager::Current(), GameState::InGame);

  // The scene's own layer stack is kept; each overlay of the main scene is made once.
  EXPECT_EQ(Count<LayerManager>(), 1u);
  EXPECT_EQ(Count<UIFullScreenBlocker>(), 1u);
  EXPECT_EQ(Count<UILoadingManager>(), 1u);
  EXPECT_EQ(Count<RewardFlyManager>(), 1u);

  UIFullScreenBlocker* blocker = UIFullScreenBlocker::Instance();
  ASSERT_NE(blocker, nullptr);
  ASSERT_TRUE(blocker->canvas);
  blocker->Lock(0);  // the new-era gate's key
  EXPECT_TRUE(blocker->canvas->enabled());
  blocker->Unlock(0);
  EXPECT_FALSE(blocker->canvas->enabled());
  for (const std::string& line : logged_) ADD_FAILURE() << line;
}

// `--scene S_GamePlay --level 9,9,9`: no such level, so the run fails (the executable exits
// with a failure status on it) instead of quitting as if it had played.
TEST_F(GamePlayDeveloperStartTest, ALevelThatDoesNotExistEndsTheStartAsAFailure) {
  ASSERT_TRUE(RoadPreview::SetLevel("9,9,9"));
  GamePlayDeveloperStart::RunFailed = false;
  ASSERT_TRUE(eng::SceneManager::LoadScene("S_GamePlay"));
  for (int i = 0; i < 600 && !world_->quitRequested(); ++i) Step();
  RoadPreview::SetLevel("1,1,0");
  EXPECT_TRUE(world_->quitRequested());
  EXPECT_TRUE(GamePlayDeveloperStart::RunFailed);
  EXPECT_NE(GameStateManager::Current(), GameState::InGame);
}

}  // namespace
