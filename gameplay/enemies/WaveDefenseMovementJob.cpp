/*
 * Moves one entity by one frame on copies of its position and rotation, then writes both back; an
 * inactive record leaves the transform untouched.
 */
#include "gameplay/enemies/WaveDefenseMovementJob.h"

#include <glm/geometric.hpp>

#include "engine/math/QuaternionMath.h"

void WaveDefenseMovementJob::Execute(int index, eng::TransformAccess& transform) const {
  const WaveDefenseMovementData& d = Data[static_cast<std::size_t>(index)];
  if (!d.IsActive) return;
  eng::Vector3 p = transform.position();
  eng::Quaternion q = transform.rotation();
  const eng::Vector3 toPlayer = PlayerPos - p;
  const float distance = glm::length(toPlayer);
  if (d.IsAttractive && distance < d.TriggerDistance) {
    // At the player itself there is no direction to walk or face.
    const eng::Vector3 dir = distance > 1e-6f ? toPlayer / distance : eng::Vector3(0.f);
    const eng::Quaternion target = eng::Quat::LookRotation(dir, eng::Vector3(0.f, 1.f, 0.f));
    // The factor is a share of the remaining turn: a rate of 5 at 0.02 s turns a tenth of the way.
    q = eng::Quat::Slerp(q, target, d.RotationSpeed * DeltaTime);
    p += dir * d.MoveSpeed * DeltaTime;
  } else {
    p.z -= d.MoveSpeed * DeltaTime;
  }
  transform.SetPosition(p);
  transform.SetRotation(q);
}
