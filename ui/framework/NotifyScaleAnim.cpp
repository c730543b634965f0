/*
 * Pulses the object's scale back and forth with a tween and puts the captured scale back when a
 * running pulse is stopped. Only SetPulsing raises the events; a pulse begun by OnEnable raises
 * none.
 */
#include "ui/framework/NotifyScaleAnim.h"

void NotifyScaleAnim::OnEnable() {
  if (ActiveOnStart) StartScaleAnim();
}

bool NotifyScaleAnim::IsPlaying() const {
  for (const Motion& m : motionHandles_)
    if (m.tween.IsActive()) return true;
  return false;
}

void NotifyScaleAnim::StartScaleAnim() {
  // Stopping first puts the rest scale back before it is read below. With scale 1 and scaleValue
  // 1.2, a restart at the peak would otherwise take 1.2 as its base and swell to 1.44.
  StopScaleAnim();
  auto* rect = dynamic_cast<eng::RectTransform*>(transform());
  if (rect == nullptr) return;
  const eng::Vector3 s = rect->localScale();
  eng::Ref<eng::RectTransform> ref(rect);
  eng::Tween t = eng::Tween::FromTo<eng::Vector3>(this, s, s * scaleValue, duration,
                                                  [ref](eng::Vector3 v) {
                                                    if (ref) ref->SetLocalScale(v);
                                                  })
                     .SetEase(eng::Ease::Linear)
                     .SetLoops(loopCount, eng::LoopType::Yoyo);
  motionHandles_.push_back(Motion{t, s});
}

void NotifyScaleAnim::StopScaleAnim() {
  auto* rect = dynamic_cast<eng::RectTransform*>(transform());
  for (Motion& m : motionHandles_) {
    if (!m.tween.IsActive()) continue;
    // Killed before the scale is written, so no later tween step overwrites it.
    m.tween.Kill();
    if (rect) rect->SetLocalScale(m.captured);
  }
  motionHandles_.clear();
}

void NotifyScaleAnim::SetPulsing(bool on) {
  if (on) {
    StartScaleAnim();
    OnStartAnim.Invoke();
  } else {
    StopScaleAnim();
    OnEndAnim.Invoke();
  }
}
