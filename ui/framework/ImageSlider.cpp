/*
 * Holds a value and a maximum and writes their ratio, clamped to 0..1, as the image's fill. Direct
 * changes and tween steps both end in UpdateFill. SetValue and SetValueSmooth kill the running
 * tween first, or it would go on overwriting the new value.
 */
#include "ui/framework/ImageSlider.h"

#include <algorithm>
#include <cmath>

void ImageSlider::SetValue(float value, float maxValue) {
  valueMotion_.Kill();
  currentValue_ = value;
  if (maxValue != 0.f) maxValue_ = maxValue;
  UpdateFill();
}

void ImageSlider::SetValueSmooth(float value, float duration, eng::Ease ease, std::function<void()> onDone,
                                 std::function<void()> onEnd) {
  valueMotion_.Kill();
  valueMotion_ = eng::Tween::To<float>(
                     this, [this] { return currentValue_; },
                     [this](float v) {
                       currentValue_ = v;
                       UpdateFill();
                     },
                     value, duration)
                     .SetEase(ease);
  if (onDone) valueMotion_.OnComplete(std::move(onDone));
  if (onEnd) valueMotion_.OnKill(std::move(onEnd));
}

void ImageSlider::SetProgress(float progress) {
  // With a maximum of 30, progress 0.55 gives 16.5, cut to 16, so the fill becomes 16 / 30 and not
  // 0.55.
  currentValue_ = std::trunc(maxValue_ * progress);
  UpdateFill();
}

void ImageSlider::UpdateFill() {
  // Without a maximum there is no ratio; the last fill stays.
  if (maxValue_ == 0.f) return;
  progress_ = std::clamp(currentValue_ / maxValue_, 0.f, 1.f);
  if (eng::Image* image = filterImg.Get()) image->SetFillAmount(progress_);
}

// Uses the stored progress_, as value and maximum are not among the saved fields.
void ImageSlider::OnValidate() {
  if (eng::Image* image = filterImg.Get()) image->SetFillAmount(progress_);
}
