// The wheel's rolling and steering on a fixed 1/60 s step: speed easing, the drag as a share of
// the screen width, the per-frame smoothing, knockback and its modes, the new-era roll, the
// sweep job between the update and the late update, and the tuning asset's guards.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <string>
#include <vector>

#include "data/config/ConfigLoadError.h"
#include "data/config/ConfigLoader.h"
#include "engine/core/Time.h"
#include "engine/input/InputSimulator.h"
#include "gameplay/collision/CombatDoubles.h"
#include "gameplay/wheel/InputManager.h"
#include "gameplay/wheel/WheelFixture.h"
#include "support/HeadlessWorld.h"

namespace {

using combat_test::Journal;
using combat_test::TestTarget;

constexpr float kDt = 1.f / 60.f;

class WheelMovementTest : public WheelFixture {
 protected:
  void SetUp() override {
    WheelFixture::SetUp();
    Journal().clear();
    system = CollisionSystem::Instance();
    input = InputManager::Instance();
  }
  TestTarget* Target(EntityType type, float x, float z, const std::string& label) {
    eng::GameObject* go = eng::GameObject::Create(label);
    go->transform()->SetPosition({x, 0.f, z});
    TestTarget* t = go->AddComponent<TestTarget>();
    t->label = label;
    t->category = type;
    system->AddTarget(t, t->transform());
    return t;
  }
  float Z() const { return wheel->transform()->position().z; }
  float BodyX() const { return body->localPosition().x; }

