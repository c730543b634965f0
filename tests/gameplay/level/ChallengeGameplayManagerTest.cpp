// The challenge driver's part of the campaign: mode switching, a load that finishes when the
// mode has no manager, and its end of a run.
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "framework/shell/GameEventBus.h"
#include "gameplay/camera/CameraManager.h"
#include "gameplay/level/ChallengeGameplayManager.h"
#include "gameplay/level/WaveDefenseChallengeManager.h"
#include "tests/gameplay/level/LevelWorld.h"

namespace {

// The tests switch the challenge driver between modes and end its runs, watching the camera's
// states, the event bus and the analytics events. Campaign and challenge meet in both: a campaign
// load ends the challenge mode, and the level's EndChallenge ends a challenge run. The mode and
// the run flag are static and outlive a test, so TearDown resets them before the base world is
// taken down.
class ChallengeDriverTest : public level_test::LevelWorld {
 protected:
  void TearDown() override {
    ChallengeGameplayManager::IsGameStarted = false;
    ChallengeGameplayManager::CurrentChallengeMode = ChallengeMode::None;
    LevelWorld::TearDown();
  }
  ChallengeGameplayManager* challenge() { return ChallengeGameplayManager::Instance(); }
};

TEST_F(ChallengeDriverTest, ModesSwitchTheCameraAndTheCampaignLoadEndsThem) {
  CameraFollow* follow = CameraManager::Instance()->GetCameraFollow();
  // Kept for two comparisons: the same name must give another state in the challenge, and this
  // very one after the return.
  const auto campaignWaiting = follow->GetStateByName(CameraStateName::Waiting);
  challenge()->waveDefenseChallengeManager.Reset();
  auto load = challenge()->LoadCurrentChallengeAsync(ChallengeMode::WaveDefense);
  EXPECT_TRUE(load.IsCompleted()) << "no wave-defence manager: the load ends at once";
  EXPECT_EQ(ChallengeGameplayManager::CurrentChallengeMode, ChallengeMode::WaveDefense);
  EXPECT_NE(follow->GetStateByName(CameraStateName::Waiting), campaignWaiting);
  EXPECT_FALSE(follow->HasState(CameraStateName::TrackPreview)) << "the challenge's own states";
  // With no manager to ask, the driver answers with an empty list and a null wheel.
  EXPECT_TRUE(challenge()->GetAllRewards().empty());
  EXPECT_EQ(challenge()->GetTurnable(), nullptr);

  // Nothing else leaves the challenge here; loading the campaign level resets the mode and the
  // camera states.
  ASSERT_TRUE(Load(1, 1, 0));
  EXPECT_EQ(ChallengeGameplayManager::CurrentChallengeMode, ChallengeMode::None);
  EXPECT_TRUE(follow->HasState(CameraStateName::TrackPreview)) << "the campaign's states are back";
  EXPECT_EQ(follow->GetStateByName(CameraStateName::Waiting), campaignWaiting);
}

TEST_F(ChallengeDriverTest, EndingReportsNoProgressAndNoMilestones) {
  std::vector<std::pair<GameplayMode, bool>> states;
  GameEventBus::OnChangeGameplayState.Add(level, [&](GameplayMode m, bool on) { states.emplace_back(m, on); });
  // A lost challenge reports "lose", whereas the lost campaign run in CampaignRunTest reports
  // "complete".
  struct Case { ChallengeMode mode; bool win; GameplayMode reported; const char* result; };
  for (auto c : std::vector<Case>{{ChallengeMode::TowerAttack, true, GameplayMode::TowerAttack, "win"},
                                  {ChallengeMode::WaveDefense, false, GameplayMode::WaveDefense, "lose"}}) {
    states.clear();
    analytics().ClearEvents();
    auto load = challenge()->LoadCurrentChallengeAsync(c.mode);
    ASSERT_TRUE(Await(load));
    states.clear();
    challenge()->StartGame();
    ASSERT_TRUE(ChallengeGameplayManager::IsGameStarted);
    // Loading and starting may announce states of their own; clearing after them leaves just what
    // EndChallenge sends, which must be a single "off" for the mode.
    states.clear();
    level->EndChallenge(c.win);
    Settle(2);
    EXPECT_FALSE(ChallengeGameplayManager::IsGameStarted);
    EXPECT_EQ(states, (std::vector<std::pair<GameplayMode, bool>>{{c.reported, false}}));
    const auto end = OnlyEvent("game_end");
    EXPECT_EQ(services_test::IntParam(end, "progress"), 0);
    EXPECT_EQ(services_test::IntParam(end, "pillar"), 0);
    // Stops the test before the next line would dereference a null result.
    ASSERT_NE(end.Find("game_result"), nullptr);
    EXPECT_EQ(std::get<std::string>(end.Find("game_result")->value), c.result);
  }
}

}  // namespace
