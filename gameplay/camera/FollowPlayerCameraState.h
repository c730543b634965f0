#pragma once
// Follows the player's wheel from behind: x and the other axes ease at their own speeds, the
// rotation eases toward a fixed angle.
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "gameplay/camera/CameraState.h"

class FollowPlayerCameraState : public CameraState {
 public:
  static constexpr const char* TypeName = "FollowPlayerCameraState";
  eng::Ref<eng::Transform> playerTransform;
  eng::Vector3 offset{0.f, 5.f, -8.f};
  eng::Vector3 rotationOffset{0.f, 0.f, 0.f};
  float followSpeedX = 5.f;
  float followSpeed = 5.f;
  float rotationSpeed = 5.f;

  FollowPlayerCameraState() { CameraStateName = ::CameraStateName::FollowPlayer; }
  static void Fields(eng::FieldTable<FollowPlayerCameraState>& t) {
    t.Base<CameraState>();
    ENG_FIELD_LIST(t, offset, rotationOffset, followSpeedX, followSpeed, rotationSpeed);
  }

  void OnEnter(CameraFollow& follow, TransitionMode mode) override;
  void OnUpdate(CameraFollow& follow) override;
  void OnExit(CameraFollow&) override {}
  eng::Vector3 GetTargetPosition(CameraFollow& follow) override;
  eng::Quaternion GetTargetRotation(CameraFollow& follow) override;

  // 1 − (1 − clamp(dt × speed, 0, 1))^4: the share of the way covered this frame.
  static float Blend(float deltaTime, float speed);
};
