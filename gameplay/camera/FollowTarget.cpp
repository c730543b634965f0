/*
 * Moves an object smoothly after a target and turns it to face that target. Start replaces the
 * configured offset with the one found in the scene, and LateUpdate then steers toward the target
 * plus that offset. The damping speed lives in moveVelocity between frames.
 */
#include "gameplay/camera/FollowTarget.h"

#include <limits>

#include "engine/core/Time.h"
#include "engine/math/QuaternionMath.h"
#include "engine/math/VectorMath.h"

void FollowTarget::Start() {
  eng::Transform* t = target.Get();
  if (t == nullptr) return;
  // Keep the offset the scene placed it at.
  positionOffset = useLocalPosition ? t->InverseTransformPoint(transform()->position())
                                    : transform()->position() - t->position();
}

void FollowTarget::LateUpdate() {
  eng::Transform* t = target.Get();
  if (t == nullptr) return;
  eng::Transform* self = transform();
  const float dt = eng::Time::deltaTime();
  const eng::Vector3 current = self->position();
  eng::Vector3 desired = useLocalPosition ? t->TransformPoint(positionOffset) : t->position() + positionOffset;
  // A locked axis takes the present value as its goal, so there is nothing to move toward on it.
  if (lockPosX) desired.x = current.x;
  if (lockPosY) desired.y = current.y;
  if (lockPosZ) desired.z = current.z;
  self->SetPosition(eng::Vec3::SmoothDamp(current, desired, moveVelocity, moveSmoothTime,
                                          std::numeric_limits<float>::infinity(), dt));

  // Measured after the move, so the turn fits the new position. At almost zero distance there is
  // no direction to look in, and the rotation stays.
  const eng::Vector3 dir = t->position() - self->position();
  if (eng::Vec3::SqrMagnitude(dir) < 1e-10f) return;
  const eng::Vector3 now = self->eulerAngles();
  eng::Vector3 angles = eng::Quat::EulerAngles(eng::Quat::LookRotation(dir)) + rotationOffset;
  if (lockRotX) angles.x = now.x;
  if (lockRotY) angles.y = now.y;
  if (lockRotZ) angles.z = now.z;
  self->SetRotation(eng::Quat::Slerp(self->rotation(), eng::Quat::Euler(angles), rotateSpeed * dt));
}
