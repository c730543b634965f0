// The two challenge modes loaded, started and ended through the drivers: the arena and its
// wheel, the loads that end early, the start's registrations, the ways a match ends (and that
// it ends once), the road items' effect on the standing wheel and where pickups are credited.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "data/config/GamePlayVariable.h"
#include "data/config/SoldierBallData.h"
#include "data/config/WheelVariable.h"
#include "framework/shell/GameEventBus.h"
#include "gameplay/camera/CameraManager.h"
#include "gameplay/items/CurrencyDropItem.h"
#include "gameplay/items/StatModifierGateData.h"
#include "gameplay/collision/CollisionSystem.h"
#include "gameplay/collision/CombatSystem.h"
#include "gameplay/collision/OscillationSystem.h"
#include "gameplay/map/MapGenerator.h"
#include "gameplay/components/IHealable.h"
#include "gameplay/wheel/WheelUnit.h"
#include "engine/jobs/JobSystem.h"
#include "engine/core/Random.h"
#include "tests/gameplay/level/ChallengeMatchWorld.h"

namespace {

using level_test::ChallengeMatchWorld;

// The ten-match test picks its mode with i % 2, so this has to keep exactly two entries. The loops
// that walk it take tower attack first and wave defence second.
const ChallengeMode kModes[] = {ChallengeMode::TowerAttack, ChallengeMode::WaveDefense};

// Anything but tower attack maps to wave defence, ChallengeMode::None included, so callers pass
// one of the two playable modes. The layer lookup below and the fixture's Manager() split the
// modes the same way.
GameplayMode PlayedIn(ChallengeMode mode) {
  return mode == ChallengeMode::TowerAttack ? GameplayMode::TowerAttack : GameplayMode::WaveDefense;
}
LayerType UpgradeLayerOf(ChallengeMode mode) {
  return mode == ChallengeMode::TowerAttack ? LayerType::TowerAttackUpgradeLayer : LayerType::WaveDefenseUpgradeLayer;
}

class ChallengeModeManagerTest : public ChallengeMatchWorld {
 protected:
  // An empty optional compares unequal to every state name, so a camera without a current state
  // fails the expectation and needs no check of its own.
  std::optional<CameraStateName> CameraState() const {
    return CameraManager::Instance()->GetCameraFollow()->GetCurrentStateName();
  }
};

TEST(ChallengeLevelOfLoop, TheSavedLoopWrapsOverTheTableAndAnEmptyTableKeepsIt) {
  struct Case { int loop, rows, level; };
  // Levels count from 1, so a full table's last row must not wrap to 0: loop 10 over 10 rows stays
  // 10, loop 11 starts again at 1, and 23 takes two whole rounds off and gives 3. With no rows
  // there is nothing to wrap over, and loop 4 comes back as 4.
  for (const Case c : {Case{1, 10, 1}, Case{10, 10, 10}, Case{11, 10, 1}, Case{23, 10, 3}, Case{4, 0, 4}, Case{7, 1, 1}}) {
    SCOPED_TRACE(testing::Message() << c.loop << " over " << c.rows);
    EXPECT_EQ(ChallengeGameplayManager::TowerAttackLevelOf(c.loop, c.rows), c.level);
  }
}

TEST_F(ChallengeModeManagerTest, ALoadBuildsTheArenaWithItsOwnWheelAheadOfTheSpawnAndTicksNothingBeforeTheStart) {
  ASSERT_TRUE(LoadWithWheel(1, 1, 0));
  // Held as a Ref and not as a raw pointer, because the last check asks for it after the wheel has
  // been destroyed, when a raw pointer would dangle.
  const eng::Ref<WheelUnit> campaignWheel = level->Turnable;
  // The second pass loads wave defence straight over the tower-attack arena, with no campaign load
  // between, so a change of mode is covered as well as the change from the campaign.
  for (ChallengeMode mode : kModes) {
    SCOPED_TRACE(static_cast<int>(mode));
    ASSERT_TRUE(LoadChallenge(mode));
    ChallengeModeManager* manager = Manager(mode);
    WheelUnit* wheel = manager->Turnable();
    ASSERT_NE(wheel, nullptr);
    EXPECT_EQ(challenge->GetTurnable(), wheel);
    EXPECT_EQ(GameplayStatic::CurrentGameplayStatic, PlayedIn(mode));
    EXPECT_EQ(wheel->transform()->parent(), manager->transform());
    eng::Transform* spawn = manager->mapGenerator->GetSpawnPlayerTransform();
    ASSERT_NE(spawn, nullptr);
    // The wheel stands 7.5 units ahead of the spawn along the world's forward axis. The distance
    // between the two points is compared, so a drift on any axis fails, not just one along the
    // road.
    const eng::Vector3 expected = spawn->position() + eng::Vec3::forward * 7.5f;
    EXPECT_NEAR(glm::length(wheel->transform()->position() - expected), 0.f, 1e-4f);
    EXPECT_EQ(wheel->CurrentState(), WheelState::Idle);
    EXPECT_GE(wheel->CardCount(), 1);
    // The wheel rides on the mode's own run variables, not the campaign's.
    EXPECT_EQ(wheel->variable, manager->gamePlayVariable->WheelVariable);
    EXPECT_NE(wheel->variable, level->gamePlayVariable->WheelVariable);
    EXPECT_FALSE(Placed(mode).empty());
    EXPECT_EQ(CameraState(), CameraStateName::FollowPlayer);
    EXPECT_TRUE(LayerRequested(UpgradeLayerOf(mode)));
    EXPECT_FALSE(ChallengeGameplayManager::IsGameStarted);
    // Thirty frames give the entity system time to pick something up if the load had registered
    // it; a count taken at once could miss a late registration.
    Step(30);
    EXPECT_EQ(TrackedCount(mode), 0) << "nothing walks before the start";
  }
  EXPECT_EQ(level->Turnable.Get(), nullptr);
  EXPECT_EQ(campaignWheel.Get(), nullptr) << "the handle reads null once the campaign wheel is gone";
}

TEST_F(ChallengeModeManagerTest, LoadsThatFindNothingEndQuietlyYetSetTheCameraAndOpenTheUpgradeLayer) {
  struct Case {
    const char* what;
    ChallengeMode mode;
    int loop, stage, level;
    bool layer;
  };
  // Each row breaks one lookup and leaves the save fields of the other mode at 1, so the load can
  // end early only for the reason the row names.
  const Case cases[] = {
      {"a tower-attack row missing", ChallengeMode::TowerAttack, 0, 1, 1, true},
      {"a wave stage missing", ChallengeMode::WaveDefense, 1, 99, 1, true},
      {"a wave level missing", ChallengeMode::WaveDefense, 1, 1, 99, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    DataManager::PlayerData->TowerAttackData->LevelLoop = c.loop;
    DataManager::PlayerData->WaveDefenseData->Stage = c.stage;
    DataManager::PlayerData->WaveDefenseData->Level = c.level;
    // The layer opened by the case before would still be stacked and would satisfy LayerRequested
    // by itself. Closing all groups, with two frames to let them go, makes the check speak for
    // this load alone.
    LayerManager::Instance()->CloseAllLayerGroups();
    Step(2);
    ASSERT_TRUE(LoadChallenge(c.mode));
    EXPECT_EQ(Manager(c.mode)->Turnable(), nullptr);
    EXPECT_TRUE(Placed(c.mode).empty());
    EXPECT_EQ(CameraState(), CameraStateName::FollowPlayer);
    EXPECT_EQ(LayerRequested(UpgradeLayerOf(c.mode)), c.layer);
    challenge->StartGame();  // nothing to play: no start, no report
    EXPECT_FALSE(ChallengeGameplayManager::IsGameStarted);
  }
  // Events are not cleared between the cases, so this one check covers all three attempts to
  // start.
  EXPECT_TRUE(EventsNamed("game_start").empty());

  // Without the mode's manager the load ends before the camera and the layer.
  DataManager::PlayerData->TowerAttackData->LevelLoop = 1;
  LayerManager::Instance()->CloseAllLayerGroups();
  Step(2);
  // Emptying the handle stands in for a scene without that manager. The load still succeeds and
  // still records the mode, but GetTurnable() has no manager to ask and gives null.
  challenge->towerAttackChallengeManager.Reset();
  ASSERT_TRUE(LoadChallenge(ChallengeMode::TowerAttack));
  EXPECT_EQ(ChallengeGameplayManager::CurrentChallengeMode, ChallengeMode::TowerAttack);
  EXPECT_FALSE(LayerRequested(LayerType::TowerAttackUpgradeLayer));
  EXPECT_EQ(challenge->GetTurnable(), nullptr);
}

TEST_F(ChallengeModeManagerTest, TheStartRegistersTheArenaOnceStopsTheWheelAndReportsOnce) {
  std::vector<std::pair<GameplayMode, bool>> states;
  // Added once, outside the loop, and capturing states by reference; that is why each pass empties
  // the list instead of adding a handler, which would record every change twice.
  GameEventBus::OnChangeGameplayState.Add(level, [&](GameplayMode m, bool on) { states.emplace_back(m, on); });
  for (ChallengeMode mode : kModes) {
    SCOPED_TRACE(static_cast<int>(mode));
    states.clear();
    analytics().ClearEvents();
    ASSERT_TRUE(LoadChallenge(mode));
    WheelUnit* wheel = Manager(mode)->Turnable();
    ASSERT_NE(wheel, nullptr);
    // Read before the start, because the start sets it to 0 in tower attack. It must be above 0
    // here, or the later check could not tell a mode that keeps its sideways movement from one
    // that loses it.
    const float strafe = wheel->variable->StrafeMultiplier;
    ASSERT_GT(strafe, 0.f);
    challenge->StartGame();
    challenge->StartGame();  // a second tap in the same frame
    EXPECT_TRUE(ChallengeGameplayManager::IsGameStarted);
    const std::vector<ItemUnit*> placed = Placed(mode);
    // Both StartGame calls have run by now, so a second registration would show as twice the
    // number of placed items.
    ASSERT_EQ(TrackedCount(mode), static_cast<int>(placed.size())) << "every placed item once";
    Settle(2);
    EXPECT_EQ(states, (std::vector<std::pair<GameplayMode, bool>>{{PlayedIn(mode), true}}));
    EXPECT_EQ(EventsNamed("game_start").size(), 1u);
    // A 36-character GUID without its first eight digits leaves 28 characters, and the dash that
    // followed those digits comes first.
    EXPECT_EQ(GameplayManager::PlayID.size(), 28u);
    EXPECT_EQ(GameplayManager::PlayID.front(), '-');

    // The two entity systems share no interface here, so each index is read from the system of the
    // mode being played. The index goes up to the tracked count, which was matched to the placed
    // items above.
    for (int i = 0; i < TrackedCount(mode); ++i) {
      const eng::GameObject* go = mode == ChallengeMode::TowerAttack ? TowerAttackEntitySystem::Live()->EntityAt(i)
                                                                     : WaveDefenseEntitySystem::Live()->EntityAt(i);
      const bool attracted = mode == ChallengeMode::TowerAttack ? TowerAttackEntitySystem::Live()->DataAt(i).IsAttractive
                                                                : WaveDefenseEntitySystem::Live()->DataAt(i).IsAttractive;
      const EntityType kind = go->GetComponent<ItemUnit>()->EntityType;
      // Enemies are drawn to the wheel in both modes. A boss is drawn only in wave defence; in
      // tower attack it is tracked like the rest but stays unattracted.
      const bool walksAtWheel =
          kind == EntityType::Enemy || (mode == ChallengeMode::WaveDefense && kind == EntityType::Boss);
      EXPECT_EQ(attracted, walksAtWheel) << go->name();
    }
    EXPECT_EQ(wheel->variable->ForwardSpeed, 0.f);
    // Tower attack pins the wheel completely, while wave defence stops only the forward roll and
    // keeps the strafe value read before the start.
    EXPECT_EQ(wheel->variable->StrafeMultiplier, mode == ChallengeMode::TowerAttack ? 0.f : strafe);
    EXPECT_EQ(wheel->CurrentState(), WheelState::Active);
    EXPECT_EQ(CameraState(), CameraStateName::FollowPlayer);

    // Loading the campaign in the middle of a match has to clear the started flag by itself, since
    // no end of match has run to do it.
    ASSERT_TRUE(Load(1, 1, 0));  // back to the campaign without an end
    EXPECT_FALSE(ChallengeGameplayManager::IsGameStarted);
  }
}

// Wave defence strips a card for every grunt that reaches the wheel, and the starting wheel has
// one card and one lane of units: its first level sends its grunts down that lane.
TEST_F(ChallengeModeManagerTest, TheFirstLevelOfEachModeIsWonByTheStartingWheelWithoutInput) {
  for (ChallengeMode mode : {ChallengeMode::TowerAttack, ChallengeMode::WaveDefense}) {
    SCOPED_TRACE(static_cast<int>(mode));
    analytics().ClearEvents();
    ASSERT_TRUE(LoadChallenge(mode));
    challenge->StartGame();
    const int from = eng::Time::frameCount();
    // The limit is 7200 steps, two minutes at 60 a second, so a match that stalls fails here
    // instead of hanging the run.
    ASSERT_TRUE(StepUntil([this] { return challenge->MatchEnded(); }, 60 * 120)) << "the match never ended";
    Settle(2);
    EXPECT_EQ(Results(), std::vector<std::string>{"win"}) << "after " << eng::Time::frameCount() - from << " frames";
    EXPECT_FALSE(ChallengeGameplayManager::IsGameStarted);
    EXPECT_EQ(Manager(mode)->Turnable()->CurrentState(), WheelState::Idle);
    EXPECT_TRUE(LayerRequested(LayerType::EndChallengeMatchLayer));
    const auto end = OnlyEvent("game_end");
    // Progress and pillars belong to the campaign's milestones. A challenge still sends both
    // fields, as 0, even when it is won.
    EXPECT_EQ(services_test::IntParam(end, "progress"), 0);
    EXPECT_EQ(services_test::IntParam(end, "pillar"), 0);
    // The wheel and the arena stay loaded after the end, so another 120 frames give leftover units
    // the chance to trigger a second end.
    Step(120);
    EXPECT_EQ(Results().size(), 1u) << "nothing ends the match again";
    ASSERT_TRUE(Load(1, 1, 0));
  }
}

TEST_F(ChallengeModeManagerTest, TheBossReachingTheWheelLosesTheMatchOnceAndKeepsItsCollection) {
  ASSERT_TRUE(LoadChallenge(ChallengeMode::WaveDefense));
  challenge->StartGame();
  BossUnit* boss = PlacedBoss(ChallengeMode::WaveDefense);
  ASSERT_NE(boss, nullptr);
  // Wave defence lists its collection at the end, so these 40 give the lost match something to
  // keep and a number to recognise it by.
  RewardItem cash;
  cash.RewardType = RewardType::Cash;
  cash.Quantity = 40;
  challenge->ClaimReward({cash});
  // The touch is called directly instead of waiting for the boss to walk up, so the result does
  // not depend on how well the wheel defends itself.
  boss->HandleWheelCollision();
  boss->HandleWheelCollision();  // a second touch plays nothing more
  ASSERT_TRUE(StepUntil([this] { return challenge->MatchEnded(); }, 240));
  Settle(2);
  EXPECT_EQ(Results(), std::vector<std::string>{"lose"});
  // The boss's hit takes the whole hand, not one card as a grunt does.
  EXPECT_EQ(Manager(ChallengeMode::WaveDefense)->Turnable()->CardCount(), 0);
  ASSERT_EQ(challenge->GetAllRewards().size(), 1u);
  EXPECT_EQ(challenge->GetAllRewards()[0].Quantity, 40);
  Step(120);
  EXPECT_EQ(Results().size(), 1u);
}

TEST_F(ChallengeModeManagerTest, AWinInTheBossAttackWindowIsTheOnlyEnd) {
  for (ChallengeMode mode : kModes) {
    SCOPED_TRACE(static_cast<int>(mode));
    analytics().ClearEvents();
    ASSERT_TRUE(LoadChallenge(mode));
    challenge->StartGame();
    BossUnit* boss = PlacedBoss(mode);
    ASSERT_NE(boss, nullptr);
    WheelUnit* wheel = Manager(mode)->Turnable();
    const int cards = wheel->CardCount();
    boss->HandleWheelCollision();  // the attack plays for a second
    // Switching off every placed item leaves nothing to beat, which the match counts as a win. It
    // happens while the boss's attack is still playing, so the win and the pending loss compete,
    // and the win has to settle the match first.
    for (ItemUnit* item : Placed(mode)) item->gameObject()->SetActive(false);
    Step(2);
    ASSERT_TRUE(challenge->MatchEnded());
    // The attack lasts a second and 120 steps run past it, so a hit that was still pending would
    // have landed before the checks below.
    Step(120);  // the boss's attack would have ended here
    Settle(2);
    EXPECT_EQ(Results(), std::vector<std::string>{"win"});
    EXPECT_EQ(wheel->CardCount(), cards) << "the boss's late hit strips nothing";
    ASSERT_TRUE(Load(1, 1, 0));
  }
}

TEST_F(ChallengeModeManagerTest, RoadItemsChangeTheStandingWheelAsTheChallengeRowsSay) {
  // Set before the load, since the load is what builds the arena's wheel.
  DataManager::PlayerData->WaveDefenseData->WheelData->CardLevel = 3;
  // Loaded, not started: nothing walks at the wheel and fights its units meanwhile.
  ASSERT_TRUE(LoadChallenge(ChallengeMode::WaveDefense));
  WheelUnit* wheel = Manager(ChallengeMode::WaveDefense)->Turnable();
  ASSERT_NE(wheel, nullptr);
  auto gate = [](int value) {
    StatModifierGateData d;
    d.Type = StatType::Character;
    d.Value = value;
    return d;
  };
  auto ball = [](SoldierBallData::EChangeType kind, int value, int lvl) {
    SoldierBallData d;
    d.Type = StatType::Character;
    d.ChangeType = kind;
    d.Value = value;
    d.Level = lvl;
    return d;
  };
  // The opening gate raises the hand first, so that the gate of -3 has cards to take. With at
  // least 5 cards the lowest count reached is 2, and no case is cut short by an empty hand.
  challenge->ChangeStatModifierData(gate(4));
  Step(60);
  const int start = wheel->CardCount();
  ASSERT_GE(start, 5);
  struct Case {
    const char* what;
    std::function<void()> apply;
    int change;
  };
  const Case cases[] = {
      {"a gate of -3 takes three cards", [&] { challenge->ChangeStatModifierData(gate(-3)); }, -3},
      {"a gate of 0 takes none", [&] { challenge->ChangeStatModifierData(gate(0)); }, 0},
      {"a gate of 2 adds two", [&] { challenge->ChangeStatModifierData(gate(2)); }, 2},
      {"a ball's increase adds its value",
       [&] { challenge->ChangeStatModifierData(ball(SoldierBallData::EChangeType::Increase, 2, 1)); }, 2},
      {"a ball's increase of 0 adds none",
       [&] { challenge->ChangeStatModifierData(ball(SoldierBallData::EChangeType::Increase, 0, 1)); }, 0},
  };
  // The cases build on one another, as the same wheel stands through all of them. From 5 cards the
  // counts run 2, 2, 4, 6, 6, so moving or adding a case shifts the ones after it.
  int expected = start;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    c.apply();
    // Cards are dealt and taken over several frames, so the count is read once the change has had
    // 60 frames to finish.
    Step(60);
    expected += c.change;
    EXPECT_EQ(wheel->CardCount(), expected);
  }
  // Armour holds the effect back; a campaign-only kind changes no card.
  StatModifierGateData armoured = gate(-2);
  // Without the armour this gate would take two cards; with it, the count stays where the last
  // case left it.
  armoured.Armor = 1;
  challenge->ChangeStatModifierData(armoured);
  Step(10);
  EXPECT_EQ(wheel->CardCount(), expected);
}

TEST_F(ChallengeModeManagerTest, PickupsInAChallengeAreCreditedToItsCollectionNotTheCampaigns) {
  for (ChallengeMode mode : kModes) {
    SCOPED_TRACE(static_cast<int>(mode));
    ASSERT_TRUE(LoadChallenge(mode));
    challenge->StartGame();
    // Empties the campaign's collection first, so that finding it empty after the pickup shows the
    // pickup did not go there.
    level->gamePlayVariable->ResetNewGame();
    const int before = DataManager::PlayerData->Currency->Cash;
    eng::GameObject* go = eng::GameObject::Create("Piece");
    auto* piece = go->AddComponent<CurrencyDropItem>().Get();
    piece->Type = CurrencyType::Cash;
    piece->Amount = 7.f;
    piece->RewardCurrency();
    // The player's balance is credited at once in a challenge too; only the list of what was
    // collected differs between the drivers.
    EXPECT_EQ(DataManager::PlayerData->Currency->Cash, before + 7);
    EXPECT_TRUE(level->gamePlayVariable->GetAllRewards().empty());
    // Read from the mode's own run variables, because the challenge's GetAllRewards() gives
    // nothing for tower attack even when the pickup was recorded.
    const auto collected = Manager(mode)->gamePlayVariable->GetAllRewards();
    ASSERT_EQ(collected.size(), 1u);
    EXPECT_EQ(collected[0].Quantity, 7);
    // Tower attack lists no pickups at its end; wave defence lists them.
    EXPECT_EQ(challenge->GetAllRewards().size(), mode == ChallengeMode::WaveDefense ? 1u : 0u);
    eng::Object::Destroy(go);
    ASSERT_TRUE(Load(1, 1, 0));
  }
}

TEST_F(ChallengeModeManagerTest, TheCampaignAfterAMatchPlaysWithItsOwnCameraStatesAndANewWheel) {
  CameraFollow* follow = CameraManager::Instance()->GetCameraFollow();
  ASSERT_TRUE(LoadWithWheel(1, 1, 0));
  // The state object itself is kept, not a copy of its settings. The later comparison passes only
  // if the campaign gets this same object back after the arena used its own states.
  const auto campaignWaiting = follow->GetStateByName(CameraStateName::Waiting);
  ASSERT_TRUE(follow->HasState(CameraStateName::TrackPreview));
  for (ChallengeMode mode : kModes) {
    SCOPED_TRACE(static_cast<int>(mode));
    ASSERT_TRUE(LoadChallenge(mode));
    EXPECT_FALSE(follow->HasState(CameraStateName::TrackPreview));
    const eng::Ref<WheelUnit> arenaWheel(Manager(mode)->Turnable());
    challenge->StartGame();
    // The match is ended by a call instead of being played out, and the campaign load follows at
    // once.
    level->EndChallenge(true);
    ASSERT_TRUE(LoadWithWheel(1, 1, 0));
    EXPECT_EQ(ChallengeGameplayManager::CurrentChallengeMode, ChallengeMode::None);
    EXPECT_TRUE(follow->HasState(CameraStateName::TrackPreview));
    EXPECT_EQ(follow->GetStateByName(CameraStateName::Waiting), campaignWaiting);
    EXPECT_EQ(Manager(mode)->Turnable(), nullptr);
    EXPECT_EQ(arenaWheel.Get(), nullptr) << "the arena's wheel is gone";
    EXPECT_TRUE(Placed(mode).empty());
    EXPECT_EQ(GameplayStatic::CurrentGameplayStatic, GameplayMode::Main);
  }
}

}  // namespace

