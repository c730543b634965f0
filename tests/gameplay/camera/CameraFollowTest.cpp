// The gameplay camera's state machine, its states and the manager, on a controlled clock
// (every frame is 1/60 s).
#include "gameplay/camera/CameraFollow.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/math/QuaternionMath.h"
#include "engine/reflect/FieldCodecs.h"
#include "framework/shell/GameEventBus.h"
#include "gameplay/GameplayAssetsWorld.h"
#include "gameplay/camera/CameraManager.h"
#include "gameplay/camera/FollowPlayerCameraState.h"
#include "gameplay/camera/FollowTarget.h"
#include "gameplay/camera/StaticCameraState.h"
#include "gameplay/camera/TrackPreviewCameraState.h"
#include "support/VectorExpect.h"

namespace {

// Expected easing values are computed with this, so it must equal the time that one Step advances.
constexpr float kFrame = 1.f / 60.f;

// Records its hooks into one journal and wants the camera at a target that tests can move.
class JournalState : public CameraState {
 public:
  // The type is written with :: because the base class has a member of the same name, which hides
  // the type inside this class. The log is held by reference and must outlive the state.
  JournalState(::CameraStateName name, std::vector<std::string>& log) : log_(log) { CameraStateName = name; }
  void OnEnter(CameraFollow&, TransitionMode m) override {
    log_.push_back(std::string("enter ") + (m == TransitionMode::Smooth ? "smooth" : "instant"));
  }
  void OnUpdate(CameraFollow&) override { log_.push_back("update"); }
  void OnExit(CameraFollow&) override { log_.push_back("exit"); }
  eng::Vector3 GetTargetPosition(CameraFollow&) override { return target; }
  eng::Quaternion GetTargetRotation(CameraFollow&) override { return eng::Quat::Euler(0.f, 90.f, 0.f); }
  float GetTargetFOV() override { return fov; }
  // Public, so a test can move the target or change the field of view while a blend is running.
  eng::Vector3 target{0.f, 0.f, 100.f};
  float fov = 40.f;

 private:
  std::vector<std::string>& log_;
};

class CameraTest : public GameplayAssetsWorld {
 protected:
  void SetUp() override {
    GameplayAssetsWorld::SetUp();
    auto go = eng::GameObject::Create("GameplayCamera");
    camera = go->AddComponent<eng::Camera>();
    follow = go->AddComponent<CameraFollow>();
  }
  // States made here share one log. Entries carry no state name, so a test tells the states apart
  // by the order of exits and enters.
  std::shared_ptr<JournalState> Journal(CameraStateName name) { return std::make_shared<JournalState>(name, log); }
  eng::Transform* Cam() { return camera->transform(); }

