/*
 * Forwards camera requests to the CameraFollow it refers to and tells listeners about state
 * changes. Without a follower the requests do nothing and the queries return empty, null or false,
 * so callers need no check of their own for that. Switching between whole cameras is separate from
 * switching states: it only enables and disables camera components.
 */
#include "gameplay/camera/CameraManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"

// A miss is remembered until the World's objects change: bricks and drops ask every flight.
CameraManager* CameraManager::Instance() { return instance.Find(); }

void CameraManager::Awake() {
  // When the slot is already claimed, the whole game object goes, including its other components.
  if (!instance.Claim(this)) eng::Object::Destroy(gameObject());
}

void CameraManager::Start() {
  // A reference set in the scene wins; the search only fills an empty one.
  if (!cameraFollow) cameraFollow = eng::FindFirstObjectByType<CameraFollow>();
}


void CameraManager::SetCameraStateByName(CameraStateName name, TransitionMode mode) {
  CameraFollow* follow = cameraFollow.Get();
  if (follow == nullptr) return;
  follow->SetStateByName(name, mode);
  // Listeners hear the name asked for, whether or not a state of that name exists.
  OnCameraStateChanged.Invoke(name);
}

void CameraManager::SetCustomCameraState(std::shared_ptr<CameraState> state, TransitionMode mode) {
  CameraFollow* follow = cameraFollow.Get();
  if (follow == nullptr || !state) return;
  follow->SetCameraState(std::move(state), mode);
  // Announces the state that is current after the switch, which can differ from the one passed in
  // if entering it switched again.
  if (auto name = follow->GetCurrentStateName()) OnCameraStateChanged.Invoke(*name);
}

void CameraManager::SetPlayerTransform(eng::Transform* t) {
  if (CameraFollow* follow = cameraFollow.Get()) follow->SetPlayerTransform(t);
}

void CameraManager::SetTransitionDuration(float d) {
  if (CameraFollow* follow = cameraFollow.Get()) follow->SetTransitionDuration(d);
}

std::optional<CameraStateName> CameraManager::GetCurrentStateName() const {
  CameraFollow* follow = cameraFollow.Get();
  return follow ? follow->GetCurrentStateName() : std::nullopt;
}

std::shared_ptr<CameraState> CameraManager::GetCurrentCameraState() const {
  CameraFollow* follow = cameraFollow.Get();
  return follow ? follow->GetCurrentState() : nullptr;
}

bool CameraManager::IsCameraTransitioning() const {
  CameraFollow* follow = cameraFollow.Get();
  return follow && follow->IsTransitioning();
}

bool CameraManager::HasState(CameraStateName name) const {
  CameraFollow* follow = cameraFollow.Get();
  return follow && follow->HasState(name);
}

void CameraManager::ShowCameraPlacement(CameraPlacement placement, bool isOverride) {
  // Only an override is remembered, so a temporary view leaves the placement to return to
  // unchanged.
  if (isOverride) CurrentCameraPlacement = placement;
  auto show = [placement](eng::Camera* cam, CameraPlacement own) {
    // Each camera is on only if the placement is its own; None matches no camera and turns them
    // all off.
    if (cam) cam->SetEnabled(placement == own);
  };
  CameraFollow* follow = cameraFollow.Get();
  show(follow ? follow->GetCamera() : nullptr, CameraPlacement::CameraFollow);
  show(shopCamera.Get(), CameraPlacement::CameraShopHero);
  show(wheelCamera.Get(), CameraPlacement::WheelCamera);
  show(petCamera.Get(), CameraPlacement::PetCamera);
}

void CameraManager::CheckTrackPreviewCompletion() {
  CameraFollow* follow = cameraFollow.Get();
  if (!autoTransitionAfterPreview || follow == nullptr || !follow->IsStateComplete() || follow->IsTransitioning())
    return;
  // Completion is announced before the next state starts. The flag is then cleared, so this
  // happens once until it is armed again; otherwise a finished preview that stayed current would
  // fire every frame.
  OnTrackPreviewComplete.Invoke();
  SetCameraStateByName(stateAfterTrackPreview, TransitionMode::Smooth);
  autoTransitionAfterPreview = false;
}
