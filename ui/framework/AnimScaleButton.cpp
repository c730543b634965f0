/*
 * Plays a restartable pulse on a rect, cancelling the previous tween first so that two never write
 * the same scale.
 */
#include "ui/framework/AnimScaleButton.h"

void AnimScaleButton::Awake() {
  if (!targetRect) targetRect = dynamic_cast<eng::RectTransform*>(transform());
}

void AnimScaleButton::PlayAnim() {
  StopAnim();
  eng::Ref<eng::RectTransform> ref = targetRect;
  if (!ref) return;
  // Each of the two loops lasts `duration`, so the default 0.7 gives a pulse of 1.4 seconds ending
  // at scale 1.
  motionHandle_ = eng::Tween::FromTo<eng::Vector3>(this, eng::Vector3(1.f), eng::Vector3(endScale), duration,
                                                   [ref](eng::Vector3 v) {
                                                     if (ref) ref->SetLocalScale(v);
                                                   })
                      .SetEase(ease)
                      .SetLoops(2, eng::LoopType::Yoyo);
}
