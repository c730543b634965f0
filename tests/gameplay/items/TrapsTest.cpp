// The road's moving hazards on a controlled clock: the guillotine's rope and its cutting window,
// the spike trap's cycle and when it can be struck, the saws' sweep, and the door gates whose
// open state follows their event timer.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "gameplay/GameplayTypes.h"
#include "data/config/GamePlayVariable.h"
#include "gameplay/components/HitComponent.h"
#include "gameplay/items/GateController.h"
#include "gameplay/items/Guillotine.h"
#include "gameplay/items/SawItem.h"
#include "gameplay/items/SpikeTrap.h"
#include "gameplay/level/GameplayManager.h"
#include "data/config/GameplayStatic.h"
#include "data/config/WheelVariable.h"
#include "support/HeadlessWorld.h"

namespace {

// Drives the hazards frame by frame and compares their state with a timetable. Sample times are
// absolute; each loop turns the gap since the previous sample into a number of frames and steps
// that far. Parts are built and wired in code, so Start, which runs on the first Step, finds them
// in place. Time must move at this rate for the expected moments to hold.
constexpr int kFps = 60;
// Rounds instead of truncating: from 2.4 to 3 s the float product lands just under 36, and a cast
// alone would lose a frame.
int Frames(float seconds) { return static_cast<int>(std::lround(seconds * kFps)); }

class TrapsTest : public testing_support::HeadlessWorld {
 protected:
  void SetUp() override {
    GameplayTypes::Register();
    HeadlessWorld::SetUp();
  }
  void TearDown() override {
    // The mode is a static that outlives the test, so it is put back for the tests that follow.
    GameplayStatic::CurrentGameplayStatic = GameplayMode::None;
    HeadlessWorld::TearDown();
  }

