/*
 * Eases the camera toward a point at a fixed offset from the player. OnUpdate turns the frame time
 * into shares of the remaining way through Blend and writes the pose to the camera itself, while
 * the two getters report the goal of that easing. Without a player or a camera OnUpdate does
 * nothing.
 */
#include "gameplay/camera/FollowPlayerCameraState.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Time.h"
#include "engine/math/QuaternionMath.h"
#include "gameplay/camera/CameraFollow.h"

// With a frame of 0.02 s and speed 5, x is 0.1 and the result is 1 - 0.9^4, about 0.34. From x = 1
// on, the camera lands on its goal in one frame.
float FollowPlayerCameraState::Blend(float deltaTime, float speed) {
  const float x = deltaTime * speed;
  if (x < 0.f) return 0.f;
  const float c = std::clamp(x, 0.f, 1.f);
  return 1.f - std::pow(1.f - c, 4.f);
}

void FollowPlayerCameraState::OnEnter(CameraFollow& follow, TransitionMode) {
  eng::Camera* cam = follow.GetCamera();
  if (cam == nullptr) return;
  eng::Vector3 p = cam->transform()->position();
  // y and z stay as they were, so OnUpdate eases them from there.
  p.x = 0.f;
  cam->transform()->SetPosition(p);
}

void FollowPlayerCameraState::OnUpdate(CameraFollow& follow) {
  eng::Transform* player = playerTransform.Get();
  eng::Camera* cam = follow.GetCamera();
  if (player == nullptr || cam == nullptr) return;
  const float dt = eng::Time::deltaTime();
  eng::Transform* t = cam->transform();
  const eng::Vector3 target = player->position() + offset;
  const eng::Vector3 p = t->position();
  const float kx = Blend(dt, followSpeedX);
  const float k = Blend(dt, followSpeed);
  t->SetPosition({p.x + (target.x - p.x) * kx, p.y + (target.y - p.y) * k, p.z + (target.z - p.z) * k});
  t->SetRotation(eng::Quat::Slerp(t->rotation(), eng::Quat::Euler(rotationOffset), Blend(dt, rotationSpeed)));
}

eng::Vector3 FollowPlayerCameraState::GetTargetPosition(CameraFollow& follow) {
  if (eng::Transform* player = playerTransform.Get()) return player->position() + offset;
  return follow.CameraTransform()->position();
}

eng::Quaternion FollowPlayerCameraState::GetTargetRotation(CameraFollow&) { return eng::Quat::Euler(rotationOffset); }
