/*
 * Runs the gameplay camera from a list of states and a name map built from it. SetCameraState
 * swaps the current state, and LateUpdate then either lets that state move the camera or blends
 * from the recorded start pose towards its targets. Whatever replaces the list must rebuild the
 * map and hand the preview points out again, as ChangeChallengeMode does. States are shared
 * pointers, so the current one lives on after it leaves the list.
 */
#include "gameplay/camera/CameraFollow.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/math/QuaternionMath.h"
#include "engine/math/VectorMath.h"
#include "framework/shell/GameEventBus.h"
#include "gameplay/camera/FollowPlayerCameraState.h"
#include "gameplay/camera/TrackPreviewCameraState.h"

eng::Transform* CameraFollow::CameraTransform() const {
  eng::Camera* cam = mainCamera.Get();
  return cam ? cam->transform() : transform();
}

void CameraFollow::OnValidate() {
  // The object may be absent during validation, so it is tested before the camera is looked up on
  // it.
  if (!mainCamera && gameObject()) mainCamera = gameObject()->GetComponent<eng::Camera>();
  BuildCameraStatesCache();
}

void CameraFollow::Awake() {
  MonoSingleton::Awake();
  // A duplicate that did not become the registered instance stops here, with no camera looked up
  // and no map built.
  if (!IsRegisteredInstance()) return;
  if (!mainCamera) mainCamera = gameObject()->GetComponent<eng::Camera>();
  if (!mainCamera) mainCamera = eng::Camera::main();
  BuildCameraStatesCache();
}

void CameraFollow::Start() {
  // The points go in before any default state is entered, so a track preview used as the default
  // already has its ends.
  InjectTrackPreviewPoints();
  if (!currentState) {
    if (auto s = GetStateByName(defaultStateName)) SetCameraState(s, TransitionMode::Instant);
  }
}

void CameraFollow::BuildCameraStatesCache() {
  statesByName.clear();
  for (const auto& s : cameraStates)
    if (s) statesByName.emplace(s->CameraStateName, s);  // the first of a name wins
}

void CameraFollow::InjectTrackPreviewPoints() {
  eng::Transform* start = trackPreviewStartPoint.Get();
  eng::Transform* end = trackPreviewEndPoint.Get();
  // Both ends are needed; with one missing nothing is filled. Points a state already has are kept.
  if (!start || !end) return;
  for (const auto& s : cameraStates) {
    auto* preview = dynamic_cast<TrackPreviewCameraState*>(s.get());
    if (!preview) continue;
    if (!preview->startPoint) preview->startPoint.Reset(start);
    if (!preview->endPoint) preview->endPoint.Reset(end);
  }
}

std::shared_ptr<CameraState> CameraFollow::GetStateByName(CameraStateName name) {
  // An empty map is rebuilt on demand, which covers a lookup made before Awake.
  if (statesByName.empty()) BuildCameraStatesCache();
  auto it = statesByName.find(name);
  return it == statesByName.end() ? nullptr : it->second;
}

std::vector<CameraStateName> CameraFollow::GetAllStateNames() const {
  std::vector<CameraStateName> names;
  for (const auto& [name, s] : statesByName) names.push_back(name);
  return names;
}

void CameraFollow::AddState(std::shared_ptr<CameraState> state) {
  if (!state || statesByName.count(state->CameraStateName)) return;
  statesByName.emplace(state->CameraStateName, state);
  cameraStates.push_back(std::move(state));
}

void CameraFollow::RemoveState(CameraStateName name) {
  for (auto it = cameraStates.rbegin(); it != cameraStates.rend(); ++it) {
    if (*it && (*it)->CameraStateName == name) {
      // A reverse iterator's base lies one element further on, so it is advanced first. With three
      // states and a match at index 1, it.base() is index 2 and next(it).base() is index 1.
      cameraStates.erase(std::next(it).base());
      break;
    }
  }
  statesByName.erase(name);
}

std::optional<CameraStateName> CameraFollow::GetCurrentStateName() const {
  if (!currentState) return std::nullopt;
  return currentState->CameraStateName;
}

// Only a track preview can complete; for other states, or none, the answer is false.
bool CameraFollow::IsStateComplete() const {
  auto* preview = dynamic_cast<const TrackPreviewCameraState*>(currentState.get());
  return preview && preview->progress >= 1.f;
}

void CameraFollow::SetPlayerTransform(eng::Transform* player) {
  for (const auto& s : cameraStates)
    if (auto* follow = dynamic_cast<FollowPlayerCameraState*>(s.get())) follow->playerTransform.Reset(player);
}

void CameraFollow::SetStateByName(CameraStateName name, TransitionMode mode) {
  if (auto s = GetStateByName(name)) SetCameraState(std::move(s), mode);
}

void CameraFollow::SetCameraState(std::shared_ptr<CameraState> newState, TransitionMode mode) {
  if (!newState) return;
  // Setting the current state again only matters while a blend runs (it restarts it).
  if (newState == currentState && !isTransitioning) return;
  previousState = currentState;
  // The old state leaves while it is still currentState; the new one is entered after the swap.
  if (currentState) currentState->OnExit(*this);
  currentState = newState;
  transitionMode = mode;
  eng::Camera* cam = mainCamera.Get();
  if (mode == TransitionMode::Smooth) {
    eng::Transform* t = CameraTransform();
    // The start is the live pose, not the old state's target, so interrupting a blend halfway
    // continues from where the camera is.
    transitionStartPosition = t->position();
    transitionStartRotation = t->rotation();
    // Without a camera the start equals the target, which leaves no field of view to blend.
    transitionStartFov = cam ? cam->fieldOfView : newState->GetTargetFOV();
    transitionElapsed = 0.f;
    isTransitioning = true;
    newState->OnEnter(*this, transitionMode);
    return;
  }
  isTransitioning = false;
  newState->OnEnter(*this, TransitionMode::Instant);
  // Targets are read after OnEnter, so they reflect whatever the state set up on entry.
  ApplyTargetPose(*newState);
}