  CollisionSystem* system = nullptr;
  InputManager* input = nullptr;
};

TEST_F(WheelMovementTest, ForwardSpeedEasesToItsTargetAndSlowsWhileCardsDrop) {
  SetUpWheel(0);
  variable->ForwardSpeed = 6.f;
  wheel->currentForwardSpeed = 0.f;
  wheel->SetActive();
  // Each frame closes SpeedChangeRate * dt of the gap.
  float expected = 0.f;
  float z = 0.f;
  for (int i = 0; i < 30; ++i) {
    expected += (6.f - expected) * (2.f * kDt);
    z += expected * kDt;
    Step();
    ASSERT_NEAR(wheel->currentForwardSpeed, expected, 1e-4f) << "frame " << i;
  }
  EXPECT_NEAR(Z(), z, 1e-3f);
  // While cards drop the target is a fifth of the speed.
  wheel->currentForwardSpeed = 6.f;
  wheel->SetState(WheelState::SpawningCard);
  Step();
  EXPECT_NEAR(wheel->currentForwardSpeed, 6.f + (1.2f - 6.f) * (2.f * kDt), 1e-4f);
}

TEST_F(WheelMovementTest, DragSteersByItsShareOfTheScreenWidthAndSmoothsOncePerFrame) {
  SetUpWheel(0);
  variable->ForwardSpeed = 0.f;
  variable->StrafeMultiplier = 0.1f;
  variable->XLimit = 5.f;
  wheel->SetActive();
  eng::InputSimulator::Down({540.f, 500.f});
  Step();
  EXPECT_FLOAT_EQ(input->GetMoveDelta(), 0.f) << "a press only anchors";
  // 216 px of a 1080 px screen is 20 %: the target moves by 20 * 0.1.
  eng::InputSimulator::Move({756.f, 500.f});
  Step();
  EXPECT_NEAR(input->GetMoveDelta(), 20.f, 1e-4f);
  EXPECT_NEAR(wheel->targetX, 2.f, 1e-5f);
  // Held still: no delta, the body keeps closing 7 % of the gap a frame.
  std::vector<float> xs;
  for (int i = 0; i < 3; ++i) {
    Step();
    EXPECT_FLOAT_EQ(input->GetMoveDelta(), 0.f);
    xs.push_back(BodyX());
  }
  float x = 2.f * 0.07f;
  for (float got : xs) {
    x += (2.f - x) * 0.07f;
    EXPECT_NEAR(got, x, 1e-4f);
  }
  // A long drag never takes the target past the limit.
  for (int i = 0; i < 10; ++i) {
    eng::InputSimulator::Move({1080.f, 500.f});
    Step();
    eng::InputSimulator::Move({0.f, 500.f});
    Step();
  }
  EXPECT_GE(wheel->targetX, -5.f);
  EXPECT_LE(wheel->targetX, 5.f);
  EXPECT_FLOAT_EQ(wheel->targetX, -5.f);
  eng::InputSimulator::Up({0.f, 500.f});
  Step();
  EXPECT_FLOAT_EQ(input->GetMoveDelta(), 0.f);
}

TEST_F(WheelMovementTest, ADragWhileTimeIsStoppedOnlyReanchors) {
  SetUpWheel(0);
  wheel->SetActive();
  eng::InputSimulator::Down({100.f, 500.f});
  Step();
  eng::Time::SetTimeScale(0.f);
  eng::InputSimulator::Move({900.f, 500.f});
  Step();
  EXPECT_FLOAT_EQ(input->GetMoveDelta(), 0.f);
  EXPECT_FLOAT_EQ(input->lastPointerX, 900.f);
  eng::Time::SetTimeScale(1.f);
  // Resumed: the drag counts from where the pointer was re-anchored.
  eng::InputSimulator::Move({954.f, 500.f});
  Step();
  EXPECT_NEAR(input->GetMoveDelta(), 5.f, 1e-4f);
}

TEST_F(WheelMovementTest, AnIdleWheelNeitherMovesNorSweeps) {
  SetUpWheel(0);
  Target(EntityType::Obstacle, 0.f, 0.5f, "rock");
  wheel->SetIdle();
  Step(10);
  EXPECT_FLOAT_EQ(Z(), 0.f);
  EXPECT_TRUE(Journal().empty());
  EXPECT_FALSE(wheel->isJobScheduled);
}

// A driver that starts the wheel from its own update, after the wheel's update of that frame.
class StartsWheelInUpdate : public eng::Component {
 public:
  WheelUnit* wheel = nullptr;
  void Update() override {
    if (wheel && wheel->currentState == WheelState::Idle) wheel->SetActive();
  }
};

TEST_F(WheelMovementTest, AWheelStartedAfterItsUpdateStaysWhereItIsThatFrame) {
  SetUpWheel(0);
  wheel->transform()->SetPosition({0.f, 0.f, 40.f});
  wheel->SetIdle();
  StartsWheelInUpdate* driver = eng::GameObject::Create("Driver")->AddComponent<StartsWheelInUpdate>();
  driver->wheel = wheel;
  Step();
  EXPECT_EQ(wheel->currentState, WheelState::Active);
  EXPECT_FLOAT_EQ(Z(), 40.f) << "no position was computed for this frame";
  Step();
  EXPECT_GT(Z(), 40.f);
}

TEST_F(WheelMovementTest, KnockbackByMode) {
  struct Case {
    GameplayMode mode;
    std::vector<EntityType> hits;
    WheelState state;
    int cardsLeft;
  };
  const std::vector<Case> cases = {
      {GameplayMode::Main, {EntityType::Obstacle}, WheelState::KnockBack, 4},
      {GameplayMode::Main, {EntityType::Enemy}, WheelState::KnockBack, 4},
      {GameplayMode::Main, {EntityType::SpeedBoard}, WheelState::Active, 4},
      {GameplayMode::WaveDefense, {EntityType::Enemy}, WheelState::Active, 3},
      {GameplayMode::WaveDefense, {EntityType::Obstacle, EntityType::Enemy}, WheelState::Active, 0},
      {GameplayMode::TowerAttack, {EntityType::Obstacle, EntityType::Enemy}, WheelState::Active, 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(eng::EnumName(c.mode)) + " " + std::to_string(c.hits.size()) + " hits");
    system->RemoveAllTargets();
    Journal().clear();
    GameplayStatic::CurrentGameplayStatic = c.mode;
    SetUpWheel(4);
    for (std::size_t i = 0; i < c.hits.size(); ++i)
      Target(c.hits[i], static_cast<float>(i) * 0.2f, 0.3f, "t" + std::to_string(i));
    wheel->SetActive();
    Step();
    EXPECT_EQ(wheel->currentState, c.state);
    EXPECT_EQ(wheel->CardCount(), c.cardsLeft);
    EXPECT_EQ(Journal().size(), c.hits.size()) << "every swept target takes its hit";
    eng::Object::DestroyImmediate(wheel->gameObject());
  }
}

TEST_F(WheelMovementTest, KnockbackThrowsTheWheelBackThenRollsOnAndIgnoresFurtherHits) {
  SetUpWheel(0);
  variable->ForwardSpeed = 5.f;
  variable->KnockbackDistance = 2.f;
  variable->KnockbackDuration = 0.5f;
  wheel->transform()->SetPosition({0.f, 0.f, 10.f});
  Target(EntityType::Obstacle, 0.f, 10.4f, "rock");
  wheel->SetActive();
  std::vector<WheelState> changes;
  wheel->OnStateChanged.Subscribe([&](WheelState s) { changes.push_back(s); });
  Step();
  ASSERT_EQ(wheel->currentState, WheelState::KnockBack);
  EXPECT_EQ(wheel->knockbackEnd.z, wheel->knockbackStart.z - 2.f);
  const float start = wheel->knockbackStart.z;
  // Halfway through the knockback, halfway back; the rock is still swept but only hit.
  Step(15);
  EXPECT_NEAR(Z(), start - 1.f, 1e-3f);
  EXPECT_EQ(wheel->currentState, WheelState::KnockBack);
  Step(15);
  EXPECT_NEAR(Z(), start - 2.f, 1e-3f);
  EXPECT_EQ(wheel->currentState, WheelState::Active);
  EXPECT_EQ(changes, (std::vector<WheelState>{WheelState::KnockBack, WheelState::Active}));
  EXPECT_GT(Journal().size(), 1u);
}

TEST_F(WheelMovementTest, EnteringTheNewEraRollsAndSteersWithoutSweepingOrTurning) {
  SetUpWheel(8);
  Target(EntityType::Obstacle, 0.f, 0.4f, "rock");
  wheel->SetEnteringNewEra();
  const int slot = wheel->currentSlotIndex;
  wheel->targetX = 2.f;
  Step(30);
  EXPECT_GT(Z(), 0.f);
  EXPECT_GT(BodyX(), 0.f);
  EXPECT_TRUE(Journal().empty());
  EXPECT_EQ(wheel->currentSlotIndex, slot);
}

TEST_F(WheelMovementTest, SweepCoversTheBodysPathIncludingItsStrafe) {
  SetUpWheel(0);
  variable->ForwardSpeed = 0.f;
  // Beside the body's start, on the side the body strafes to this frame.
  Target(EntityType::Enemy, 3.f, 0.f, "aside");
  wheel->targetX = 5.f;
  variable->MoveSmoothness = 1.f;
  wheel->SetActive();
  Step();
  EXPECT_EQ(Journal(), (std::vector<std::string>{"aside.OnHit(none)"}));
}

// Removes a target from the collision system from its own update, after the wheel scheduled
// its sweep: the removal moves the last target into the freed place.
class RemovesTargetInUpdate : public eng::Component {
 public:
  IHitable* victim = nullptr;
  void Update() override {
    if (victim) CollisionSystem::Instance()->RemoveTarget(victim);
    victim = nullptr;
  }
};

TEST_F(WheelMovementTest, HitsReachTheRightTargetsWhenTheArraysChangeUnderTheSweep) {
  SetUpWheel(0);
  variable->ForwardSpeed = 0.f;
  // The near target is registered last: removing the first moves it into the freed place.
  TestTarget* far1 = Target(EntityType::Enemy, 0.f, 50.f, "far1");
  Target(EntityType::Enemy, 0.f, 60.f, "far2");
  Target(EntityType::Enemy, 0.f, 0.2f, "near");
  RemovesTargetInUpdate* meddler = eng::GameObject::Create("Meddler")->AddComponent<RemovesTargetInUpdate>();
  meddler->victim = far1;
  wheel->SetActive();
  Step();
  EXPECT_EQ(Journal(), (std::vector<std::string>{"near.OnHit(none)"}));
  EXPECT_FALSE(wheel->isJobScheduled);
}

// Registers a target while the wheel's sweep is in flight.
class RegistersTargetInUpdate : public eng::Component {
 public:
  TestTarget* newcomer = nullptr;
  bool sweepWasPending = false;
  WheelUnit* wheel = nullptr;
  void Update() override {
    if (!newcomer) return;
    sweepWasPending = wheel->isJobScheduled;
    CollisionSystem::Instance()->AddTarget(newcomer, newcomer->transform());
    newcomer = nullptr;
  }
};

TEST_F(WheelMovementTest, ARegistrationDuringTheSweepWaitsForItAndTheNewcomerIsSwept) {
  SetUpWheel(0);
  variable->ForwardSpeed = 0.f;
  Target(EntityType::Enemy, 0.f, 0.2f, "old");
  eng::GameObject* go = eng::GameObject::Create("new");
  go->transform()->SetPosition({0.3f, 0.f, 0.1f});
  TestTarget* fresh = go->AddComponent<TestTarget>();
  fresh->label = "new";
  RegistersTargetInUpdate* meddler = eng::GameObject::Create("Meddler")->AddComponent<RegistersTargetInUpdate>();
  meddler->newcomer = fresh;
  meddler->wheel = wheel;
  wheel->SetActive();
  Step();
  EXPECT_TRUE(meddler->sweepWasPending);
  std::vector<std::string> hits = Journal();
  std::sort(hits.begin(), hits.end());
  EXPECT_EQ(hits, (std::vector<std::string>{"new.OnHit(none)", "old.OnHit(none)"}));
}

TEST_F(WheelMovementTest, DisablingTheWheelCompletesItsPendingSweep) {
  SetUpWheel(0);
  Target(EntityType::Enemy, 0.f, 30.f, "far");
  wheel->SetActive();
  // Run only the update: the sweep is in flight until the late update.
  wheel->Update();
  ASSERT_TRUE(wheel->isJobScheduled);
  wheel->gameObject()->SetActive(false);
  EXPECT_FALSE(wheel->isJobScheduled);
}

TEST_F(WheelMovementTest, TuningGuards) {
  // A zero turn duration counts as 0.01 s a turn; slots below one are one slot.
  variable->TurnDuration = 0.f;
  variable->TotalSlots = 0;
  SetUpWheel(2, 1);
  EXPECT_FLOAT_EQ(wheel->turnSpeed, 36000.f);
  EXPECT_EQ(wheel->slotCards.size(), 1u);
  EXPECT_FLOAT_EQ(wheel->degreesPerSlot, 360.f);
  wheel->SetActive();
  Step();
  EXPECT_EQ(wheel->currentSlotIndex, 0);
}

TEST(WheelVariableLoad, SlotsBelowOneAreRefusedWhenTheAssetLoads) {
  testing_support::TempDir dir;
  auto write = [&](const std::string& name, const std::string& body) {
    std::ofstream(dir.path() / (name + ".json")) << body;
  };
  write("ok", R"({"$type": "WheelVariable", "TotalSlots": 6})");
  write("none", R"({"$type": "WheelVariable", "TotalSlots": 0})");
  write("defaultNone", R"({"$type": "WheelVariable", "DefaultTotalSlots": -2})");
  ConfigLoader loader(dir.path());
  EXPECT_EQ(loader.Load<WheelVariable>("ok")->TotalSlots, 6);
  EXPECT_THROW(loader.Load<WheelVariable>("none"), ConfigLoadError);
  EXPECT_THROW(loader.Load<WheelVariable>("defaultNone"), ConfigLoadError);
}

TEST(WheelVariableReset, LiveValuesComeBackFromTheDefaults) {
  WheelVariable v;
  v.ForwardSpeed = 99.f;
  v.XLimit = 1.f;
  v.StrafeMultiplier = 3.f;
  v.TotalSlots = 3;
  v.KnockbackDuration = 9.f;
  v.ResetValues();
  EXPECT_FLOAT_EQ(v.ForwardSpeed, v.DefaultForwardSpeed);
  EXPECT_FLOAT_EQ(v.XLimit, 5.f);
  EXPECT_FLOAT_EQ(v.StrafeMultiplier, 0.1f);
  EXPECT_EQ(v.TotalSlots, 8);
  EXPECT_FLOAT_EQ(v.KnockbackDuration, 2.f);
  // Without a running game the turn takes 1.2 s.
  EXPECT_FLOAT_EQ(v.TurnDuration, 1.2f);
}

}  // namespace
