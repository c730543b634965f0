/*
 * Places the camera at a fixed pose once on entry, or, with useCustomLookAt, at an offset from a
 * target on every update. The getters report the pose that applies in the chosen mode.
 */
#include "gameplay/camera/StaticCameraState.h"

#include "engine/math/QuaternionMath.h"
#include "gameplay/camera/CameraFollow.h"

void StaticCameraState::OnEnter(CameraFollow& follow, TransitionMode) {
  eng::Camera* cam = follow.GetCamera();
  if (cam != nullptr) {
    eng::Vector3 p = cam->transform()->position();
    p.x = 0.f;
    cam->transform()->SetPosition(p);
  }
  // In target mode the pose is left to OnUpdate, which rewrites it each frame and so follows a
  // moving target.
  if (useCustomLookAt) return;
  eng::Transform* t = follow.CameraTransform();
  t->SetPosition(position);
  t->SetRotation(eng::Quat::Euler(rotation));
}

void StaticCameraState::OnUpdate(CameraFollow& follow) {
  eng::Transform* target = lookAtTarget.Get();
  eng::Camera* cam = follow.GetCamera();
  if (!useCustomLookAt || target == nullptr || cam == nullptr) return;
  // The camera keeps its set angle: it stands off the target, it does not turn to it.
  cam->transform()->SetLocalPosition(target->position() + lookAtOffset);
  cam->transform()->SetLocalRotation(eng::Quat::Euler(rotation));
}

eng::Vector3 StaticCameraState::GetTargetPosition(CameraFollow& follow) {
  eng::Transform* target = lookAtTarget.Get();
  // The same conditions as in OnUpdate: when it would not place the camera, the fixed position is
  // the answer.
  if (useCustomLookAt && target != nullptr && follow.GetCamera() != nullptr) return target->position() + lookAtOffset;
  return position;
}

eng::Quaternion StaticCameraState::GetTargetRotation(CameraFollow&) { return eng::Quat::Euler(rotation); }
