/*
 * Tweens a rect between the scale captured at Awake and a smaller one. Press, release and pointer
 * exit all go through AnimateTo, which replaces the running tween and starts from the current
 * scale, so a quick tap turns back without a jump.
 */
#include "ui/framework/ButtonScaleEffect.h"

#include <algorithm>

#include "engine/core/GameObject.h"

void ButtonScaleEffect::SetScaleDownValue(float value) { scaleDownValue = std::clamp(value, 0.1f, 1.f); }

void ButtonScaleEffect::SetAnimationDuration(float duration) { animationDuration = std::max(duration, 0.01f); }

void ButtonScaleEffect::ResetScale() {
  motionHandle_.Kill();
  if (eng::RectTransform* rt = targetRectTransform.Get()) rt->SetLocalScale(baseScale_);
}

void ButtonScaleEffect::Awake() {
  if (!targetRectTransform) targetRectTransform = dynamic_cast<eng::RectTransform*>(transform());
  // Captured only once: a scale set by other code later is overwritten by this one at the next
  // release.
  if (eng::RectTransform* rt = targetRectTransform.Get()) baseScale_ = rt->localScale();
}

void ButtonScaleEffect::AnimateTo(eng::Vector3 target) {
  eng::RectTransform* rt = targetRectTransform.Get();
  if (rt == nullptr) return;
  motionHandle_.Kill();
  eng::Ref<eng::RectTransform> ref(rt);
  motionHandle_ = eng::Tween::To<eng::Vector3>(
                      this, [ref] { return ref ? ref->localScale() : eng::Vector3(1.f); },
                      [ref](eng::Vector3 v) {
                        if (ref) ref->SetLocalScale(v);
                      },
                      target, animationDuration)
                      .SetEase(easeType);
}
