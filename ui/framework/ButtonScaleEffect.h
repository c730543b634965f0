#pragma once
// Press feedback: the target shrinks while pressed and returns to its captured scale on
// release or when the pointer leaves.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/reflect/FieldTable.h"
#include "engine/tween/Tween.h"
#include "engine/ui/events/EventHandlers.h"
#include "engine/ui/RectTransform.h"

class ButtonScaleEffect : public eng::Component,
                          public eng::IPointerDownHandler,
                          public eng::IPointerUpHandler,
                          public eng::IPointerExitHandler {
 public:
  eng::Ref<eng::RectTransform> targetRectTransform;  // this object's rect when empty
  float scaleDownValue = 0.95f;
  float animationDuration = 0.1f;
  eng::Ease easeType = eng::Ease::OutQuad;

  void SetScaleDownValue(float value);
  void SetAnimationDuration(float duration);
  // Cancels the tween and puts the captured scale back at once.
  void ResetScale();

  eng::Vector3 baseScale() const { return baseScale_; }

  void Awake() override;
  void OnDestroy() override { motionHandle_.Kill(); }
  void OnPointerDown(eng::PointerEventData&) override { AnimateTo(baseScale_ * scaleDownValue); }
  void OnPointerUp(eng::PointerEventData&) override { AnimateTo(baseScale_); }
  void OnPointerExit(eng::PointerEventData&) override { AnimateTo(baseScale_); }

  bool WantsUpdate() const override { return false; }
  static void Fields(eng::FieldTable<ButtonScaleEffect>& t) {
    ENG_FIELD_LIST(t, targetRectTransform, scaleDownValue, animationDuration, easeType);
  }

 private:
  void AnimateTo(eng::Vector3 target);
  eng::Tween motionHandle_;
  eng::Vector3 baseScale_{1.f};
};
