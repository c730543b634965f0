// Whole campaign runs through the in-run state: the first level of the default campaign to a
// win, a small fixture level to a loss, ten levels in a row without anything piling up, and
// one level played with one and with eight workers to the same end.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>

#include "data/config/ConfigHolder.h"
#include "data/config/ContentDataSO.h"
#include "data/config/GamePlayVariable.h"
#include "data/config/ItemUnitPropertyOverride.h"
#include "engine/core/Random.h"
#include "engine/input/InputState.h"
#include "engine/input/NullInputBackend.h"
#include "engine/jobs/JobSystem.h"
#include "framework/shell/GameStateManager.h"
#include "gameplay/collision/CollisionSystem.h"
#include "gameplay/collision/CombatSystem.h"
#include "gameplay/map/MapContentGenerator.h"
#include "gameplay/wheel/CharacterUnit.h"
#include "gameplay/wheel/WheelUnit.h"
#include "tests/gameplay/level/LevelWorld.h"

namespace {

using level_test::kSteer;
using level_test::kSwerve;

class CampaignRunTest : public level_test::LevelWorld {
 protected:
  void SetUp() override {
    LevelWorld::SetUp();
    // The tutorial has been begun before: entering the run rolls the wheel at once.
    DataManager::SetTutorialComplete("TutorialGamePlay", {1}, false);
  }

