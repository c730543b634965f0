#include "gameplay/effects/VFX_ScaleEffect.h"

#include "engine/core/Transform.h"
#include "engine/math/QuaternionMath.h"

void VFX_ScaleEffect::Strike(const eng::Vector3& pointA, const eng::Vector3& pointB, std::function<void()> onComplete) {
  strike_.Kill();
  eng::Transform* t = transform();
  const float distance = glm::length(pointB - pointA);
  if (distance > 0.001f) {
    t->SetPosition(pointA);
    t->SetRotation(eng::QuatLookRotation(pointB - pointA));
  }
  t->SetLocalScale(eng::Vector3(thickness, thickness, 0.f));
  // A mesh of no length or a strike of no speed would stretch to infinity or take for ever:
  // the former reads as one unit, the latter lands at once.
  const float length = distance / (meshBaseLength > 0.f ? meshBaseLength : 1.f);
  const float duration = speed > 0.f ? distance / speed : 0.f;
  strike_ = eng::Tween::FromTo<float>(this, 0.f, length, duration, [this](float z) {
    eng::Transform* tr = transform();
    eng::Vector3 s = tr->localScale();
    s.z = z;
    tr->SetLocalScale(s);
  });
  strike_.SetEase(eng::Ease::Linear);
  if (onComplete) strike_.OnComplete(std::move(onComplete));
}
