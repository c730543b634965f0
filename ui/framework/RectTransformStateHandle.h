#pragma once
// Rect looks: anchored position, local scale and size. A smooth change runs three tweens at
// once from where the rect is; every later change (or an unknown state) stops them first,
// leaving the rect where it got to.
#include <vector>

#include "engine/core/Ref.h"
#include "engine/tween/Tween.h"
#include "engine/ui/RectTransform.h"
#include "ui/framework/AnimationStateBase.h"

struct RectTransformStateData {
  int Index = 0;
  eng::Vector2 anchoredPosition{0.f};
  eng::Vector3 localScale{1.f};
  eng::Vector2 sizeDelta{0.f};
  ENG_FIELDS(RectTransformStateData, Index, anchoredPosition, localScale, sizeDelta)
};

class RectTransformStateHandle : public AnimationStateBase {
 public:
  eng::Ref<eng::RectTransform> rectTransform;
  std::vector<RectTransformStateData> stateDatas;
  bool ignoreTimeScale = false;

  void SetupState(int stateIndex) override;
  void SetupStateSmooth(int stateIndex) override;
  // Moves state `stateIndex` to a new position, adding it (with the rect's scale and size)
  // when missing. The rect does not move until the state is applied.
  void UpdateStatePosition(int stateIndex, eng::Vector2 newPosition);
  bool IsAnimating() const;

  // Authoring: one state 0 from the rect; SaveCurrentState appends the next number.
  void Reset();
  void SaveCurrentState();

  void OnValidate() override;
  void OnDestroy() override { StopTweens(); }
  static void Fields(eng::FieldTable<RectTransformStateHandle>& t) {
    t.Base<AnimationStateBase>();
    ENG_FIELD_LIST(t, rectTransform, stateDatas, ignoreTimeScale);
  }

 private:
  void StopTweens();
  RectTransformStateData Capture(int index) const;
  eng::Tween positionMotion_, scaleMotion_, sizeMotion_;
};
