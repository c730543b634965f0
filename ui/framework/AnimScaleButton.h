#pragma once
// A one-shot pulse: the target grows to endScale and back once.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/reflect/FieldTable.h"
#include "engine/tween/Tween.h"
#include "engine/ui/RectTransform.h"

class AnimScaleButton : public eng::Component {
 public:
  eng::Ref<eng::RectTransform> targetRect;  // this object's rect when empty
  float endScale = 1.1f;
  float duration = 0.7f;
  eng::Ease ease = eng::Ease::OutBack;

  void PlayAnim();
  // Stops where it stands.
  void StopAnim() { motionHandle_.Kill(); }
  bool IsPlaying() const { return motionHandle_.IsActive(); }

  void Awake() override;
  void OnDestroy() override { StopAnim(); }

  bool WantsUpdate() const override { return false; }
  static void Fields(eng::FieldTable<AnimScaleButton>& t) { ENG_FIELD_LIST(t, targetRect, endScale, duration, ease); }

 private:
  eng::Tween motionHandle_;
};
