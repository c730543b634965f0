// The loop from a fresh profile: boot to the main menu, tap the play button by path, win the
// first level with scripted steering, continue from the end-of-level layer back to the main
// menu with the next level behind it, and a second launch on the profile boots to the same place.
#include <gtest/gtest.h>

#include "engine/input/InputSimulator.h"
#include "engine/input/InputState.h"
#include "engine/input/NullInputBackend.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/core/Time.h"
#include "framework/shell/GameStateManager.h"
#include "gameplay/level/GameplayManager.h"
#include "gameplay/wheel/WheelUnit.h"
#include "support/TapTargets.h"
#include "tests/framework/shell/BootFixture.h"
#include "ui/framework/LayerManager.h"
#include "ui/screens/VictoryPanel.h"
#include "ui/screens/endgame/UIEndGameLayer.h"
#include "ui/screens/menu/StartGameButton.h"

namespace {

constexpr const char* kSteer = R"({"events": [
  {"after": 90, "drag": [540, 1500], "delta": [-160, 0], "frames": 30},
  {"after": 60, "drag": [380, 1500], "delta": [160, 0], "frames": 30}
]})";

class BootEndToEndTest : public boot_test::BootWorld {
 protected:
  static std::string PathOf(const eng::Component* c) { return testing_support::PathOf(c); }
  static bool Tappable(const eng::Component* c) { return testing_support::Tappable(c); }
  void Script(const char* text) {
    auto backend = std::make_unique<eng::NullInputBackend>();
    std::string error;
    ASSERT_TRUE(backend->LoadScriptText(text, "script", error)) << error;
    eng::InputState::Current()->SetBackend(std::move(backend));
  }
  StartGameButton* PlayButton() { return eng::FindFirstObjectByType<StartGameButton>(); }
  VictoryPanel* Panel() {
    LayerManager* layers = LayerManager::Existing();
    auto* end = layers ? dynamic_cast<UIEndGameLayer*>(layers->GetLayerBase(LayerType::EndGameLayer)) : nullptr;
    return end ? end->victoryPanel.Get() : nullptr;
  }
  LevelSaveData& Position() { return *DataManager::PlayerData->LevelSaveData; }
  void Loop(const char* steering);
};

TEST_F(BootEndToEndTest, AFreshProfileBootsToTheMenuAndWinsTheFirstLevelFromThePlayButton) {
  Loop(kSteer);
}

void BootEndToEndTest::Loop(const char* steering) {
  Offline();
  Boot();
  ASSERT_TRUE(ReachedState(GameState::MainMenu));
  ASSERT_TRUE(StepUntil([this] { return Tappable(PlayButton()); }, 60 * 10)) << "the play button is not shown";
  const int firstLevel = DataManager::PlayerData->LevelDisplay;
  ASSERT_FALSE(SceneLoaded("S_Loading"));

  Script(R"({"events": []})");
  eng::InputSimulator::Tap(PathOf(PlayButton()));
  ASSERT_TRUE(ReachedState(GameState::InGame));
  Script(steering);
  GameplayManager* level = eng::FindFirstObjectByType<GameplayManager>();
  ASSERT_NE(level, nullptr);
  const bool ended = StepUntil([level] { return level->EndTask() && level->EndTask()->IsCompleted(); }, 60 * 600);
  ASSERT_TRUE(ended);
  EXPECT_TRUE(level->LastRunWon());

  ASSERT_TRUE(StepUntil([this] { return Panel() && Tappable(Panel()->continueButton.Get()); }, 60 * 30));
  const int nextLevel = DataManager::PlayerData->LevelDisplay;
  EXPECT_EQ(nextLevel, firstLevel + 1) << "the win moved the player on";

  // Continue: the next level loads and waits behind the main menu.
  Script(R"({"events": []})");
  eng::InputSimulator::Tap(PathOf(Panel()->continueButton.Get()));
  ASSERT_TRUE(StepUntil([] { return GameStateManager::Current() == GameState::MainMenu; }, 60 * 60));
  ASSERT_TRUE(StepUntil([this] { return Tappable(PlayButton()); }, 60 * 10)) << "the menu is not back";
  GameplayManager* again = eng::FindFirstObjectByType<GameplayManager>();
  ASSERT_NE(again, nullptr);
  EXPECT_EQ(DataManager::PlayerData->LevelDisplay, nextLevel);
  const LevelSaveData position = Position();
  StepUntil([] { return false; }, 30);  // the level's save lands

  // A second process on the profile boots to the same place.
  Relaunch();
  Offline();
  Boot();
  ASSERT_TRUE(ReachedState(GameState::MainMenu));
  EXPECT_EQ(DataManager::PlayerData->LevelDisplay, nextLevel);
  EXPECT_EQ(Position().TimeLineId, position.TimeLineId);
  EXPECT_EQ(Position().EraId, position.EraId);
  EXPECT_EQ(Position().ContentId, position.ContentId);
}

}  // namespace
