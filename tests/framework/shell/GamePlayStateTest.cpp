// The in-run state: the tutorial flag is read on entry, the run starts only once the gameplay
// group has shown, and without a level driver nothing starts.
#include <gtest/gtest.h>

#include "framework/shell/GameStateManager.h"
#include "framework/shell/GamePlayState.h"
#include "gameplay/wheel/WheelUnit.h"
#include "tests/gameplay/level/LevelWorld.h"

namespace {

class GamePlayStateTest : public level_test::LevelWorld {
 protected:
  void MarkTutorialStarted() { DataManager::SetTutorialComplete("TutorialGamePlay", {1}, false); }
  GameStateManager* states() { return GameStateManager::Instance(); }
};

TEST_F(GamePlayStateTest, TheRunStartsAfterTheGroupShowsWithTheFlagReadOnEntry) {
  struct Case { bool startedBefore; WheelState wheel; };
  for (auto c : std::vector<Case>{{false, WheelState::Idle}, {true, WheelState::Active}}) {
    DataManager::PlayerData->TutorialDataList->clear();  // a loaded player has begun it
    ASSERT_TRUE(LoadWithWheel(1, 1, 0));
    if (c.startedBefore) MarkTutorialStarted();
    states()->PlayState(GameState::InGame);
    EXPECT_FALSE(GameplayManager::IsGameStarted) << "the group takes frames to show";
    // Marked while the group shows: too late for this entry.
    MarkTutorialStarted();
    ASSERT_TRUE(StepUntil([] { return GameplayManager::IsGameStarted; }, 120));
    EXPECT_EQ(level->Turnable->currentState, c.wheel) << "tutorial started before: " << c.startedBefore;
    GameplayManager::IsGameStarted = false;
    DataManager::PlayerData->TutorialDataList->clear();
  }
}

TEST_F(GamePlayStateTest, WithoutALevelDriverEnteringStartsNothing) {
  eng::Object::DestroyImmediate(level->gameObject());
  Step();
  states()->PlayState(GameState::InGame);
  Step(30);
  EXPECT_TRUE(states()->IsState(GameState::InGame));
  EXPECT_FALSE(GameplayManager::IsGameStarted);
  EXPECT_EQ(eng::FindFirstObjectByType<GameplayManager>(), nullptr) << "entering made no driver";
}

}  // namespace
