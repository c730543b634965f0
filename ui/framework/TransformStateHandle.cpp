/*
 * Puts a transform into one of the looks stored in stateDatas, found by its number. SetupState
 * writes the look at once and SetupStateSmooth tweens to it; both first kill the sequence in
 * motionHandle_, or an old motion would keep writing over the new look.
 */
#include "ui/framework/TransformStateHandle.h"

#include "engine/tween/Tween.h"

void TransformStateHandle::OnValidate() {
  if (!transformComponent) transformComponent = transform();
}

void TransformStateHandle::SetupState(int stateIndex) {
  motionHandle_.Kill();
  const TransformStateData* s = FindState(stateDatas, stateIndex);
  eng::Transform* t = transformComponent.Get();
  // The running motion is already killed here, so even an index without a look ends it.
  if (s == nullptr || t == nullptr) return;
  t->SetPosition(s->position);
  t->SetRotation(s->rotation);
  t->SetLocalScale(s->localScale);
}

void TransformStateHandle::SetupStateSmooth(int stateIndex) {
  motionHandle_.Kill();
  const TransformStateData* s = FindState(stateDatas, stateIndex);
  eng::Transform* t = transformComponent.Get();
  if (s == nullptr || t == nullptr) return;
  eng::Sequence seq = eng::Sequence::Create(this);
  seq.Append(eng::Tween::Move(t, s->position, duration).SetEase(ease))
      .Join(eng::Tween::RotateQuaternion(t, s->rotation, duration).SetEase(ease))
      .Join(eng::Tween::Scale(t, s->localScale, duration).SetEase(ease));
  motionHandle_ = seq;
}

TransformStateData TransformStateHandle::Capture(int index) const {
  const eng::Transform* t = transformComponent.Get();
  // Without a transform the entry keeps the struct's defaults, with scale 1.
  if (t == nullptr) return TransformStateData{index};
  return TransformStateData{index, t->position(), t->rotation(), t->localScale()};
}

void TransformStateHandle::Reset() {
  OnValidate();
  stateDatas = {Capture(0)};
}

void TransformStateHandle::SaveCurrentState() {
  // Fills an empty ref first, or Capture would store defaults.
  OnValidate();
  stateDatas.push_back(Capture(NextIndex(stateDatas)));
}