  std::vector<std::string> log;
  eng::Ref<eng::Camera> camera;
  eng::Ref<CameraFollow> follow;
};

TEST_F(CameraTest, SettingTheCurrentStateAgainIsANoOpUnlessABlendRuns) {
  auto a = Journal(CameraStateName::Waiting);
  auto b = Journal(CameraStateName::Finish);
  // The first state has nothing to leave, so the journal starts with an enter and no exit.
  follow->SetCameraState(a, TransitionMode::Instant);
  follow->SetCameraState(a, TransitionMode::Smooth);  // current, no blend: nothing
  EXPECT_EQ(log, (std::vector<std::string>{"enter instant"}));
  EXPECT_FALSE(follow->IsTransitioning());

  follow->SetCameraState(b, TransitionMode::Smooth);
  Step(10);
  const float elapsed = follow->transitionElapsed;
  EXPECT_GT(elapsed, 0.f);
  // Setting it again mid-blend restarts the blend from where the camera now is.
  follow->SetCameraState(b, TransitionMode::Smooth);
  EXPECT_EQ(follow->transitionElapsed, 0.f);
  // The restart leaves b and enters b again, so b is its own previous state and its exit and enter
  // show up a second time in the journal.
  EXPECT_EQ(follow->previousState, b);
  EXPECT_EQ(log, (std::vector<std::string>{"enter instant", "exit", "enter smooth", "exit", "enter smooth"}));
}

TEST_F(CameraTest, TheBlendEasesOutOverOneSecondTrackingAMovingTargetWithoutUpdatingTheState) {
  auto a = Journal(CameraStateName::Waiting);
  a->target = {0.f, 0.f, 0.f};
  follow->SetCameraState(a, TransitionMode::Instant);
  // Set after the instant change, which has just written the state's own 40 to the camera. The
  // blend then has a known start of 60 and runs to 40.
  camera->fieldOfView = 60.f;
  auto b = Journal(CameraStateName::Finish);
  b->target = {0.f, 0.f, 100.f};
  b->fov = 40.f;
  // Drops the "enter instant" of the setup, so the journal below covers the blend alone.
  log.clear();
  follow->SetCameraState(b, TransitionMode::Smooth);
  Step(30);  // 0.5 s
  // e = 1 - (1 - 0.5)^4 = 0.9375 of the way, position and field of view alike.
  EXPECT_NEAR(Cam()->position().z, 93.75f, 0.05f);
  EXPECT_NEAR(camera->fieldOfView, 60.f - 20.f * 0.9375f, 0.01f);
  EXPECT_TRUE(follow->IsTransitioning());
  // The target moves: the blend follows it from the same start.
  b->target = {0.f, 0.f, 200.f};
  Step(1);
  const float t = 31.f / 60.f;
  // The curve is measured from the first start toward the new target: at 31/60 s the eased share
  // is about 0.945, so z is about 189 of 200.
  EXPECT_NEAR(Cam()->position().z, 200.f * (1.f - std::pow(1.f - t, 4.f)), 0.1f);
  // Sixty frames of 1/60 s add up to a hair under one second in single precision.
  Step(30);
  EXPECT_FALSE(follow->IsTransitioning());
  // Finishing clears the elapsed time, so the next blend starts from zero.
  EXPECT_EQ(follow->transitionElapsed, 0.f);
  testing_support::ExpectNear(Cam()->position(), {0.f, 0.f, 200.f});
  EXPECT_NEAR(eng::Quat::Angle(Cam()->rotation(), eng::Quat::Euler(0.f, 90.f, 0.f)), 0.f, 0.05f);
  // Not one update while blending; the first comes in the frame after.
  EXPECT_EQ(log, (std::vector<std::string>{"exit", "enter smooth"}));
  Step(1);
  EXPECT_EQ(log.back(), "update");
}

TEST_F(CameraTest, AnInstantChangeAppliesTheTargetPoseAtOnce) {
  auto a = Journal(CameraStateName::Waiting);
  a->target = {1.f, 2.f, 3.f};
  a->fov = 35.f;
  follow->SetCameraState(a, TransitionMode::Instant);
  // No Step has run yet: the pose and the field of view are written inside SetCameraState itself.
  testing_support::ExpectNear(Cam()->position(), {1.f, 2.f, 3.f});
  EXPECT_FLOAT_EQ(camera->fieldOfView, 35.f);
  EXPECT_EQ(follow->transitionMode, TransitionMode::Instant);
  // A null state is ignored, and the current one stays.
  follow->SetCameraState(nullptr, TransitionMode::Smooth);
  EXPECT_EQ(follow->GetCurrentState(), a);
}

TEST_F(CameraTest, OutsideABlendTheFieldOfViewEasesTowardTheTargetAfterTheStatesUpdate) {
  auto a = Journal(CameraStateName::Waiting);
  a->fov = 30.f;
  follow->SetCameraState(a, TransitionMode::Instant);
  camera->fieldOfView = 90.f;
  Step(1);
  // Each frame covers 5 x 1/60 = 1/12 of the remaining distance: from 90 toward 30 that is a step
  // of 5, down to 85. This is a plain proportional step, not the quartic curve of a blend.
  EXPECT_NEAR(camera->fieldOfView, 90.f + (30.f - 90.f) * (kFrame * 5.f), 1e-4f);
}

TEST_F(CameraTest, TheFirstStateOfANameWinsAndRemoveStateTakesTheLastOne) {
  auto first = Journal(CameraStateName::Waiting);
  auto second = Journal(CameraStateName::Waiting);
  auto other = Journal(CameraStateName::Finish);
  // Two states share the name Waiting, with another between them, so the list order and the lookup
  // by name can be checked separately.
  follow->cameraStates = {first, other, second};
  follow->BuildCameraStatesCache();
  EXPECT_EQ(follow->GetStateByName(CameraStateName::Waiting), first);
  follow->AddState(Journal(CameraStateName::Waiting));  // taken: ignored
  EXPECT_EQ(follow->cameraStates.size(), 3u);
  follow->RemoveState(CameraStateName::Waiting);
  // The list loses the later duplicate, while the first Waiting state stays in it.
  EXPECT_EQ(follow->cameraStates, (std::vector<std::shared_ptr<CameraState>>{first, other}));
  // The name leaves the lookup altogether; the first state, though still in the list, is not found
  // by name any more.
  EXPECT_FALSE(follow->HasState(CameraStateName::Waiting));
  EXPECT_EQ(follow->GetAllStateNames(), (std::vector<CameraStateName>{CameraStateName::Finish}));
  follow->SetTransitionDuration(0.f);
  // A duration of 0 is raised to the minimum of 0.1 s.
  EXPECT_FLOAT_EQ(follow->transitionDuration, 0.1f);
}

TEST_F(CameraTest, StartEntersTheDefaultStateAndAChallengeModeSwapsTheList) {
  auto waiting = Journal(CameraStateName::Waiting);
  auto finish = Journal(CameraStateName::Finish);
  auto challengeWaiting = Journal(CameraStateName::Waiting);
  follow->cameraStates = {waiting, finish};
  // TowerAttack has an empty list on purpose, to show that such an entry does not wipe the states
  // in use.
  follow->challengeCameraConfigs = {{ChallengeMode::TowerAttack, {}}, {ChallengeMode::WaveDefense, {challengeWaiting}}};
  follow->BuildCameraStatesCache();
  // The first frame enters the default state without any call to SetCameraState.
  Step(1);
  EXPECT_EQ(follow->GetCurrentState(), waiting);

  // An empty list keeps the states in use.
  follow->ChangeChallengeMode(ChallengeMode::TowerAttack);
  EXPECT_EQ(follow->cameraStates.size(), 2u);
  // Makes Finish current, so that the next mode change meets a current state that its new list
  // lacks.
  follow->SetCameraState(finish, TransitionMode::Instant);
  follow->ChangeChallengeMode(ChallengeMode::WaveDefense);
  // Finish is gone from the new list: the default state of the new list is entered at once.
  EXPECT_EQ(follow->GetCurrentState(), challengeWaiting);
  EXPECT_FALSE(follow->IsTransitioning());
}

// With the default offset the camera is drawn to (4, 5, 42) for a player at (4, 0, 50). One frame
// covers 1 - (1 - speed/60)^4 of the way: about 0.127 sideways at speed 2 and 0.518 on the other
// axes at speed 10. The camera thus moves to about x 0.51, y 2.59 and z 21.7.
TEST_F(CameraTest, TheFollowStateEasesEachAxisAtItsOwnSpeed) {
  auto player = eng::GameObject::Create("Player");
  player->transform()->SetPosition({4.f, 0.f, 50.f});
  auto state = std::make_shared<FollowPlayerCameraState>();
  state->followSpeedX = 2.f;
  state->followSpeed = 10.f;
  follow->cameraStates = {state};
  follow->BuildCameraStatesCache();
  follow->SetPlayerTransform(player->transform());
  Cam()->SetPosition({9.f, 1.f, 0.f});
  follow->SetCameraState(state, TransitionMode::Smooth);
  EXPECT_FLOAT_EQ(Cam()->position().x, 0.f);  // entering puts the camera on the road's centre line
  follow->isTransitioning = false;            // look at one update alone
  // Starting at the origin makes each expected coordinate just the target times its eased share.
  Cam()->SetPosition({0.f, 0.f, 0.f});
  Step(1);
  auto k = [](float s) { return 1.f - std::pow(1.f - kFrame * s, 4.f); };
  testing_support::ExpectNear(Cam()->position(), {4.f * k(2.f), 5.f * k(10.f), 42.f * k(10.f)}, 1e-3f);
  // The frame share is clamped to 0..1: a negative time gives no movement, and 1 s at speed 5
  // gives the full way, not an overshoot.
  EXPECT_EQ(FollowPlayerCameraState::Blend(-1.f, 5.f), 0.f);
  EXPECT_EQ(FollowPlayerCameraState::Blend(1.f, 5.f), 1.f);
}

TEST_F(CameraTest, TheStaticStateStandsOffItsTargetKeepingItsAngle) {
  auto target = eng::GameObject::Create("Gate");
  target->transform()->SetPosition({0.f, 0.f, 300.f});
  auto state = std::make_shared<StaticCameraState>();
  state->position = {0.f, 10.f, -5.f};
  state->rotation = {30.f, 0.f, 0.f};
  follow->SetCameraState(state, TransitionMode::Instant);
  // Without a custom look-at, the position field is used as a world position.
  testing_support::ExpectNear(Cam()->position(), {0.f, 10.f, -5.f});
  state->useCustomLookAt = true;
  state->lookAtOffset = {0.f, 8.f, -12.f};
  state->SetTargetTransform(target->transform());
  // With one, the offset is added to the target's position: 300 - 12 = 288 along the road.
  testing_support::ExpectNear(state->GetTargetPosition(*follow), {0.f, 8.f, 288.f});
  Step(1);
  // One update puts the camera there in full, with no easing.
  testing_support::ExpectNear(Cam()->position(), {0.f, 8.f, 288.f});
  EXPECT_NEAR(eng::Quat::Angle(Cam()->rotation(), eng::Quat::Euler(30.f, 0.f, 0.f)), 0.f, 0.05f);
}

TEST_F(CameraTest, TheCapacityBarPointIsCachedForTheFrame) {
  Cam()->SetPosition({0.f, 20.f, 0.f});
  Cam()->SetRotation(eng::Quat::Euler(90.f, 0.f, 0.f));  // looking straight down
  follow->capacityBarPlaneY = 2.f;
  // Without a provider: a point in front of the camera.
  testing_support::ExpectNear(follow->GetCapacityBarWorldPosition(), Cam()->position() + Cam()->forward());
  // Starts a new frame, so no answer kept from the call above can stand in for the provider's.
  Step(1);
  int asked = 0;
  auto owner = eng::GameObject::Create("Hud");
  GameEventBus::GetCapacityBarPosition.Add(owner.Get(), [&asked] {
    ++asked;
    return eng::Vector3(540.f, 960.f, 0.f);  // the middle of the screen
  });
  const eng::Vector3 p = follow->GetCapacityBarWorldPosition();
  // The second call in the same frame must reuse the first answer, so the provider's counter stays
  // at 1.
  follow->GetCapacityBarWorldPosition();
  EXPECT_EQ(asked, 1);
  // The ray through the middle of the screen runs straight down from height 20 and meets the plane
  // at height 2.
  testing_support::ExpectNear(p, {0.f, 2.f, 0.f}, 1e-3f);
  Step(1);
  follow->GetCapacityBarWorldPosition();
  EXPECT_EQ(asked, 2);
  // The event is static and its handler refers to a local counter, so the owner goes before that
  // counter does.
  eng::Object::DestroyImmediate(owner.Get());
}

// ---------------------------------------------------------------- the track preview

class TrackPreviewTest : public CameraTest {
 protected:
  void SetUp() override {
    CameraTest::SetUp();
    start = eng::GameObject::Create("Start");
    end = eng::GameObject::Create("End");
    // The path is 500 long, and with both end offsets at 0 the preview covers all of it, so
    // positions follow directly from the progress.
    end->transform()->SetPosition({0.f, 0.f, 500.f});
    preview = std::make_shared<TrackPreviewCameraState>();
    preview->OffsetBegin = 0.f;
    preview->OffsetEnd = 0.f;
    preview->offsetFromPath = {0.f, 5.f, -3.f};
    follow->cameraStates = {preview, Journal(CameraStateName::Waiting)};
    follow->trackPreviewStartPoint = start->transform();
    follow->trackPreviewEndPoint = end->transform();
    follow->BuildCameraStatesCache();
    // Comes last, because the preview state and both end points must be in the follower before it
    // can pass the points on.
    follow->InjectTrackPreviewPoints();
  }
  static TrackPreviewWaypoint Stop(float at, float stay, float move) {
    TrackPreviewWaypoint w;
    w.pathProgress = at;
    w.stayDuration = stay;
    w.moveDuration = move;
    // A linear ease keeps the expected values plain arithmetic: half the time is half the way.
    w.transitionEase = eng::Ease::Linear;
    return w;
  }
  eng::Ref<eng::GameObject> start, end;
  std::shared_ptr<TrackPreviewCameraState> preview;
};

TEST_F(TrackPreviewTest, ItsDurationLeavesOutTheLastMove) {
  // Without waypoints the time depends on previewSpeed, and a speed of 0 must still give a finite
  // duration.
  EXPECT_FLOAT_EQ(preview->PreviewDuration(), 5.f);
  preview->previewSpeed = 0.f;
  EXPECT_FLOAT_EQ(preview->PreviewDuration(), 1000.f);
  preview->waypoints = {Stop(0.f, 1.f, 2.f), Stop(1.f, 1.f, 2.f)};
  // Stay 1 + move 2 + stay 1 = 4 s. The move of the last waypoint has no next waypoint to reach
  // and is not counted.
  EXPECT_FLOAT_EQ(preview->PreviewDuration(), 4.f);
  EXPECT_FLOAT_EQ(preview->GetTimeAtWaypointStay(0), 0.f);
  // The second stay begins after the first stay and move, 1 + 2 = 3 s.
  EXPECT_FLOAT_EQ(preview->GetTimeAtWaypointStay(1), 3.f);
}

TEST_F(TrackPreviewTest, SegmentsAlternateStaysAndMoves) {
  preview->waypoints = {Stop(0.f, 1.f, 2.f), Stop(0.5f, 1.f, 2.f), Stop(1.f, 1.f, 2.f)};  // 7 s
  // Stays run over 0-1, 3-4 and 6-7 s, moves over 1-3 and 4-6 s. A time on a boundary belongs to
  // the segment that begins there, so 1 s is already the move. 4.5 s is 0.5 s into a move of 2 s,
  // so t is 0.25. The very end is reported as waypoint 2 with t = 1 and no stay.
  const struct {
    float seconds;
    int index;
    float t;
    bool staying;
  } cases[] = {{0.f, 0, 0.f, true},    {0.5f, 0, 0.f, true},  {1.f, 0, 0.f, false}, {2.f, 0, 0.5f, false},
               {3.f, 1, 0.f, true},    {4.5f, 1, 0.25f, false}, {6.5f, 2, 0.f, true}, {7.f, 2, 1.f, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.seconds);
    // The method takes progress from 0 to 1, so the seconds are divided by the 7 s total.
    const auto info = preview->GetSegmentInfo(c.seconds / 7.f);
    EXPECT_EQ(info.index, c.index);
    EXPECT_NEAR(info.t, c.t, 1e-4f);
    EXPECT_EQ(info.staying, c.staying);
  }
  preview->waypoints.clear();
  // Without waypoints the whole path is segment 0, and t is the progress itself.
  const auto plain = preview->GetSegmentInfo(0.3f);
  EXPECT_EQ(plain.index, 0);
  EXPECT_FLOAT_EQ(plain.t, 0.3f);
}

TEST_F(TrackPreviewTest, TheCameraFliesFromTheFinishBackToTheStartThenTheManagerMovesOnOnce) {
  auto managerObject = eng::GameObject::Create("CameraManager");
  auto manager = managerObject->AddComponent<CameraManager>();
  // Assigned by hand, because the preview is started before the manager has had a frame to find
  // the follower.
  manager->cameraFollow = follow;
  int completed = 0;
  std::vector<CameraStateName> changes;
  manager->OnTrackPreviewComplete.Register(managerObject.Get(), [&completed] { ++completed; });
  manager->OnCameraStateChanged.Register(managerObject.Get(), [&changes](CameraStateName n) { changes.push_back(n); });
  manager->StartTrackPreview(TransitionMode::Instant);
  Step(1);
  // Progress 0 is at the end point.
  EXPECT_NEAR(Cam()->position().z, 500.f - 3.f, 10.f);
  Step(150);  // 2.5 s of 5
  EXPECT_NEAR(preview->progress, 0.5f, 0.02f);
  EXPECT_NEAR(Cam()->position().z, 250.f - 3.f, 5.f);
  EXPECT_NEAR(Cam()->position().y, 5.f, 1e-3f);
  EXPECT_TRUE(preview->isRunning);
  // 1 + 150 + 160 = 311 frames pass the 300 of the preview, leaving a few for the manager to enter
  // the waiting state.
  Step(160);
  EXPECT_FALSE(preview->isRunning);
  EXPECT_EQ(completed, 1);
  // The manager reports both its own start of the preview and the automatic change that follows
  // it.
  EXPECT_EQ(changes, (std::vector<CameraStateName>{CameraStateName::TrackPreview, CameraStateName::Waiting}));
  EXPECT_EQ(follow->GetCurrentStateName(), CameraStateName::Waiting);
  // Leaving the preview reset it, and the auto transition fires once until enabled again.
  EXPECT_EQ(preview->progress, 0.f);
  EXPECT_FALSE(manager->autoTransitionAfterPreview);
}

TEST_F(TrackPreviewTest, RotationsAndFieldsOfViewBlendBetweenTheWaypointsThatSetThem) {
  auto custom = [](float yaw, float fov) {
    TrackPreviewWaypoint w = Stop(0.f, 0.f, 1.f);
    w.useCustomRotation = true;
    w.rotation = {0.f, yaw, 0.f};
    w.useCustomFOV = true;
    w.fieldOfView = fov;
    return w;
  };
  // The two middle waypoints set no rotation or field of view, so theirs must be derived from the
  // outer pair.
  preview->waypoints = {custom(0.f, 40.f), Stop(0.5f, 0.f, 1.f), Stop(0.6f, 0.f, 1.f), custom(90.f, 70.f)};
  // Waypoint 1 is a third of the way from the custom 0 to the custom 3.
  EXPECT_NEAR(eng::Quat::Angle(preview->RotationAtWaypoint(1), eng::Quat::Euler(0.f, 30.f, 0.f)), 0.f, 0.05f);
  // Shares go by waypoint index, not by pathProgress: waypoint 2 is two thirds along, so 40 + 30 x
  // 2/3 = 60.
  EXPECT_NEAR(preview->FieldOfViewAtWaypoint(2), 60.f, 1e-4f);
  // Halfway through the move from waypoint 1 to 2 (linear ease).
  const float p = 1.5f / preview->PreviewDuration();
  // The stays are 0 and the last move is left out, so the preview lasts 3 s, and 1.5 s is the
  // middle of the second move. The yaw is midway between 30 and 60 degrees, and the field of view
  // midway between 50 and 60.
  EXPECT_NEAR(eng::Quat::Angle(preview->CalculateCameraRotation(p), eng::Quat::Euler(0.f, 45.f, 0.f)), 0.f, 0.05f);
  EXPECT_NEAR(preview->CalculateFOV(p), 55.f, 1e-3f);
  // Without custom waypoints at all: identity and 60.
  preview->waypoints = {Stop(0.f, 1.f, 1.f), Stop(1.f, 1.f, 1.f)};
  EXPECT_NEAR(eng::Quat::Angle(preview->CalculateCameraRotation(0.5f), eng::kIdentityRotation), 0.f, 0.05f);
  EXPECT_FLOAT_EQ(preview->CalculateFOV(0.5f), 60.f);
  preview->useFOVTransition = true;
  preview->fovStart = 50.f;
  preview->fovEnd = 70.f;
  // With no custom field of view among the waypoints, the transition runs from start to end: 50 +
  // 20 x 0.25 = 55.
  EXPECT_FLOAT_EQ(preview->CalculateFOV(0.25f), 55.f);
}

TEST_F(TrackPreviewTest, TheFollowersEasingAppliesAfterThePreviewsFieldOfView) {
  preview->useFOVTransition = true;
  // Equal ends hold the preview's own field of view at 30, while the state's general target is 60,
  // so the two influences can be told apart.
  preview->fovStart = 30.f;
  preview->fovEnd = 30.f;
  preview->fieldOfView = 60.f;
  camera->fieldOfView = 50.f;
  follow->SetCameraState(preview, TransitionMode::Instant);
  // Entering stores the camera's field of view before the instant change overwrites it; the value
  // is needed again on exit.
  EXPECT_FLOAT_EQ(preview->originalFOV, 50.f);
  Step(1);
  // The state writes 30 first and the follower then eases from there toward 60: 30 + 30/12 = 32.5.
  // In the other order the frame would end at 30.
  EXPECT_NEAR(camera->fieldOfView, 30.f + (60.f - 30.f) * kFrame * 5.f, 1e-3f);
  // Leaving restores the field of view the camera had.
  follow->SetCameraState(follow->GetStateByName(CameraStateName::Waiting), TransitionMode::Smooth);
  // Restored by the exit itself: no frame has run, although the change is a smooth one.
  EXPECT_FLOAT_EQ(camera->fieldOfView, 50.f);
}

// ---------------------------------------------------------------- the manager

TEST_F(CameraTest, TheManagerRaisesItsEventEvenForAMissingStateAndPicksCameras) {
  auto managerObject = eng::GameObject::Create("CameraManager");
  auto manager = managerObject->AddComponent<CameraManager>();
  // The instance is set as soon as the component is added, before any frame.
  EXPECT_EQ(CameraManager::Instance(), manager.Get());
  std::vector<CameraStateName> changes;
  manager->OnCameraStateChanged.Register(managerObject.Get(), [&changes](CameraStateName n) { changes.push_back(n); });
  manager->ShowFinishPreview(TransitionMode::Smooth);  // no follower yet: nothing
  EXPECT_TRUE(changes.empty());
  EXPECT_FALSE(manager->IsCameraTransitioning());
  Step(1);  // Start finds the follower
  ASSERT_EQ(manager->GetCameraFollow(), follow.Get());
  // The follower has no states here, so there is no Finish to enter; the event is raised all the
  // same, and no state becomes current.
  manager->ShowFinishPreview(TransitionMode::Smooth);
  EXPECT_EQ(changes, (std::vector<CameraStateName>{CameraStateName::Finish}));
  EXPECT_FALSE(manager->GetCurrentStateName().has_value());
  manager->SetTransitionDuration(0.f);
  // The manager passes the duration on to the follower, where the same minimum of 0.1 s applies.
  EXPECT_FLOAT_EQ(follow->transitionDuration, 0.1f);

  auto shop = eng::GameObject::Create("Shop")->AddComponent<eng::Camera>();
  auto wheel = eng::GameObject::Create("Wheel")->AddComponent<eng::Camera>();
  auto pet = eng::GameObject::Create("Pet")->AddComponent<eng::Camera>();
  manager->shopCamera = shop;
  manager->wheelCamera = wheel;
  manager->petCamera = pet;
  // The flags are in the order follower, shop, wheel, pet.
  auto enabled = [&] {
    return std::vector<bool>{camera->enabled(), shop->enabled(), wheel->enabled(), pet->enabled()};
  };
  manager->ShowCameraPlacement(CameraPlacement::PetCamera, true);
  EXPECT_EQ(enabled(), (std::vector<bool>{false, false, false, true}));
  // Switches the four cameras off but leaves the stored placement at PetCamera, so the next call
  // can bring that camera back.
  manager->ShowCameraPlacement(CameraPlacement::None, false);
  EXPECT_EQ(enabled(), (std::vector<bool>{false, false, false, false}));
  EXPECT_EQ(CameraManager::CurrentCameraPlacement, CameraPlacement::PetCamera);
  manager->ShowCameraPlacement(CameraManager::CurrentCameraPlacement, true);
  manager->ShowCameraPlacement(CameraPlacement::CameraFollow, true);
  EXPECT_EQ(enabled(), (std::vector<bool>{true, false, false, false}));

  // A second manager gives way to the first.
  auto second = eng::GameObject::Create("Second");
  second->AddComponent<CameraManager>();
  // The extra manager's object is gone after one frame, and the reference to it then tests false.
  Step(1);
  EXPECT_FALSE(second);
  EXPECT_EQ(CameraManager::Instance(), manager.Get());
}

TEST_F(CameraTest, StateAssetsLoadByNameOnceAndNameTheirKind) {
  std::string error;
  auto a = CameraState::Find("TestFollow", &error);
  ASSERT_NE(a, nullptr) << error;
  // The asset decides which concrete state class is made, so the cast checks that choice.
  auto* f = dynamic_cast<FollowPlayerCameraState*>(a.get());
  ASSERT_NE(f, nullptr);
  EXPECT_EQ(f->CameraStateName, CameraStateName::FollowPlayer);
  testing_support::ExpectNear(f->offset, {0.f, 7.f, -9.f});
  // The same pointer comes back, so a change made through one holder is seen by the others.
  EXPECT_EQ(CameraState::Find("TestFollow"), a);  // one shared state per World
  EXPECT_EQ(CameraState::Find("Nowhere", &error), nullptr);
  EXPECT_NE(error.find("Nowhere"), std::string::npos);
  // A name that climbs out of the folder is refused.
  EXPECT_EQ(CameraState::Find("../camera/TestFollow", &error), nullptr);
  // Both an unknown kind and a missing $type must throw; neither falls back to a default state.
  EXPECT_THROW(CameraState::FromJson(eng::OrderedJson::parse(R"({"$type": "Spinning"})"), "x"), eng::FieldError);
  EXPECT_THROW(CameraState::FromJson(eng::OrderedJson::parse(R"({"fieldOfView": 3})"), "x"), eng::FieldError);
}

// ---------------------------------------------------------------- FollowTarget

TEST_F(CameraTest, FollowTargetSmoothsTowardItsOffsetAndKeepsLockedAxes) {
  auto target = eng::GameObject::Create("Target");
  auto go = eng::GameObject::Create("Follower");
  go->transform()->SetPosition({0.f, 5.f, -10.f});
  auto f = go->AddComponent<FollowTarget>();
  f->target = target->transform();
  // The target rises to 3 below, yet the follower must stay at its own height of 5.
  f->lockPosY = true;
  Step(1);  // Start takes the present offset
  testing_support::ExpectNear(f->positionOffset, {0.f, 5.f, -10.f});
  // Moved after the offset was taken, so the follower now has to travel 10 along x.
  target->transform()->SetPosition({10.f, 3.f, 0.f});
  float lastX = 0.f;
  // 120 frames are 2 s, enough for the smoothing to settle within the tolerance checked below.
  for (int i = 0; i < 120; ++i) {
    Step(1);
    const float x = go->transform()->position().x;
    ASSERT_GE(x, lastX - 1e-5f);  // critically damped: it never swings back
    // Nor may it overshoot the target's x of 10.
    ASSERT_LE(x, 10.f + 1e-4f);
    lastX = x;
  }
  testing_support::ExpectNear(go->transform()->position(), {10.f, 5.f, -10.f}, 1e-2f);
  // It turns to look at the target.
  const eng::Vector3 toTarget = eng::Vec3::Normalize(target->transform()->position() - go->transform()->position());
  // The locked height leaves the follower 2 above the target and 10 behind it, so it has to look
  // slightly down.
  testing_support::ExpectNear(go->transform()->forward(), toTarget, 1e-2f);
}

}  // namespace
