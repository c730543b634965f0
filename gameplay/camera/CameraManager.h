/*
 * Holds the references and events through which other code steers the camera. State requests
 * funnel into SetCameraStateByName, or SetCustomCameraState for a state object supplied by the
 * caller, and from there into CameraFollow. Update polls for the end of a track preview, since
 * CameraFollow reports completion only when asked. The remembered placement is static, so it
 * belongs to the class and outlives a single manager.
 */
#pragma once
// The camera facade the rest of the game uses: switches states by name and tells listeners,
// hands the player to the follow states, and picks which of the scene's four cameras is on.
#include "framework/core/SingletonSlot.h"
#include "engine/core/Camera.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "framework/core/ActionSealed.h"
#include "gameplay/camera/CameraFollow.h"
#include "gameplay/camera/CameraTypes.h"

class CameraManager : public eng::Component {
 public:
  // May be left empty in the scene; Start then looks for a follower.
  eng::Ref<CameraFollow> cameraFollow;
  eng::Ref<eng::Camera> shopCamera;
  eng::Ref<eng::Camera> wheelCamera;
  eng::Ref<eng::Camera> petCamera;
  // Starts armed, so the first finished preview moves on by itself; cleared once that has
  // happened.
  bool autoTransitionAfterPreview = true;
  CameraStateName stateAfterTrackPreview = CameraStateName::Waiting;

  // Carries the requested name for switches by name, and the resulting state's name for custom
  // states.
  ActionSealed<CameraStateName> OnCameraStateChanged;
  ActionSealed<> OnTrackPreviewComplete;

  // The placement to restore when a screen that hid every camera closes.
  static inline CameraPlacement CurrentCameraPlacement = CameraPlacement::None;

  // Only these fields are declared to reflection; the events and the remembered placement are
  // runtime state.
  static void Fields(eng::FieldTable<CameraManager>& t) {
    ENG_FIELD_LIST(t, cameraFollow, shopCamera, wheelCamera, petCamera, autoTransitionAfterPreview,
                   stateAfterTrackPreview);
  }

  static CameraManager* Instance();

  void Awake() override;
  void Start() override;
  void Update() override { CheckTrackPreviewCompletion(); }

  void SetCameraStateByName(CameraStateName name, TransitionMode mode);
  void StartTrackPreview(TransitionMode mode) { SetCameraStateByName(CameraStateName::TrackPreview, mode); }
  void ShowWaitingView(TransitionMode mode) { SetCameraStateByName(CameraStateName::Waiting, mode); }
  void StartFollowingPlayer(TransitionMode mode) { SetCameraStateByName(CameraStateName::FollowPlayer, mode); }
  void ShowFinishPreview(TransitionMode mode) { SetCameraStateByName(CameraStateName::Finish, mode); }
  void SetCustomCameraState(std::shared_ptr<CameraState> state, TransitionMode mode);
  void SetPlayerTransform(eng::Transform* t);
  void SetTransitionDuration(float d);
  std::optional<CameraStateName> GetCurrentStateName() const;
  std::shared_ptr<CameraState> GetCurrentCameraState() const;
  bool IsCameraTransitioning() const;
  CameraFollow* GetCameraFollow() const { return cameraFollow.Get(); }
  bool HasState(CameraStateName name) const;
  // Arms the automatic step for one more preview and sets where it leads. It does not start the
  // preview; StartTrackPreview does.
  void EnableAutoTransitionAfterPreview(CameraStateName target) {
    autoTransitionAfterPreview = true;
    stateAfterTrackPreview = target;
  }
  void OnGameStart() { SetCameraStateByName(CameraStateName::FollowPlayer, TransitionMode::Smooth); }
  void OnGameEnd() { SetCameraStateByName(CameraStateName::Finish, TransitionMode::Smooth); }
  // Restarting cuts straight to the waiting view, whereas start and end blend.
  void OnGameRestart() { SetCameraStateByName(CameraStateName::Waiting, TransitionMode::Instant); }
  void OnGamePause() {}
  void OnGameResume() {}
  void ShowCameraPlacement(CameraPlacement placement, bool isOverride);
  void CheckTrackPreviewCompletion();

 private:
  static inline SingletonSlot<CameraManager> instance;
};
