/*
 * Maps a normalised value into Range, keeps the result in Progress and pushes that to the slider.
 * Only smooth changes and validation move the slider.
 */
#include "ui/framework/SliderValidator.h"

#include <algorithm>

#include "engine/core/GameObject.h"

float SliderValidator::Clamped(float v) const {
  // An authored range given high to low still clamps (std::clamp would be undefined).
  return std::clamp(v, std::min(Range.x, Range.y), std::max(Range.x, Range.y));
}

// For a Range of 10 to 20, 0.25 gives 12.5, while 2 gives 30 and is clamped to 20.
float SliderValidator::Map(float value) const { return Clamped(Range.x + (Range.y - Range.x) * value); }

float SliderValidator::Value() const {
  const float span = Range.y - Range.x;
  if (span == 0.f) return 0.f;  // an empty range has no position inside it
  // Also holds for a reversed range: from 20 to 10, a Progress of 17.5 gives -2.5 / -10 = 0.25.
  return (Progress - Range.x) / span;
}

void SliderValidator::SetValue(float value) { Progress = Map(value); }

void SliderValidator::SetValueSmooth(float value, float duration) {
  // Two live tweens would both write Progress, so the old one goes first.
  valueMotion_.Kill();
  valueMotion_ = eng::Tween::To<float>(
                     this, [this] { return Progress; },
                     [this](float v) {
                       Progress = v;
                       UpdateSlider();
                     },
                     Map(value), duration)
                     .SetEase(eng::Ease::OutQuad);
}

void SliderValidator::UpdateSlider() {
  // Progress can be loaded outside Range; the slider gets the clamped value and Progress itself is
  // left alone.
  if (eng::Slider* s = slider.Get()) s->SetValue(Clamped(Progress));
}

void SliderValidator::OnValidate() {
  if (!slider) slider = gameObject()->GetComponent<eng::Slider>();
  UpdateSlider();
}
