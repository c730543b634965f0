#pragma once
// Drives a slider control from a normalised value mapped into a range of slider values.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/reflect/FieldTable.h"
#include "engine/tween/Tween.h"
#include "engine/ui/widgets/Slider.h"

class SliderValidator : public eng::Component {
 public:
  eng::Ref<eng::Slider> slider;
  eng::Vector2 Range{0.f, 1.f};  // the slider values that 0 and 1 map to
  float Progress = 0.f;          // the current slider value inside Range

  // Where Progress sits in Range; 0 for an empty range.
  float Value() const;
  // Stores the mapped value without moving the slider.
  void SetValue(float value);
  // Tweens Progress to the mapped value, moving the slider at every step; a second change
  // goes on from the value reached.
  void SetValueSmooth(float value, float duration);

  // Load-time default: the slider on this object; then shows Progress.
  void OnValidate() override;
  void OnDestroy() override { valueMotion_.Kill(); }

  bool WantsUpdate() const override { return false; }
  static void Fields(eng::FieldTable<SliderValidator>& t) { ENG_FIELD_LIST(t, slider, Range, Progress); }

 private:
  float Map(float value) const;
  float Clamped(float v) const;
  void UpdateSlider();
  eng::Tween valueMotion_;
};
