#pragma once
// A progress bar drawn by a filled image: value over maximum, at once or with a tween.
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/reflect/FieldTable.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"

class ImageSlider : public eng::Component {
 public:
  eng::Ref<eng::Image> filterImg;

  // A maxValue of 0 keeps the current maximum.
  void SetValue(float value, float maxValue);
  // From the value shown now (also mid-way through an earlier change) to `value`; the maximum
  // is not changed. `onDone` runs when the change reaches its end; `onEnd` on every end,
  // also when a later change or SetValue cuts it short (after `onDone` when both run).
  void SetValueSmooth(float value, float duration, eng::Ease ease = eng::Ease::Linear,
                      std::function<void()> onDone = {}, std::function<void()> onEnd = {});
  // The value becomes the whole part of maximum x progress.
  void SetProgress(float progress);
  void SetMaxValue(float maxValue) { maxValue_ = maxValue; }

  float MaxValue() const { return maxValue_; }
  float Value() const { return currentValue_; }
  // The last fill amount written.
  float GetProgress() const { return progress_; }

  void OnValidate() override;
  void OnDestroy() override { valueMotion_.Kill(); }

  bool WantsUpdate() const override { return false; }
  static void Fields(eng::FieldTable<ImageSlider>& t) {
    ENG_FIELD_LIST(t, filterImg);
    t.Field("_progress", &ImageSlider::progress_);
  }

 private:
  void UpdateFill();
  float maxValue_ = 0.f;
  float currentValue_ = 0.f;
  float progress_ = 0.f;
  eng::Tween valueMotion_;
};