namespace {

// What a match could leave behind: live objects (pooled ones included), registrations in the
// shared systems and handlers on the buses the challenge code adds to.
struct Footprint {
  std::size_t objects = 0;
  int targets = 0, actors = 0, oscillators = 0, towerEntities = 0, waveEntities = 0;
  std::size_t stateHandlers = 0, killHandlers = 0;
  // The defaulted comparison covers every field, so a field added here is compared without further
  // work, but Measure() has to fill it and the printer below has to show it.
  bool operator==(const Footprint&) const = default;
};

// GoogleTest prints values through this operator, so a failed comparison names the count that grew
// instead of dumping bytes.
std::ostream& operator<<(std::ostream& os, const Footprint& f) {
  return os << "objects " << f.objects << ", targets " << f.targets << ", actors " << f.actors << ", oscillators "
            << f.oscillators << ", entities " << f.towerEntities << "/" << f.waveEntities << ", state handlers "
            << f.stateHandlers << ", kill handlers " << f.killHandlers;
}

Footprint Measure() {
  Footprint f;
  // Inactive objects are counted too, since pooled ones wait switched off. Transforms stand for
  // objects here.
  f.objects = eng::FindObjectsByType<eng::Transform>(true).size();
  f.targets = CollisionSystem::Instance()->TargetCount();
  f.actors = CombatSystem::Instance()->ActorCount();
  f.oscillators = OscillationSystem::Instance()->Count();
  f.towerEntities = TowerAttackEntitySystem::Live()->Count();
  f.waveEntities = WaveDefenseEntitySystem::Live()->Count();
  f.stateHandlers = GameEventBus::OnChangeGameplayState.LiveCount();
  f.killHandlers = GameEventBus::OnEnemyKilled.LiveCount();
  return f;
}

}  // namespace

