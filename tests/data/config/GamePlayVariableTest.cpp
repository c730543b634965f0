/*
 * Checks how GamePlayVariable changes the values of a run: forward speed, turn duration, reach,
 * evolution progress and collected rewards. The fixture loads an empty folder, then builds a
 * one-era campaign and the wheel limits in code, so the expected numbers follow from the constants
 * in SetUp. Changes are written into run, while the limits for fire and evolution changes come
 * from the holder, picked by the static game mode and the player's saved era, so both must be set
 * before a change is made.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <vector>

#include "data/config/ConfigHolder.h"
#include "data/config/EvolutionConfigSO.h"
#include "data/config/GamePlayVariable.h"
#include "data/config/ItemDataSO.h"
#include "data/service/DataManager.h"
#include "framework/shell/GameEventBus.h"
#include "gameplay/level/ChallengeGameplayManager.h"
#include "data/config/GameplayStatic.h"
#include "data/config/WheelVariable.h"
#include "support/HeadlessWorld.h"

namespace {

// A campaign of one era holding the item and evolution tables, and the wheel limits of the
// campaign only; the run variables start at known values.
class GamePlayVariableTest : public testing_support::HeadlessWorld {
 protected:
  void SetUp() override {
    HeadlessWorld::SetUp();
    world_->Service<ConfigService>().LoadFolder(empty_.path());
    DataManager::PlayerData = std::make_shared<PlayerData>();
    DataManager::PlayerData->LevelSaveData->TimeLineId = 0;
    DataManager::PlayerData->LevelSaveData->EraId = 1;
    GameplayStatic::CurrentGameplayStatic = GameplayMode::Main;
    ChallengeGameplayManager::CurrentChallengeMode = ChallengeMode::None;

    holder = ConfigHolder::Instance();
    ASSERT_NE(holder, nullptr);
    items = std::make_shared<ItemDataSO>();
    items->_maxFireRatePoint = 10.f;
    items->_maxFireRangePoint = 5.f;
    evolution = std::make_shared<EvolutionConfigSO>();
    // Three rows of 10 points each, which makes 3 the top capacity in the evolution test.
    for (int points : {10, 10, 10}) evolution->EvolutionLevels.push_back(EvolutionLevel{0, points});
    evolution->OnValidate();
    auto era = std::make_shared<EraDataSO>();
    era->ItemConfig = items;
    era->EvolutionConfig = evolution;
    auto timeline = std::make_shared<TimelineDataSO>();
    timeline->Eras.push_back(era);
    timeline->OnValidate();
    holder->CampaignConfigSO = std::make_shared<CampaignConfigSO>();
    holder->CampaignConfigSO->Timelines.push_back(timeline);
    holder->CampaignConfigSO->OnValidate();
    holder->ItemConfigSO = std::make_shared<ItemConfigSO>();
    // The last four numbers are the turn limits, 0.6 to 1.2, and the reach limits, 25 to 50. Only
    // Main gets an entry, so a test can switch to TowerAttack to run without limits.
    holder->ItemConfigSO->WheelConfigs.insert(GameplayMode::Main, WheelConfig{1.2f, 0.6f, 1.2f, 25.f, 50.f});

    run.WheelVariable = std::make_shared<WheelVariable>();
    run.WheelVariable->DefaultForwardSpeed = 10.f;
    run.WheelVariable->ForwardSpeed = 10.f;
    run.WheelVariable->TurnDuration = 1.2f;
    run.CharacterVariable = std::make_shared<CharacterVariable>();
    run.CharacterVariable->MoveVariable = std::make_shared<MoveVariable>();
    run.CharacterVariable->MoveVariable->MaxDistance = 30.f;
    run.EvolutionVariable = std::make_shared<EvolutionVariable>();
  }
  void TearDown() override {
    DataManager::PlayerData.reset();
    GameplayStatic::CurrentGameplayStatic = GameplayMode::None;
    HeadlessWorld::TearDown();
  }

  float Speed() const { return run.WheelVariable->ForwardSpeed; }
  float Turn() const { return run.WheelVariable->TurnDuration; }
  float Reach() const { return run.CharacterVariable->MoveVariable->MaxDistance; }

  testing_support::TempDir empty_;
  ConfigHolder* holder = nullptr;
  std::shared_ptr<ItemDataSO> items;
  std::shared_ptr<EvolutionConfigSO> evolution;
  GamePlayVariable run;
};

// A change is stored once it reaches the larger of 1e-6 times the magnitude and 8 denormal steps.
// At 1000 the limit is about 0.001, so 1000.0001 is dropped and 1000.01 is stored; from 0, exactly
// 8 steps are stored and 7 are not.
TEST(GamePlayVariableNearEquality, StoresOnlyChangesAboveTheRelativeTolerance) {
  const float tiny = std::numeric_limits<float>::denorm_min();
  struct Case { float from, to; bool stored; };
  for (auto c : std::vector<Case>{{1.f, 1.f, false},
                                  {1.f, 1.0000001f, false},   // below 1e-6 of the magnitude
                                  {1.f, 1.00001f, true},
                                  {1000.f, 1000.0001f, false},
                                  {1000.f, 1000.01f, true},
                                  {0.f, 8.f * tiny, true},     // the absolute floor near zero
                                  {0.f, 7.f * tiny, false},
                                  {-3.f, 3.f, true}})
    EXPECT_EQ(GamePlayVariable::DiffersEnough(c.from, c.to), c.stored) << c.from << " -> " << c.to;
}

TEST_F(GamePlayVariableTest, MoveSpeedChangesStayWithinTheirOwnPercentageOfTheDefault) {
  // Each step is a change in percent and the speed it leaves: repeats never add up.
  struct Step { float percent, speed; };
  // A step adds its percentage of the default 10, then holds the result within that percentage
  // either side of 10. The second 20 gives 12 + 2 = 14, held at 12; 50 gives 8 + 5 = 13, inside 5
  // to 15; -5 gives 13 - 0.5 = 12.5, held at 10.5.
  for (auto s : std::vector<Step>{{20.f, 12.f}, {20.f, 12.f}, {-20.f, 10.f}, {-20.f, 8.f}, {50.f, 13.f}, {-5.f, 10.5f}}) {
    run.ChangeMoveSpeedVariable(s.percent);
    EXPECT_FLOAT_EQ(Speed(), s.speed) << "after " << s.percent << "%";
  }
  run.ResetWheelVariable_MoveSpeed();
  EXPECT_FLOAT_EQ(Speed(), 10.f);
}

TEST_F(GamePlayVariableTest, FireRateAndRangeStepByTheirSpanOverTheItemPoints) {
  // Turn: (1.2 - 0.6) / 10 points = 0.06 s per point, a positive change shortens the turn.
  run.ChangeFireRateVariable(5.f);
  // 1.2 - 5 * 0.06 = 0.9, compared with a margin for float rounding; the clamped results below
  // equal the limits themselves.
  EXPECT_NEAR(Turn(), 0.9f, 1e-5f);
  run.ChangeFireRateVariable(100.f);
  EXPECT_FLOAT_EQ(Turn(), 0.6f) << "stops at MinFireRate";
  run.ChangeFireRateVariable(-100.f);
  EXPECT_FLOAT_EQ(Turn(), 1.2f) << "stops at MaxFireRate";

  // Reach: (50 - 25) / 5 points = 5 units per point.
  run.ChangeFireRangeVariable(1.f);
  EXPECT_FLOAT_EQ(Reach(), 35.f);
  // 35 - 10 * 5 = -15, so the lower limit of 25 holds. A positive change raises the reach, the
  // opposite of the turn.
  run.ChangeFireRangeVariable(-10.f);
  EXPECT_FLOAT_EQ(Reach(), 25.f);
  run.ChangeFireRangeVariable(100.f);
  EXPECT_FLOAT_EQ(Reach(), 50.f);
}

// The changes used here would show if they were applied: 3 points at the normal step take the turn
// to 1.02 and the reach to 45.
TEST_F(GamePlayVariableTest, FireChangesDoNothingWithoutLimitsOrWithZeroPoints) {
  // Zero points would divide by zero: the turn and the reach must stay finite and unchanged.
  items->_maxFireRatePoint = 0.f;
  items->_maxFireRangePoint = 0.f;
  run.ChangeFireRateVariable(3.f);
  run.ChangeFireRangeVariable(3.f);
  EXPECT_FLOAT_EQ(Turn(), 1.2f);
  EXPECT_FLOAT_EQ(Reach(), 30.f);

  // A kind of run without its wheel limits changes nothing either.
  items->_maxFireRatePoint = 10.f;
  // The points are valid again, so the missing limits are the only reason left for nothing to
  // change.
  items->_maxFireRangePoint = 5.f;
  GameplayStatic::CurrentGameplayStatic = GameplayMode::TowerAttack;
  run.ChangeFireRateVariable(3.f);
  run.ChangeFireRangeVariable(3.f);
  EXPECT_FLOAT_EQ(Turn(), 1.2f);
  EXPECT_FLOAT_EQ(Reach(), 30.f);
}

// One call adds the points and pays for at most one level of 10. Adding 25 leaves 15 at capacity
// 1; adding 0 pays again and leaves 5 at capacity 2; 4 and then 1 bring it to 10, which buys the
// last level.
TEST_F(GamePlayVariableTest, EvolutionPointsRaiseAtMostOneCapacityLevelPerChange) {
  int bars = 0;
  GameEventBus::UpdateCapacityBar.Add(holder, [&bars] { ++bars; });
  struct Step { int points, capacity, progress, bars; };
  for (auto s : std::vector<Step>{{25, 1, 15, 1},   // enough for two levels: one now
                                  {0, 2, 5, 2},     // the surplus levels up on the next change
                                  {4, 2, 9, 3},
                                  {1, 3, 0, 4},     // the last level
                                  {50, 3, 0, 4}}) { // at the top: nothing, not even the event
    run.ChangeEvolutionPointVariable(s.points);
    EXPECT_EQ(run.EvolutionVariable->Capacity, s.capacity) << "after +" << s.points;
    EXPECT_EQ(run.EvolutionVariable->ProgressPoint, s.progress) << "after +" << s.points;
    EXPECT_EQ(bars, s.bars) << "after +" << s.points;
  }
}

// Kind and item id together form the key: Cash 0 becomes 5 + 7 = 12 in its first place, while Gun
// 3 and Gun 4 stay apart.
TEST_F(GamePlayVariableTest, RewardsMergeByKindAndItemInFirstSeenOrder) {
  run.AddReward({RewardType::Cash, 0, 5});
  run.AddReward({RewardType::Gun, 3, 1});
  run.AddReward({RewardType::Cash, 0, 7});
  run.AddReward({RewardType::Gun, 4, 1});
  const std::vector<RewardItem> expected{{RewardType::Cash, 0, 12}, {RewardType::Gun, 3, 1}, {RewardType::Gun, 4, 1}};
  EXPECT_EQ(run.GetAllRewards(), expected);
  run.ResetNewGame();
  EXPECT_TRUE(run.GetAllRewards().empty());
}

}  // namespace
