#pragma once
// Small helpers shared by layers, panels and overlays.
namespace eng {
class CanvasGroup;
class RectTransform;
}  // namespace eng

class UI_Utility {
 public:
  UI_Utility() = delete;

  // Fully shown, blocking and interactive, or transparent, ignoring touches and inert; the
  // object's own active flag is left alone.
  static void SetActive(eng::CanvasGroup* canvasGroup, bool active);
  // True when the anchors spread the rectangle along that axis.
  static bool IsStretchWidth(const eng::RectTransform* rectTransform);
  static bool IsStretchHeight(const eng::RectTransform* rectTransform);
  // |b - a| below max(1e-6 * max(|a|, |b|), 8 * the smallest positive float).
  static bool Approximately(float a, float b);
};