void CameraFollow::ApplyTargetPose(CameraState& state) {
  eng::Camera* cam = mainCamera.Get();
  if (cam == nullptr) return;
  cam->transform()->SetPosition(state.GetTargetPosition(*this));
  cam->transform()->SetRotation(state.GetTargetRotation(*this));
  cam->fieldOfView = state.GetTargetFOV();
}

void CameraFollow::LateUpdate() {
  eng::Camera* cam = mainCamera.Get();
  if (!currentState || cam == nullptr) return;
  // The state may switch the camera's state from its own update: keep it alive meanwhile.
  std::shared_ptr<CameraState> state = currentState;
  const float dt = eng::Time::deltaTime();
  if (!isTransitioning) {
    state->OnUpdate(*this);
    // Eases by a share of the remaining gap: from 60 towards 70 with dt 0.02 the share is 0.1,
    // giving 61. From dt 0.2 upwards the share is clamped to 1 and the value lands on the target
    // without overshooting.
    cam->fieldOfView += (state->GetTargetFOV() - cam->fieldOfView) * std::clamp(dt * 5.f, 0.f, 1.f);
    return;
  }
  transitionElapsed += dt;
  const float t = std::clamp(transitionElapsed / transitionDuration, 0.f, 1.f);
  // Fast start, soft landing: at t = 0.5, e = 1 - 0.0625 = 0.9375, so a field of view going from
  // 60 to 40 is already at 41.25.
  const float e = 1.f - std::pow(1.f - t, 4.f);
  const float k = std::clamp(e, 0.f, 1.f);
  eng::Transform* ct = cam->transform();
  ct->SetPosition(eng::Vec3::Lerp(transitionStartPosition, state->GetTargetPosition(*this), k));
  ct->SetRotation(eng::Quat::Slerp(transitionStartRotation, state->GetTargetRotation(*this), e));
  cam->fieldOfView = transitionStartFov + (state->GetTargetFOV() - transitionStartFov) * k;
  // This frame has already placed the camera on the target; the state's own update takes over on
  // the next.
  if (t >= 1.f) {
    isTransitioning = false;
    transitionElapsed = 0.f;
  }
}

// Swaps in the states of the first config for the mode; if that config is empty, later ones are
// not tried. Going None, A, B, None, where None has no config, saves the campaign list at A,
// replaces A's list at B and restores the saved list at the end. A mode without states of its own,
// other than None, leaves the present list in place.
void CameraFollow::ChangeChallengeMode(::ChallengeMode mode) {
  const ChallengeCameraConfig* chosen = nullptr;
  for (const auto& config : challengeCameraConfigs) {
    if (config.challengeMode != mode) continue;
    if (!config.cameraStates.empty()) chosen = &config;
    break;
  }
  if (chosen != nullptr) {
    // The first switch away from the campaign keeps its states for the way back.
    if (!challengeStatesActive && mode != ::ChallengeMode::None) {
      campaignStates = cameraStates;
      challengeStatesActive = true;
    }
    cameraStates = chosen->cameraStates;
    if (mode == ::ChallengeMode::None) {
      challengeStatesActive = false;
      campaignStates.clear();
    }
  } else if (mode == ::ChallengeMode::None && challengeStatesActive) {
    cameraStates = std::move(campaignStates);
    campaignStates.clear();
    challengeStatesActive = false;
  }
  BuildCameraStatesCache();
  InjectTrackPreviewPoints();
  // Only a name missing from the new list forces a cut to the default; otherwise the running state
  // carries on.
  if (currentState && !statesByName.count(currentState->CameraStateName)) {
    if (auto s = GetStateByName(defaultStateName)) SetCameraState(s, TransitionMode::Instant);
  }
}

eng::Vector3 CameraFollow::GetCapacityBarWorldPosition() {
  const int frame = eng::Time::frameCount();
  if (capacityBarCacheFrame == frame) return capacityBarWorldPosition;
  eng::Camera* cam = mainCamera.Get();
  eng::Transform* t = CameraTransform();
  // The fallback is a point one unit ahead of the camera, used when there is no camera or bar
  // position, or when the ray misses the plane.
  eng::Vector3 answer = t->position() + t->forward();
  if (cam != nullptr && GameEventBus::GetCapacityBarPosition) {
    const eng::Vector3 screen = GameEventBus::GetCapacityBarPosition.Ask();
    const eng::Ray ray = cam->ScreenPointToRay(screen);
    const float dy = ray.direction.y;
    const float tiny = std::max(1e-6f * std::fabs(dy), 8.f * std::numeric_limits<float>::denorm_min());
    if (std::fabs(dy) >= tiny && dy != 0.f) {
      // Solves origin.y + distance * dy = capacityBarPlaneY. From height 10 with dy -0.5 and the
      // plane at 0, distance is 20; a negative result means the plane lies behind the ray, so the
      // fallback stays.
      const float distance = (capacityBarPlaneY - ray.origin.y) / dy;
      if (distance > 0.f) answer = ray.origin + ray.direction * distance;
    }
  }
  capacityBarWorldPosition = answer;
  // Later calls in the same frame get this answer even if the camera has moved since.
  capacityBarCacheFrame = frame;
  return answer;
}