TEST_F(ChallengeModeManagerTest, TenMatchesAlternatingModesAndTheCampaignLeaveNothingBehind) {
  // One match of each mode first: the pools fill to what a match needs.
  auto play = [this](ChallengeMode mode) {
    // An ASSERT inside a lambda leaves only the lambda, so a failed match does not stop the test
    // by itself. The loop of ten asks HasFatalFailure() after each match for that reason.
    ASSERT_TRUE(LoadChallenge(mode));
    challenge->StartGame();
    ASSERT_TRUE(StepUntil([this] { return challenge->MatchEnded(); }, 60 * 60)) << "the match never ended";
    EXPECT_TRUE(challenge->LastMatchWon()) << "the first level of each mode is won without input";
    ASSERT_TRUE(Load(1, 1, 0));
    Settle(2);
  };
  for (ChallengeMode mode : kModes) play(mode);
  // Measured after both modes have been played and the campaign is loaded again, the same point at
  // which every later match ends, so the two footprints are comparable.
  const Footprint before = Measure();
  for (int i = 0; i < 10; ++i) {
    SCOPED_TRACE(i);
    play(kModes[i % 2]);
    if (HasFatalFailure()) return;
  }
  EXPECT_EQ(Measure(), before);
}

namespace {

std::uint64_t Fold(std::uint64_t h, double v) {
  // Values are cut to thousandths towards zero: 1.2345 and 1.2349 both become 1234, while 1.235
  // and 1.236 stay apart. Differences smaller than that can go unseen.
  const auto q = static_cast<std::int64_t>(v * 1000.0);
  // Mixing in the value before the multiplication makes the order count, so the same values folded
  // in another order give another number. The unsigned product wraps on overflow, which the
  // language defines.
  return (h ^ static_cast<std::uint64_t>(q)) * 1099511628211ull;
}

class ChallengeDeterminismTest : public ChallengeModeManagerTest {
 protected:
  // One match played to its end with that many threads, folded into one number: the result,
  // the frame it ended on, the wheel, the collection and every placed item's last state.
  std::uint64_t PlayWith(ChallengeMode mode, int workers) {
    // The calling thread works as well, so one thread in all means 0 workers and eight mean 7.
    eng::JobSystem::SetWorkerCount(workers - 1);
    eng::Random::InitState(7);  // the drops roll their values: both plays draw the same numbers
    std::uint64_t h = 1469598103934665603ull;
    // 0 marks a play that did not load or did not end, and the test checks for it before it trusts
    // the comparison.
    if (!LoadChallenge(mode)) return 0;
    challenge->StartGame();
    if (!StepUntil([this] { return challenge->MatchEnded(); }, 60 * 60)) return 0;
    h = Fold(h, challenge->LastMatchWon());
    // This is the running frame count and not the length of the match, so both plays have to start
    // from the same count. The fixture is rebuilt between them.
    h = Fold(h, eng::Time::frameCount());
    WheelUnit* wheel = Manager(mode)->Turnable();
    if (wheel) {
      const auto p = wheel->transform()->position();
      h = Fold(Fold(Fold(Fold(h, p.x), p.y), p.z), wheel->CardCount());
    }
    for (const RewardItem& r : challenge->GetAllRewards())
      h = Fold(Fold(h, static_cast<int>(r.RewardType)), r.Quantity);
    // The items are folded in the order they were generated, so that order has to be the same in
    // both plays too. Height is left out, and health is added only for items that have it.
    for (ItemUnit* item : Placed(mode)) {
      const auto q = item->transform()->position();
      h = Fold(Fold(Fold(h, q.x), q.z), item->gameObject()->activeSelf());
      if (const IHealable* health = item->Pack.Healable.Get()) h = Fold(h, health->GetCurrentHealth());
    }
    return h;
  }
};

TEST_F(ChallengeDeterminismTest, OneAndEightWorkersPlayTheSameMatch) {
  for (ChallengeMode mode : kModes) {
    SCOPED_TRACE(static_cast<int>(mode));
    const int before = eng::JobSystem::WorkerCount();
    const std::uint64_t one = PlayWith(mode, 1);
    // The first play changed balances, pools and the random state, so the second one gets a
    // freshly built world; otherwise the two would differ for reasons that have nothing to do with
    // threads.
    TearDown();
    SetUp();
    const std::uint64_t eight = PlayWith(mode, 8);
    eng::JobSystem::SetWorkerCount(before);
    // Two plays that both failed would return 0 and compare equal, so the first has to be shown to
    // have finished.
    ASSERT_NE(one, 0u) << "the match did not end";
    EXPECT_EQ(one, eight);
    // Leaves a live world behind for the next mode, and after the last one for the TearDown that
    // GoogleTest runs itself.
    TearDown();
    SetUp();
  }
}

}  // namespace