  // Enters the in-run state and plays until the run has ended (10 simulated minutes at most).
  bool Play() {
    GameStateManager::Instance()->PlayState(GameState::InGame);
    return StepUntil([this] { return RunEnded(); });
  }
  float WheelZ() { return level->Turnable ? level->Turnable->transform()->position().z : -1.f; }
  std::string EventResult(const char* name) {
    const auto e = OnlyEvent(name);
    const auto* p = e.Find("game_result");
    return p ? std::get<std::string>(p->value) : std::string();
  }
  int WorldObjects() {
    int n = 0;
    eng::World::Current().ForEachObject([&](eng::GameObject*) { return ++n, true; }, true);
    return n;
  }
};

TEST_F(CampaignRunTest, TheFirstLevelPlaysToAWin) {
  ASSERT_TRUE(LoadWithWheel(1, 1, 0));
  Script(kSteer);
  ASSERT_TRUE(Play()) << "wheel at z " << WheelZ();
  Settle(2);
  EXPECT_TRUE(level->LastRunWon());
  EXPECT_EQ(level->LastProgress(), 100);
  EXPECT_FLOAT_EQ(DataManager::PlayerData->LevelSaveData->Milestone, 0.f) << "a win stores no milestone";
  EXPECT_EQ(EventsNamed("game_start").size(), 1u);
  EXPECT_EQ(EventResult("game_end"), "win");
  EXPECT_FALSE(GameplayManager::IsGameStarted);
}

TEST_F(CampaignRunTest, AFixtureLevelPlaysToALossAtTheTowers) {
  ASSERT_TRUE(LoadWithWheel(1, 1, 0));
  auto fill = level->contentGenerator->GenerateContentData(TowerWall());
  ASSERT_TRUE(Await(fill));
  Script(kSwerve);
  ASSERT_TRUE(Play()) << "wheel at z " << WheelZ();
  Settle(2);
  EXPECT_FALSE(level->LastRunWon());
  // The wheel stopped at the cash towers (finish towers too: the second milestone), past the
  // first finish tower's: one of two.
  EXPECT_EQ(level->LastProgress(), 50);
  EXPECT_FLOAT_EQ(DataManager::PlayerData->LevelSaveData->Milestone, 1.f);
  EXPECT_EQ(EventResult("game_end"), "complete");
}

// The road's end ends the run wherever the wheel is steered: the gate and the last towers
// span the whole width the wheel can reach.
class SteeredRunTest : public CampaignRunTest, public testing::WithParamInterface<float> {};

TEST_P(SteeredRunTest, SteeredToALimitTheRunStillEnds) {
  const float side = GetParam();
  ASSERT_TRUE(LoadWithWheel(1, 1, 0));
  const std::string script = R"({"events": [{"after": 30, "drag": [540, 1500], "delta": [)" +
                             std::to_string(static_cast<int>(side * 900.f)) + R"(, 0], "frames": 20}]})";
  Script(script.c_str());
  GameStateManager::Instance()->PlayState(GameState::InGame);
  ASSERT_TRUE(StepUntil([this] { return RunEnded(); }, 60 * 120)) << "wheel at z " << WheelZ();
  const float limit = level->gamePlayVariable->WheelVariable->XLimit;
  EXPECT_NEAR(level->Turnable->fullBody->localPosition().x, side * limit, 0.05f) << "steered to the limit";
}

INSTANTIATE_TEST_SUITE_P(Limits, SteeredRunTest, testing::Values(1.f, -1.f),
                         [](const testing::TestParamInfo<float>& i) { return i.param > 0 ? "Right" : "Left"; });

// The default campaign's towers grow with its eras: an idle wheel still wins the first era
// and the first levels of later eras, and loses their later levels.
struct IdleCase {
  int timeline, era, content;
  bool wins;
};

class IdleCampaignTest : public CampaignRunTest, public testing::WithParamInterface<IdleCase> {};

TEST_P(IdleCampaignTest, AnIdleWheelFollowsTheDifficultyCurve) {
  const IdleCase c = GetParam();
  ASSERT_TRUE(LoadWithWheel(c.timeline, c.era, c.content));
  Script(R"({"events": []})");
  ASSERT_TRUE(Play()) << "wheel at z " << WheelZ();
  Settle(2);
  EXPECT_EQ(level->LastRunWon(), c.wins);
}

INSTANTIATE_TEST_SUITE_P(Campaign, IdleCampaignTest,
                         testing::Values(IdleCase{1, 1, 0, true}, IdleCase{1, 1, 3, true}, IdleCase{1, 2, 0, true},
                                         IdleCase{1, 2, 2, false}, IdleCase{2, 3, 1, true}, IdleCase{2, 3, 3, false},
                                         IdleCase{4, 4, 3, false}),
                         [](const testing::TestParamInfo<IdleCase>& i) {
                           return "T" + std::to_string(i.param.timeline) + "E" + std::to_string(i.param.era) + "C" +
                                  std::to_string(i.param.content);
                         });

TEST_F(CampaignRunTest, TenLevelsInARowLeaveNothingBehind) {
  int objects = 0;
  for (int n = 1; n <= 10; ++n) {
    ASSERT_TRUE(LoadWithWheel(1, 1, 0)) << "level " << n;
    GameStateManager::Instance()->PlayState(GameState::InGame);
    Step(300);
    GameplayManager::IsGameStarted = false;
    level->EndGame(false);
    ASSERT_TRUE(StepUntil([this] { return RunEnded(); })) << "level " << n;
    EXPECT_EQ(CollisionSystem::Instance()->TargetCount(), 0) << "level " << n;
    if (n == 2) objects = WorldObjects();
    if (n > 2) { EXPECT_LE(WorldObjects(), objects) << "level " << n << ": objects pile up"; }
    EXPECT_GE(CharacterUnit::Count, 0) << "level " << n << ": a unit was returned twice";
  }
  // The combat tick before the next start finds no actor of an earlier run.
  ASSERT_TRUE(LoadWithWheel(1, 1, 0));
  Step(5);
  EXPECT_EQ(CombatSystem::Instance()->ActorCount(), 0);
}

// The end state of one level, folded into one number.
std::uint64_t Fold(std::uint64_t h, double v) {
  const auto q = static_cast<std::int64_t>(v * 1000.0);
  return (h ^ static_cast<std::uint64_t>(q)) * 1099511628211ull;
}

class CampaignDeterminismTest : public CampaignRunTest {
 protected:
  std::uint64_t PlayWith(int workers) {
    eng::JobSystem::SetWorkerCount(workers - 1);
    eng::Random::InitState(7);  // the drops roll their values: both plays draw the same numbers
    std::uint64_t h = 1469598103934665603ull;
    if (!LoadWithWheel(1, 1, 0)) return 0;
    Script(kSteer);
    if (!Play()) return 0;
    const auto p = level->Turnable->transform()->position();
    h = Fold(Fold(Fold(h, p.x), p.y), p.z);
    h = Fold(h, level->Turnable->CardCount());
    h = Fold(h, level->LastProgress());
    h = Fold(h, level->LastRunWon());
    h = Fold(h, eng::Time::frameCount());
    for (const RewardItem& r : level->gamePlayVariable->GetAllRewards())
      h = Fold(Fold(Fold(h, static_cast<int>(r.RewardType)), r.ItemId), r.Quantity);
    for (auto& item : level->contentGenerator->generatedObjects) {
      if (!item) continue;
      const auto q = item->transform()->position();
      h = Fold(Fold(Fold(h, q.x), q.z), item->gameObject()->activeSelf());
    }
    return h;
  }
};

TEST_F(CampaignDeterminismTest, OneAndEightWorkersPlayTheSameLevel) {
  const int before = eng::JobSystem::WorkerCount();
  const std::uint64_t one = PlayWith(1);
  TearDown();
  SetUp();
  const std::uint64_t eight = PlayWith(8);
  eng::JobSystem::SetWorkerCount(before);
  ASSERT_NE(one, 0u) << "the level did not end";
  EXPECT_EQ(one, eight);
}

}  // namespace
