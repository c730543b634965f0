/*
 * Keeps numbered rect looks and puts one on the rect, either at once or through three parallel
 * tweens. Both ways stop the running tweens before they look up the state, so even an unknown
 * number ends the motion. The editing methods change only the stored list and share Capture, which
 * reads the rect into a new record.
 */
#include "ui/framework/RectTransformStateHandle.h"

#include "engine/core/GameObject.h"

void RectTransformStateHandle::OnValidate() {
  // The cast gives null when this object's transform is not a RectTransform; the reference then
  // stays empty and the setup methods change nothing.
  if (!rectTransform) rectTransform = dynamic_cast<eng::RectTransform*>(transform());
}

void RectTransformStateHandle::StopTweens() {
  positionMotion_.Kill();
  scaleMotion_.Kill();
  sizeMotion_.Kill();
}

bool RectTransformStateHandle::IsAnimating() const {
  return positionMotion_.IsActive() || scaleMotion_.IsActive() || sizeMotion_.IsActive();
}

void RectTransformStateHandle::SetupState(int stateIndex) {
  StopTweens();
  const RectTransformStateData* s = FindState(stateDatas, stateIndex);
  eng::RectTransform* rt = rectTransform.Get();
  if (s == nullptr || rt == nullptr) return;
  rt->SetLocalScale(s->localScale);
  rt->SetSizeDelta(s->sizeDelta);
  rt->SetAnchoredPosition(s->anchoredPosition);
}

void RectTransformStateHandle::SetupStateSmooth(int stateIndex) {
  StopTweens();
  const RectTransformStateData* s = FindState(stateDatas, stateIndex);
  if (s == nullptr || !rectTransform) return;
  eng::Ref<eng::RectTransform> rt = rectTransform;
  // One ease, one time scale setting and the same duration go to all three tweens, which keeps
  // position, scale and size in step.
  auto finish = [&](eng::Tween t) { return t.SetEase(ease).SetIgnoreTimeScale(ignoreTimeScale); };
  // The start value comes from the getter, not from a stored state, so a change that interrupts
  // another goes on from the place reached.
  positionMotion_ = finish(eng::Tween::To<eng::Vector2>(
      this, [rt] { return rt ? rt->anchoredPosition() : eng::Vector2(0.f); },
      [rt](eng::Vector2 v) {
        if (rt) rt->SetAnchoredPosition(v);
      },
      s->anchoredPosition, duration));
  scaleMotion_ = finish(eng::Tween::To<eng::Vector3>(
      this, [rt] { return rt ? rt->localScale() : eng::Vector3(1.f); },
      [rt](eng::Vector3 v) {
        if (rt) rt->SetLocalScale(v);
      },
      s->localScale, duration));
  sizeMotion_ = finish(eng::Tween::To<eng::Vector2>(
      this, [rt] { return rt ? rt->sizeDelta() : eng::Vector2(0.f); },
      [rt](eng::Vector2 v) {
        if (rt) rt->SetSizeDelta(v);
      },
      s->sizeDelta, duration));
}

RectTransformStateData RectTransformStateHandle::Capture(int index) const {
  const eng::RectTransform* rt = rectTransform.Get();
  // With no rect, the record carries the number and the struct's defaults: position 0, scale 1,
  // size 0.
  if (rt == nullptr) return RectTransformStateData{index};
  return RectTransformStateData{index, rt->anchoredPosition(), rt->localScale(), rt->sizeDelta()};
}

void RectTransformStateHandle::UpdateStatePosition(int stateIndex, eng::Vector2 newPosition) {
  if (RectTransformStateData* s = FindState(stateDatas, stateIndex)) {
    s->anchoredPosition = newPosition;
    return;
  }
  // Scale and size are read from the rect as it stands now; during a smooth change these are
  // in-between values.
  RectTransformStateData added = Capture(stateIndex);
  added.anchoredPosition = newPosition;
  stateDatas.push_back(added);
}

void RectTransformStateHandle::Reset() {
  OnValidate();
  // Replaces the whole list, so states saved earlier are lost.
  stateDatas = {Capture(0)};
}

void RectTransformStateHandle::SaveCurrentState() {
  // Fills an empty reference first, so the capture below reads this object's own rect and not just
  // defaults.
  OnValidate();
  stateDatas.push_back(Capture(NextIndex(stateDatas)));
}
