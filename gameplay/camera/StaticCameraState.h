/*
 * Describes a camera state that holds one pose or keeps a set offset from a target, with
 * useCustomLookAt choosing between the two. Pose and offset are listed as asset fields, while the
 * target is handed over at run time.
 */
#pragma once
// Stands at a fixed pose, or at a fixed offset from a target with a fixed angle.
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "gameplay/camera/CameraState.h"

class StaticCameraState : public CameraState {
 public:
  static constexpr const char* TypeName = "StaticCameraState";
  eng::Vector3 position{0.f, 0.f, 0.f};
  eng::Vector3 rotation{0.f, 0.f, 0.f};
  bool useCustomLookAt = false;
  eng::Ref<eng::Transform> lookAtTarget;
  eng::Vector3 lookAtOffset{0.f, 0.f, 0.f};

  static void Fields(eng::FieldTable<StaticCameraState>& t) {
    t.Base<CameraState>();
    ENG_FIELD_LIST(t, position, rotation, useCustomLookAt, lookAtOffset);
  }

  void OnEnter(CameraFollow& follow, TransitionMode mode) override;
  void OnUpdate(CameraFollow& follow) override;
  void OnExit(CameraFollow&) override {}
  eng::Vector3 GetTargetPosition(CameraFollow& follow) override;
  eng::Quaternion GetTargetRotation(CameraFollow& follow) override;
  // The state is shared by asset name, so a target set here holds for every user of that name.
  void SetTargetTransform(eng::Transform* t) { lookAtTarget.Reset(t); }
};
