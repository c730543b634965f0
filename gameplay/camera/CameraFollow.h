#pragma once
// The gameplay camera's state machine: one state at a time, switched at once or by a blend of
// `transitionDuration` seconds (e = 1 − (1 − t)^4) that re-reads the new state's targets every
// frame. While a blend runs the state's own update is not called.
#include <map>
#include <optional>
#include <memory>
#include <type_traits>
#include <vector>

#include "engine/core/Camera.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "framework/core/MonoSingleton.h"
#include "gameplay/camera/CameraState.h"
#include "gameplay/camera/ChallengeCameraConfig.h"

class TrackPreviewCameraState;

class CameraFollow : public MonoSingleton<CameraFollow> {
 public:
  using CameraStateName = ::CameraStateName;
  using TransitionMode = ::TransitionMode;

  eng::Ref<eng::Camera> mainCamera;
  TransitionMode transitionMode = TransitionMode::Smooth;
  float transitionDuration = 1.f;
  std::vector<std::shared_ptr<CameraState>> cameraStates;
  std::vector<ChallengeCameraConfig> challengeCameraConfigs;
  CameraStateName defaultStateName = CameraStateName::Waiting;
  float capacityBarPlaneY = 0.f;
  eng::Ref<eng::Transform> trackPreviewStartPoint;
  eng::Ref<eng::Transform> trackPreviewEndPoint;

  std::shared_ptr<CameraState> currentState;
  std::shared_ptr<CameraState> previousState;
  std::map<CameraStateName, std::shared_ptr<CameraState>> statesByName;
  bool isTransitioning = false;
  float transitionElapsed = 0.f;
  eng::Vector3 transitionStartPosition{0.f};
  eng::Quaternion transitionStartRotation = eng::kIdentityRotation;
  float transitionStartFov = 60.f;
  eng::Vector3 capacityBarWorldPosition{0.f};
  int capacityBarCacheFrame = -1;
  // The campaign's states while a challenge's own are in place; put back on None.
  std::vector<std::shared_ptr<CameraState>> campaignStates;
  bool challengeStatesActive = false;

  static void Fields(eng::FieldTable<CameraFollow>& t) {
    ENG_FIELD_LIST(t, mainCamera, transitionMode, transitionDuration, cameraStates, challengeCameraConfigs,
                   defaultStateName, capacityBarPlaneY, trackPreviewStartPoint, trackPreviewEndPoint);
  }

  void OnValidate() override;
  void Awake() override;
  void Start() override;
  void LateUpdate() override;

  void SetCameraState(std::shared_ptr<CameraState> newState, TransitionMode mode);
  void SetStateByName(CameraStateName name, TransitionMode mode);
  std::shared_ptr<CameraState> GetStateByName(CameraStateName name);
  bool HasState(CameraStateName name) const { return statesByName.count(name) != 0; }
  std::vector<CameraStateName> GetAllStateNames() const;
  void AddState(std::shared_ptr<CameraState> state);
  void RemoveState(CameraStateName name);

  const std::shared_ptr<CameraState>& GetCurrentState() const { return currentState; }
  std::optional<CameraStateName> GetCurrentStateName() const;
  bool IsTransitioning() const { return isTransitioning; }
  eng::Camera* GetCamera() const { return mainCamera.Get(); }
  eng::Camera* MainCamera() const { return mainCamera.Get(); }
  template <typename T>
  bool IsCurrentStateOfType() const {
    return dynamic_cast<const T*>(currentState.get()) != nullptr;
  }
  bool IsStateComplete() const;

  void SetTransitionMode(TransitionMode mode) { transitionMode = mode; }
  void SetTransitionDuration(float d) { transitionDuration = d < 0.1f ? 0.1f : d; }
  void SetPlayerTransform(eng::Transform* player);
  void ChangeChallengeMode(::ChallengeMode mode);
  eng::Vector3 GetCapacityBarWorldPosition();

  void BuildCameraStatesCache();
  void InjectTrackPreviewPoints();

  // The transform the states move: the camera's, else the follower's own.
  eng::Transform* CameraTransform() const;

 private:
  void ApplyTargetPose(CameraState& state);
};
