// The campaign level driver: its load, start, per-run bookkeeping and end, on the default
// campaign's first level in the gameplay scene.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "data/config/ConfigHolder.h"
#include "data/config/GamePlayVariable.h"
#include "framework/shell/GameEventBus.h"
#include "gameplay/camera/CameraFollow.h"
#include "gameplay/camera/CameraManager.h"
#include "gameplay/camera/StaticCameraState.h"
#include "gameplay/collision/CollisionSystem.h"
#include "gameplay/items/CapacityIncreaseGate.h"
#include "gameplay/items/CapacityIncreaseGateData.h"
#include "gameplay/items/ConveyorManager.h"
#include "gameplay/items/ItemUnit.h"
#include "gameplay/items/StatModifierGateData.h"
#include "gameplay/map/MapContentGenerator.h"
#include "gameplay/map/MapGenerator.h"
#include "gameplay/wheel/WheelUnit.h"
#include "data/config/WheelVariable.h"
#include "tests/gameplay/level/LevelWorld.h"

namespace {

using level_test::LevelWorld;

TEST(GameplayRules, ProgressIsTheCeilingOfAFloatShareOfTheMilestones) {
  struct Case { int passed, count, progress; };
  // One of three is 33.3 percent and reads 34, one of seven is 14.3 and reads 15, while three of
  // three stays exactly 100. A level without milestones gives 0 instead of dividing by zero.
  for (auto c : std::vector<Case>{{0, 0, 0}, {3, 0, 0}, {0, 5, 0}, {1, 3, 34}, {2, 3, 67}, {3, 3, 100}, {1, 7, 15}})
    EXPECT_EQ(GameplayManager::ProgressOf(c.passed, c.count), c.progress) << c.passed << "/" << c.count;
}

TEST(GameplayRules, MilestonesCountFromTheFirstWhileTheWheelIsWithinFourUnits) {
  const std::vector<float> points{10.f, 20.f, 30.f};
  struct Case { float z; int passed; };
  // The limit itself counts: at z 6 the first point, 10, is exactly 4 ahead and is passed, while
  // 5.99 falls just short. Beyond the last point the count stays at 3.
  for (auto c : std::vector<Case>{{0.f, 0}, {5.99f, 0}, {6.f, 1}, {15.9f, 1}, {16.f, 2}, {26.f, 3}, {100.f, 3}})
    EXPECT_EQ(GameplayManager::CountPassedMilestones(points, c.z), c.passed) << "z " << c.z;
  EXPECT_EQ(GameplayManager::CountPassedMilestones({}, 50.f), 0);
}

TEST(GameplayRules, ThePlayIdIsANewGuidWithoutItsFirstGroup) {
  std::set<std::string> seen;
  for (int i = 0; i < 20; ++i) {
    const std::string id = GameplayManager::NewPlayId();
    ASSERT_EQ(id.size(), 28u) << id;
    EXPECT_EQ(id[0], '-');
    // After the leading dash come groups of 4, 4, 4 and 12 digits, which puts the other dashes at
    // 5, 10 and 15 and makes 28 characters in all.
    for (std::size_t k : {5u, 10u, 15u}) EXPECT_EQ(id[k], '-') << id;
    EXPECT_TRUE(std::all_of(id.begin(), id.end(), [](char ch) { return ch == '-' || std::isxdigit(ch); })) << id;
    seen.insert(id);
  }
  // A set drops duplicates, so a repeated id would leave fewer than 20.
  EXPECT_EQ(seen.size(), 20u) << "a new id each time";
}

class LevelDriverTest : public LevelWorld {
 protected:
  // Walks the whole world instead of reading the driver's own handle, because a wheel left over
  // from an earlier load would no longer be reachable from the driver.
  int LiveWheels() {
    int n = 0;
    eng::World::Current().ForEachObject([&](eng::GameObject* g) {
      if (g->GetComponent<WheelUnit>() != nullptr) ++n;
      return true;
    }, true);
    return n;
  }
  // The number of targets a start should register: items still alive that have something to hit.
  // Others are placed on the road but never become targets.
  int ItemsWithTargets() {
    int n = 0;
    for (auto& r : level->contentGenerator->generatedObjects)
      if (r && r->Pack.Hitable) ++n;
    return n;
  }
  // Returns a copy, so the points a test works with do not change when a later load rebuilds the
  // generator's list.
  std::vector<float> Milestones() {
    const auto& m = level->contentGenerator->MilestonePoints;
    return {m.begin(), m.end()};
  }
  // Moves the wheel along the road only and keeps its sideways place and height. It reads the
  // driver's wheel without a check, so a level has to be loaded first.
  void PlaceWheelAt(float z) {
    auto* t = level->Turnable->transform();
    auto p = t->position();
    p.z = z;
    t->SetPosition(p);
  }
};

TEST_F(LevelDriverTest, AMissingEraChangesNothingButTheMode) {
  // Starts from None so that Main can only have come from the load. The load reports success even
  // though the era does not exist.
  GameplayStatic::CurrentGameplayStatic = GameplayMode::None;
  ASSERT_TRUE(Load(1, 999, 0));
  EXPECT_EQ(GameplayStatic::CurrentGameplayStatic, GameplayMode::Main);
  EXPECT_FALSE(level->Turnable);
  EXPECT_TRUE(level->contentGenerator->generatedObjects.empty());
  EXPECT_EQ(LiveWheels(), 0);
}

TEST_F(LevelDriverTest, LoadingPlacesOneIdleWheelAheadOfTheSpawnAndFallsBackToTheFirstContent) {
  ASSERT_TRUE(LoadWithWheel(1, 1, 0));
  ASSERT_TRUE(level->Turnable);
  const std::size_t firstContent = level->contentGenerator->generatedObjects.size();
  EXPECT_GT(firstContent, 0u);
  EXPECT_EQ(level->Turnable->currentState, WheelState::Idle);
  EXPECT_FALSE(GameplayManager::IsGameStarted);
  eng::Transform* spawn = level->mapGenerator->GetSpawnPlayerTransform();
  ASSERT_NE(spawn, nullptr);
  EXPECT_NEAR(level->Turnable->transform()->position().z, spawn->position().z + GameplayManager::TurnableSpawnOffset,
              1e-3f);
  EXPECT_EQ(level->Turnable->transform()->parent(), level->transform());

  // An id the era does not have: its first content again, and the old wheel is gone.
  ASSERT_TRUE(LoadWithWheel(1, 1, 999));
  // The replaced wheel may still be counted in the frame that destroys it, so one frame passes
  // before the wheels are counted.
  Step();
  EXPECT_EQ(level->contentGenerator->generatedObjects.size(), firstContent);
  EXPECT_EQ(LiveWheels(), 1);
}

TEST_F(LevelDriverTest, TheMilestoneMarkerShowsOnlyForASavedMilestone) {
  // The save is changed before each load, because the load decides whether the marker shows. The
  // hidden case runs first and the shown case must then bring it back.
  for (float saved : {0.f, 1.f}) {
    DataManager::PlayerData->LevelSaveData->Milestone = saved;
    ASSERT_TRUE(LoadWithWheel(1, 1, 0));
    if (!level->milestoneObject) GTEST_SKIP() << "the era names no marker template";
    EXPECT_EQ(level->milestoneObject->gameObject()->activeSelf(), saved != 0.f) << "saved " << saved;
  }
}

TEST_F(LevelDriverTest, StartingWithoutALoadedLevelLogsAndStartsNothing) {
  // Called with no load before it, so there is no wheel to start. The play id has to stay empty as
  // well, or later events would carry the id of a run that never began.
  level->StartGame(true);
  Settle(2);
  EXPECT_FALSE(GameplayManager::IsGameStarted);
  EXPECT_TRUE(GameplayManager::PlayID.empty());
  EXPECT_TRUE(EventsNamed("game_start").empty());
}

TEST_F(LevelDriverTest, StartingSnapshotsBalancesRegistersEveryTargetOnceAndTellsEveryone) {
  ASSERT_TRUE(LoadWithWheel(1, 1, 0));
  // Set after the load and before the start, so the balances checked below can only have been
  // taken at the start.
  DataManager::PlayerData->Currency->Cash = 123;
  DataManager::PlayerData->Currency->Gem = 7;
  std::vector<std::pair<GameplayMode, bool>> states;
  GameEventBus::OnChangeGameplayState.Add(level, [&](GameplayMode m, bool on) { states.emplace_back(m, on); });
  // Stands for something left over from an earlier run, which the start has to clear.
  level->gamePlayVariable->AddReward({RewardType::Cash, 0, 5});

  level->StartGame(false);
  Settle(2);
  EXPECT_TRUE(GameplayManager::IsGameStarted);
  EXPECT_EQ(GameplayManager::StartCash, 123);
  EXPECT_EQ(GameplayManager::StartGem, 7);
  EXPECT_EQ(GameplayManager::PlayID.size(), 28u);
  EXPECT_TRUE(level->gamePlayVariable->GetAllRewards().empty()) << "a new run collects from nothing";
  EXPECT_EQ(level->Turnable->currentState, WheelState::Idle) << "not rolling unless asked";
  // Before the second start this shows that each item with a target was registered; after it, the
  // same count shows that none was added twice.
  EXPECT_EQ(CollisionSystem::Instance()->TargetCount(), ItemsWithTargets());
  EXPECT_EQ(states, (std::vector<std::pair<GameplayMode, bool>>{{GameplayMode::Main, true}}));
  const auto start = OnlyEvent("game_start");
  const auto* id = start.Find("play_id");
  ASSERT_NE(id, nullptr);
  EXPECT_EQ(std::get<std::string>(id->value), GameplayManager::PlayID);

  // A second start is a new run with a new id, and the targets are not registered twice.
  const std::string first = GameplayManager::PlayID;
  level->StartGame(true);
  EXPECT_NE(GameplayManager::PlayID, first);
  EXPECT_EQ(CollisionSystem::Instance()->TargetCount(), ItemsWithTargets());
  EXPECT_EQ(level->Turnable->currentState, WheelState::Active);
}

TEST_F(LevelDriverTest, ALossCountsMilestonesRaisesTheStoredOneOnlyAndReportsProgress) {
  ASSERT_TRUE(LoadWithWheel(1, 1, 0));
  const auto points = Milestones();
  ASSERT_GE(points.size(), 1u) << "the first level has finish towers";
  struct Run { float z; int passed; float stored; };
  // Exactly 4 units short of the first point counts it; a later loss further back keeps it.
  for (auto r : std::vector<Run>{{points[0] - 4.f, 1, 1.f}, {points[0] - 10.f, 0, 1.f}}) {
    analytics().ClearEvents();
    // Started without rolling, so the wheel stays at the exact z it is given below and the count
    // of milestones does not depend on how many frames pass.
    level->StartGame(false);
    PlaceWheelAt(r.z);
    GameplayManager::IsGameStarted = false;  // the tower clears it before it ends the run
    level->EndGame(false);
    ASSERT_TRUE(StepUntil([&] { return RunEnded(); }));
    Settle(2);
    EXPECT_FLOAT_EQ(DataManager::PlayerData->LevelSaveData->Milestone, r.stored) << "z " << r.z;
    // The camera blends to the lose view; the marker stands at the stored milestone's row.
    ASSERT_NE(CameraManager::Instance(), nullptr);
    EXPECT_EQ(CameraManager::Instance()->GetCurrentStateName(), CameraStateName::LoseState);
    ASSERT_TRUE(level->milestoneObject);
    // The stored milestone is 1 after both losses, so the marker stands at the first point each
    // time, even when the second run did not reach it. The points are relative to the content
    // generator, hence its z is added.
    EXPECT_FLOAT_EQ(level->milestoneObject->transform()->position().z,
                    level->contentGenerator->transform()->position().z + points[0])
        << "z " << r.z;
    // The report uses the milestones passed in this run, not the stored best: the second loss
    // reports 0 although 1 is saved.
    const int progress = GameplayManager::ProgressOf(r.passed, static_cast<int>(points.size()));
    EXPECT_EQ(level->LastProgress(), progress);
    const auto end = OnlyEvent("game_end");
    EXPECT_EQ(services_test::IntParam(end, "progress"), progress);
    EXPECT_EQ(services_test::IntParam(end, "pillar"), r.passed);
    const auto* result = end.Find("game_result");
    ASSERT_NE(result, nullptr);
    // The campaign reports this word for a lost run too, so the result field alone does not tell a
    // win from a loss.
    EXPECT_EQ(std::get<std::string>(result->value), "complete");
  }
  if (level->milestoneObject) { EXPECT_TRUE(level->milestoneObject->gameObject()->activeSelf()) << "moved and opened"; }
}

TEST_F(LevelDriverTest, AWinHoldsTheTimelineLayerLongerAfterTheLastEraOfItsTimeline) {
  auto timeline = ConfigHolder::Instance()->CampaignConfigSO->GetTimelineById(1);
  ASSERT_TRUE(timeline);
  // With a single era the first and the last would be the same, and the two holds could not be
  // told apart.
  ASSERT_GE(timeline->GetTotalEras(), 2);
  struct Case { int era; double hold; };
  for (auto c : std::vector<Case>{{timeline->GetEra(0)->EraIndex, 4.0}, {timeline->GetLastEra()->EraIndex, 8.0}}) {
    ASSERT_TRUE(LoadWithWheel(1, 1, 0));
    // Changed after the load, so the same first level is played in both cases and only the era
    // that the end looks at differs.
    DataManager::PlayerData->LevelSaveData->EraId = c.era;
    level->StartGame(false);
    const double started = eng::Time::time();
    level->EndGame(true);
    ASSERT_TRUE(StepUntil([&] { return RunEnded(); }));
    const double took = eng::Time::time() - started;
    // One second, the hold, then a frame before the end screen.
    EXPECT_GE(took, 1.0 + c.hold) << "era " << c.era;
    // The first era has to end between 5 and 5.25 seconds and the last one between 9 and 9.25; the
    // quarter second leaves room for the closing frame.
    EXPECT_LT(took, 1.0 + c.hold + 0.25) << "era " << c.era;
    // A win counts as the whole road, although the wheel never moved in this test. Only a level
    // without milestones reports 0.
    EXPECT_EQ(level->LastProgress(), Milestones().empty() ? 0 : 100);
    EXPECT_TRUE(level->LastRunWon());
    // Puts the save back on the first era before the next pass loads again.
    DataManager::PlayerData->LevelSaveData->EraId = 1;
  }
}

TEST_F(LevelDriverTest, NoRegisteredTargetOutlivesItsLevel) {
  ASSERT_TRUE(LoadWithWheel(1, 1, 0));
  level->StartGame(true);
  Step(30);
  GameplayManager::IsGameStarted = false;
  level->EndGame(false);
  ASSERT_TRUE(StepUntil([&] { return RunEnded(); }));
  EXPECT_EQ(CollisionSystem::Instance()->TargetCount(), 0) << "the end leaves nothing registered";

  // The next load returns the old items to their pools and spawns the new ones; the combat
  // tick that runs before the start must find nothing stale.
  ASSERT_TRUE(LoadWithWheel(1, 1, 0));
  Step(10);
  EXPECT_EQ(CollisionSystem::Instance()->TargetCount(), 0);
  level->StartGame(true);
  CollisionSystem* collision = CollisionSystem::Instance();
  // The sorted arrays are built on request, so they have to be brought up to date before
  // QueryPositions() and the sorted indices mean anything.
  collision->EnsureDataIsReady();
  int live = 0;
  for (int i = 0; i < static_cast<int>(collision->QueryPositions().size()); ++i)
    if (collision->GetTargetBySortedIndex(i) != nullptr) ++live;
  // Slots without a live target are not counted, so a lost registration makes this number too
  // small and a stale live one makes it too large.
  EXPECT_EQ(live, ItemsWithTargets());
}

TEST_F(LevelDriverTest, StatRecordsReachTheRunByTheirKind) {
  ASSERT_TRUE(LoadWithWheel(1, 1, 0));
  level->StartGame(true);
  WheelVariable& wheel = *level->gamePlayVariable->WheelVariable;
  const float speed = wheel.DefaultForwardSpeed;

  StatModifierGateData speedGate;
  speedGate.Type = StatType::MoveSpeed;
  // The value is a percentage on top of the default speed: 20 turns speed into speed times 1.2.
  // With one point of armour left the same record changes nothing.
  speedGate.Value = 20;
  speedGate.Armor = 1;
  level->ChangeStatModifierData(speedGate);
  EXPECT_FLOAT_EQ(wheel.ForwardSpeed, speed) << "armour first";
  speedGate.Armor = 0;
  level->ChangeStatModifierData(speedGate);
  EXPECT_FLOAT_EQ(wheel.ForwardSpeed, speed * 1.2f);
  // Resetting another stat comes first, to show that a reset touches only its own kind and the
  // speed bonus survives it.
  level->ResetStatModifierData(StatType::FireRate);
  EXPECT_FLOAT_EQ(wheel.ForwardSpeed, speed * 1.2f) << "only the speed resets";
  level->ResetStatModifierData(StatType::MoveSpeed);
  EXPECT_FLOAT_EQ(wheel.ForwardSpeed, speed);

  // Character records: a capacity gate deals its cards; a plain stat gate of that type does
  // nothing in the campaign.
  const int cards = level->Turnable->CardCount();
  StatModifierGateData plain;
  plain.Type = StatType::Character;
  plain.Value = 3;
  level->ChangeStatModifierData(plain);
  EXPECT_EQ(level->Turnable->CardCount(), cards);
  CapacityIncreaseGateData gate;
  gate.Type = StatType::Character;
  gate.RequestDataList = {CardSpawnRequestData(1, 2, CardType::Character)};
  level->ChangeStatModifierData(gate);
  // The gate's cards are dealt over time, so the count is read after 120 frames and should have
  // grown by two.
  Step(120);
  EXPECT_EQ(level->Turnable->CardCount(), cards + 2);
}

// The first level's speed board (at 45) speeds the wheel while it rolls over it; once the
// wheel is off it, the speed is the normal one again.
TEST_F(LevelDriverTest, TheWheelsSpeedReturnsToNormalOnceItLeavesASpeedBoard) {
  ASSERT_TRUE(LoadWithWheel(1, 1, 0));
  level->StartGame(true);
  WheelVariable& wheel = *level->gamePlayVariable->WheelVariable;
  // Taken while the wheel is on plain road, so it is the value to which the speed has to return.
  const float normal = wheel.ForwardSpeed;
  // Five units short of the board, so the wheel rolls onto it by itself and the contact is made in
  // the normal way.
  PlaceWheelAt(40.f);
  float fastest = normal;
  const eng::Transform* t = level->Turnable->transform();
  ASSERT_TRUE(StepUntil([&] {
    // The highest speed is noted on every step, because the boost is over again by the time the
    // wheel passes 52 and a single reading at the end would miss it.
    fastest = std::max(fastest, wheel.ForwardSpeed);
    return t->position().z > 52.f;
  }, 60 * 20));
  EXPECT_GT(fastest, normal) << "the board sped the wheel up";
  Step(2);
  EXPECT_FLOAT_EQ(wheel.ForwardSpeed, normal);
}

// The end of the road: the finish view looks at the new-era gate, and the wheel reaching the
// finish trigger starts the finish race (the camera's run-up view).
TEST_F(LevelDriverTest, TheFinishViewAimsAtTheGateAndTheFinishTriggerStartsTheRace) {
  ASSERT_TRUE(LoadWithWheel(1, 1, 0));
  CameraManager* cameras = CameraManager::Instance();
  ASSERT_NE(cameras, nullptr);
  ASSERT_NE(cameras->GetCameraFollow(), nullptr);
  // The cast gives null if the finish view is some other kind of camera state, and the check after
  // it stops the test before the target is read.
  auto finish = std::dynamic_pointer_cast<StaticCameraState>(cameras->GetCameraFollow()->GetStateByName(CameraStateName::Finish));
  ASSERT_TRUE(finish);
  ASSERT_TRUE(level->contentGenerator->GateNewEraTrans);
  EXPECT_EQ(finish->lookAtTarget.Get(), level->contentGenerator->GateNewEraTrans.Get());

  level->StartGame(true);
  // The wheel is put down a little before the trigger and rolls in, so the race starts from a real
  // crossing. Five seconds of steps are plenty for four units.
  PlaceWheelAt(296.f);  // the trigger stands at 300
  EXPECT_TRUE(StepUntil([&] { return cameras->GetCurrentStateName() == CameraStateName::FollowPlayerBeforeWin; }, 60 * 5));
}

// The start hands the road's capacity gates to both conveyor lanes, the second as well.
TEST_F(LevelDriverTest, BothConveyorLanesGetTheRoadsCapacityGatesWhenTheRunStarts) {
  ASSERT_TRUE(LoadWithWheel(1, 1, 0));
  ConveyorManager* conveyor = ConveyorManager::Instance();
  ASSERT_NE(conveyor, nullptr);
  ASSERT_EQ(conveyor->lanes.size(), 2u);
  // Empties both lanes, so that the gates found after the start were handed over by the start and
  // not left there by the load.
  for (auto& lane : conveyor->lanes) {
    lane.gatePositions.clear();
    lane.soldierIncreaseGates.clear();
  }
  level->StartGame(true);
  for (std::size_t i = 0; i < conveyor->lanes.size(); ++i) {
    SCOPED_TRACE(i);
    const auto& lane = conveyor->lanes[i];
    // This has to stop the test on failure, because the first gate is read by index two lines
    // further on.
    ASSERT_EQ(lane.gatePositions.size(), 1u) << "the first level has one capacity gate";
    EXPECT_EQ(lane.soldierIncreaseGates.size(), 1u);
    EXPECT_TRUE(lane.soldierIncreaseGates[0]);
  }
}

TEST_F(LevelDriverTest, RewardsClaimedFromAWorkerAreMergedOnTheMainThread) {
  ASSERT_TRUE(LoadWithWheel(1, 1, 0));
  level->StartGame(false);
  // An empty claim is allowed and must not leave an entry behind.
  level->ClaimReward({});
  level->ClaimReward({{RewardType::Cash, 0, 4}, {RewardType::Gem, 0, 1}});
  std::thread worker([this] { level->ClaimReward({{RewardType::Cash, 0, 6}}); });
  // The join makes sure the worker's claim has been handed in before anything is checked; what
  // remains open is only when it gets merged.
  worker.join();
  // The main thread's own claims are in at once, one entry for cash and one for gems. The worker's
  // cash adds no third entry, as it goes into the existing one.
  EXPECT_EQ(level->gamePlayVariable->GetAllRewards().size(), 2u);
  // Claims from other threads are merged while the main thread runs its frames: the 4 in cash
  // become 10 and the gem stays at 1.
  Step(2);
  const std::vector<RewardItem> expected{{RewardType::Cash, 0, 10}, {RewardType::Gem, 0, 1}};
  EXPECT_EQ(level->gamePlayVariable->GetAllRewards(), expected);
}

}  // namespace