  Guillotine* MakeGuillotine() {
    eng::GameObject* go = eng::GameObject::Create("Guillotine");
    eng::GameObject* top = eng::GameObject::Create("SpawnPoint");
    top->transform()->SetParent(go->transform(), false);
    top->transform()->SetLocalPosition({0.f, 12.f, 0.f});
    eng::GameObject* blade = eng::GameObject::Create("Blade");
    blade->transform()->SetParent(go->transform(), false);
    // Off the axis on purpose, so that a rope update which overwrote x or z would show.
    blade->transform()->SetLocalPosition({0.5f, 0.f, 0.25f});
    eng::GameObject* segment = eng::GameObject::Create("Segment");
    segment->transform()->SetParent(go->transform(), false);
    segment->SetActive(false);
    auto* g = go->AddComponent<Guillotine>().Get();
    g->spawnPoint = eng::Ref<eng::Transform>(top->transform());
    g->bladeTransform = eng::Ref<eng::Transform>(blade->transform());
    // The blade's height is this less the rope's length: with 10 of rope it hangs at 1.
    g->bladeYOffset = 11.f;
    g->segmentPrefab = eng::Ref<eng::GameObject>(segment);
    return g;
  }
};

TEST_F(TrapsTest, TheRopeShowsOneSegmentPerStartedLengthWithTheLastScaledToTheRest) {
  struct Case {
    float length;
    std::size_t segments;
    float lastScale;
  };
  // A segment is 0.5 long, so 1.25 needs three with the last at half scale, and 1.0 exactly two.
  // The order matters: 10 grows the rope to its longest, 0 hides all of it, and the repeated 1.25
  // shows that reused segments get their scale set anew. With no segments the scale is not read.
  const Case cases[] = {{1.25f, 3, 0.5f}, {1.0f, 2, 1.f}, {0.1f, 1, 0.2f}, {10.f, 20, 1.f}, {0.f, 0, 1.f}, {1.25f, 3, 0.5f}};
  Guillotine* g = MakeGuillotine();
  g->StopTrap();  // drive the rope by hand
  for (const Case& c : cases) {
    SCOPED_TRACE(c.length);
    g->UpdateRope(c.length);
    ASSERT_EQ(g->segments.size(), c.segments);
    for (std::size_t i = 0; i < c.segments; ++i) {
      eng::Transform* t = g->segments[i]->transform();
      EXPECT_EQ(t->parent(), g->spawnPoint.Get());
      EXPECT_TRUE(g->segments[i]->activeSelf());
      EXPECT_FLOAT_EQ(t->localPosition().y, -0.5f * static_cast<float>(i));
      EXPECT_FLOAT_EQ(t->localScale().y, i + 1 == c.segments ? c.lastScale : 1.f);
    }
    // The blade hangs at the rope's end and keeps its x and z.
    EXPECT_FLOAT_EQ(g->bladeTransform->localPosition().y, 11.f - c.length);
    EXPECT_FLOAT_EQ(g->bladeTransform->localPosition().x, 0.5f);
    EXPECT_FLOAT_EQ(g->bladeTransform->localPosition().z, 0.25f);
  }
  // Shortening hides segments and keeps them for reuse instead of making new ones.
  for (const auto& s : g->segmentPool) EXPECT_FALSE(s->activeSelf());
  // Three in use and seventeen put by: the twenty made for the longest rope are all that were ever
  // made.
  EXPECT_EQ(g->segments.size() + g->segmentPool.size(), 20u);
}

TEST_F(TrapsTest, TheGuillotineCutsOnlyWhileDroppingAndRestingDown) {
  Guillotine* g = MakeGuillotine();
  Step();  // Start: rope at rest, the loop begins with the drop
  // Defaults: drop 0.3 s, 1 s down, rise 2 s, 1 s up: a 4.3 s loop.
  struct Sample {
    float at;
    bool canCut;
    float minLength, maxLength;
  };
  // The drop ends at 0.3 s, the rest below at 1.3, the rise at 3.3 and the rest above at 4.3. So
  // 1.5 is already harmless though the blade is still low, 2.3 is halfway up, and 4.45 lies in the
  // second drop.
  const Sample samples[] = {{0.15f, true, 1.f, 10.f},  {0.6f, true, 10.f, 10.f}, {1.2f, true, 10.f, 10.f},
                            {1.5f, false, 1.f, 10.f}, {2.3f, false, 5.f, 6.5f}, {3.8f, false, 1.f, 1.f},
                            {4.45f, true, 1.f, 10.f}};
  float now = 0.f;
  for (const Sample& s : samples) {
    SCOPED_TRACE(s.at);
    Step(Frames(s.at - now));
    now = s.at;
    EXPECT_EQ(g->canCut, s.canCut);
    // Reads the rope's length back from the blade's height.
    const float length = 11.f - g->bladeTransform->localPosition().y;
    EXPECT_GE(length, s.minLength - 1e-3f);
    EXPECT_LE(length, s.maxLength + 1e-3f);
  }
}

TEST_F(TrapsTest, AGuillotineHitTakesACardOnlyWhileCuttingAndAlwaysLeaves) {
  GameplayStatic::CurrentGameplayStatic = GameplayMode::Main;
  eng::GameObject* runObject = eng::GameObject::Create("Run");
  GameplayManager* run = runObject->AddComponent<GameplayManager>().Get();
  // Wired before any hit, since the change of speed is looked for in this wheel variable.
  run->gamePlayVariable = std::make_shared<GamePlayVariable>();
  auto wheel = std::make_shared<WheelVariable>();
  run->gamePlayVariable->WheelVariable = wheel;
  const float before = wheel->ForwardSpeed;

  for (bool whileCutting : {false, true}) {
    SCOPED_TRACE(whileCutting);
    Guillotine* g = MakeGuillotine();
    g->Data.Type = StatType::MoveSpeed;  // an observable stat kind for the run's change
    g->Initialize();
    Step();
    // One frame in, the blade is dropping and cuts. Two more seconds fall between 1.3 and 3.3 s of
    // the loop, where it rises and does not.
    if (!whileCutting) Step(Frames(2.f));  // rising
    ASSERT_EQ(g->canCut, whileCutting);
    // Both rounds share one wheel, so each starts again from the same speed.
    wheel->ForwardSpeed = before;
    g->HandleWheelCollision();
    EXPECT_FALSE(g->canCut);
    EXPECT_FALSE(g->Running());
    EXPECT_TRUE(g->IsDespawning());
    // The speed changes exactly when the blade was cutting; stopping and despawning happen in both
    // rounds.
    EXPECT_EQ(wheel->ForwardSpeed != before, whileCutting);
  }
}

TEST_F(TrapsTest, TheSpikeTrapCanOnlyBeStruckWhileFullyOut) {
  eng::GameObject* go = eng::GameObject::Create("Spikes");
  eng::GameObject* spikes = eng::GameObject::Create("Points");
  spikes->transform()->SetParent(go->transform(), false);
  go->AddComponent<HitComponent>();
  auto* trap = go->AddComponent<SpikeTrap>().Get();
  trap->spikeTransform = eng::Ref<eng::Transform>(spikes->transform());
  trap->OnValidate();  // gathers the object's components, as the template editor does
  std::vector<SpikeState> seen;
  // Added before Initialize so that no change is missed. The starting Hidden state is not
  // reported: the first entry is Warning.
  trap->OnStateChanged.push_back([&](SpikeState s) { seen.push_back(s); });
  trap->Initialize();
  Step();
  IHitable* hit = trap->Pack.Hitable.Get();
  ASSERT_NE(hit, nullptr);
  auto* hitComponent = go->GetComponent<HitComponent>();

  // 2 s hidden, 0.5 s warning at 0.5, 1.5 s out at 1.2, then again: a 4 s cycle.
  struct Sample {
    float at;
    SpikeState state;
    float height;  // < 0: moving
    bool active;
  };
  // Warning starts at 2 s, the strike at 2.5, hiding at 4, and the second round at 6 and 6.5. The
  // samples keep clear of those moments, so the spikes have reached their height by the time it is
  // read.
  const Sample samples[] = {{1.9f, SpikeState::Hidden, 0.f, false},  {2.4f, SpikeState::Warning, 0.5f, false},
                            {3.f, SpikeState::Max, 1.2f, true},      {3.9f, SpikeState::Max, 1.2f, true},
                            {4.6f, SpikeState::Hidden, 0.f, false},  {6.3f, SpikeState::Warning, 0.5f, false},
                            {7.2f, SpikeState::Max, 1.2f, true}};
  float now = 0.f;
  for (const Sample& s : samples) {
    SCOPED_TRACE(s.at);
    Step(Frames(s.at - now));
    now = s.at;
    EXPECT_EQ(trap->CurrentState, s.state);
    EXPECT_NEAR(spikes->transform()->localPosition().y, s.height, 1e-3f);
    EXPECT_EQ(hitComponent->IsActive(), s.active);
  }
  EXPECT_EQ(seen, (std::vector<SpikeState>{SpikeState::Warning, SpikeState::Max, SpikeState::Hidden,
                                           SpikeState::Warning, SpikeState::Max}));

  // The wheel knocks it out for good: hidden, inactive, and it stays on the road.
  trap->HandleWheelCollision();
  // The second knock finds the trap already retracted and must not report another change.
  trap->HandleWheelCollision();
  // Two and a half cycles, so a loop still running would have brought the spikes out again.
  Step(Frames(10.f));
  EXPECT_EQ(trap->CurrentState, SpikeState::Hidden);
  EXPECT_NEAR(spikes->transform()->localPosition().y, 0.f, 1e-3f);
  EXPECT_FALSE(hitComponent->IsActive());
  EXPECT_TRUE(go->activeSelf());
  // Five changes from the timetable and the one retract.
  EXPECT_EQ(seen.size(), 6u);  // one retract, nothing after it
}

TEST_F(TrapsTest, ASawSweepsThreeUnitsEachSideOfItsStart) {
  for (bool right : {true, false}) {
    SCOPED_TRACE(right);
    eng::GameObject* go = eng::GameObject::Create("Saw");
    go->transform()->SetPosition({4.f, 0.f, 30.f});
    auto* move = go->AddComponent<SawMove>().Get();
    move->startMovingRight = right;
    // The origin is the position at this moment, x = 4, so the object has to be placed first.
    Step();  // Start takes the origin
    float lo = 1e9f, hi = -1e9f;
    // Eight seconds at 2 units each is 16 units of travel, more than the 12 of a full sweep, so
    // both ends are reached whichever way the saw sets out.
    for (int i = 0; i < 60 * 8; ++i) {
      move->Step(1.f / 60.f);
      lo = std::min(lo, go->transform()->position().x);
      hi = std::max(hi, go->transform()->position().x);
    }
    // 2 units per second: turns within one step of +-3.
    EXPECT_NEAR(lo, 1.f, 2.f / 60.f + 1e-4f);
    // The origin 4 plus 3, give or take the one step of 2/60 by which a turn can miss the limit.
    EXPECT_NEAR(hi, 7.f, 2.f / 60.f + 1e-4f);
    EXPECT_FLOAT_EQ(go->transform()->position().z, 30.f);
    eng::Object::DestroyImmediate(go);
  }
}

TEST_F(TrapsTest, AGateIsOpenOnlyWhenItsEventTimerCompletes) {
  eng::GameObject* go = eng::GameObject::Create("Gate");
  eng::GameObject* left = eng::GameObject::Create("Left");
  eng::GameObject* right = eng::GameObject::Create("Right");
  left->transform()->SetParent(go->transform(), false);
  right->transform()->SetParent(go->transform(), false);
  auto* gate = go->AddComponent<GateController>().Get();
  gate->leftDoor = eng::Ref<eng::Transform>(left->transform());
  gate->rightDoor = eng::Ref<eng::Transform>(right->transform());
  Step();

  gate->OpenGate();
  Step(Frames(1.5f));
  EXPECT_FALSE(gate->IsOpen);  // doors done after 1 s, the event after 2 s
  EXPECT_NEAR(glm::degrees(glm::eulerAngles(left->transform()->localRotation()).y), -90.f, 0.5f);
  EXPECT_NEAR(glm::degrees(glm::eulerAngles(right->transform()->localRotation()).y), 90.f, 0.5f);
  // IsOpen is still false, so the call is accepted. Without the restart the first timer would end
  // at 2 s and the gate would be open at the next check, 3 s in.
  gate->OpenGate();  // still closed: restarts the timer
  Step(Frames(1.5f));
  EXPECT_FALSE(gate->IsOpen);
  // Now 2.1 s since the second call, just past its 2 s timer.
  Step(Frames(0.6f));
  EXPECT_TRUE(gate->IsOpen);
  gate->OpenGate();  // open: nothing
  // The gate is open, so the toggle closes it, and IsOpen turns false within the 2.1 s that
  // follow.
  gate->ToggleGate();
  Step(Frames(2.1f));
  EXPECT_FALSE(gate->IsOpen);
  EXPECT_NEAR(glm::length(glm::eulerAngles(left->transform()->localRotation())), 0.f, 1e-3f);
}

TEST_F(TrapsTest, AVerticalGateSlidesFromAndBackToItsClosedPositions) {
  eng::GameObject* go = eng::GameObject::Create("Gate");
  eng::GameObject* top = eng::GameObject::Create("Top");
  eng::GameObject* bottom = eng::GameObject::Create("Bottom");
  top->transform()->SetParent(go->transform(), false);
  bottom->transform()->SetParent(go->transform(), false);
  top->transform()->SetLocalPosition({0.f, 2.f, 0.f});
  bottom->transform()->SetLocalPosition({0.f, 1.f, 0.f});
  auto* gate = go->AddComponent<VerticalGateController>().Get();
  gate->topDoor = eng::Ref<eng::Transform>(top->transform());
  gate->bottomDoor = eng::Ref<eng::Transform>(bottom->transform());
  gate->Awake();  // the doors were wired after creation: take the closed positions again
  Step();
  gate->ToggleGate();
  Step(Frames(2.1f));
  EXPECT_TRUE(gate->IsOpen);
  // The doors part by three units each way, 2 to 5 and 1 to -2, measured from their own closed
  // heights.
  EXPECT_NEAR(top->transform()->localPosition().y, 5.f, 1e-3f);
  EXPECT_NEAR(bottom->transform()->localPosition().y, -2.f, 1e-3f);
  gate->ToggleGate();
  Step(Frames(2.1f));
  EXPECT_FALSE(gate->IsOpen);
  EXPECT_NEAR(top->transform()->localPosition().y, 2.f, 1e-3f);
  EXPECT_NEAR(bottom->transform()->localPosition().y, 1.f, 1e-3f);
  // Destroying the gate mid-move leaves nothing running on freed doors.
  gate->OpenGate();
  // A few frames in, so the doors are still moving when the gate goes.
  Step(5);
  eng::Object::DestroyImmediate(go);
  // Nothing is compared here: stepping past the rest of the move without touching the destroyed
  // doors is the check.
  Step(Frames(2.f));
}

}  // namespace
