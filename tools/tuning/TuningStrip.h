#pragma once
// The in-run tuning strip: the tuning buttons and the wheel-variable panel, added under the
// gameplay HUD as "DevTuning" (developer builds only; the HUD's template names none of it).
namespace eng {
class Transform;
class RectTransform;
}  // namespace eng

class TuningStrip {
 public:
  static constexpr const char* kName = "DevTuning";
  // Builds the strip under `hud` once; the existing strip when there is one.
  static eng::RectTransform* AttachTo(eng::Transform* hud);
};
