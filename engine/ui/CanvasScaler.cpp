/*
 * Turns the screen size into a root canvas's scale factor: ComputeScaleFactor does the arithmetic
 * without side effects, and Handle applies it together with the reference pixels per unit.
 */
#include "engine/ui/CanvasScaler.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/reflect/FieldCodecs.h"
#include "engine/ui/Canvas.h"
#include "engine/platform/Screen.h"

namespace eng {

float CanvasScaler::ComputeScaleFactor(const Vector2& screen) const {
  if (uiScaleMode == ScaleMode::ConstantPixelSize) return scaleFactor > 0.f ? scaleFactor : 1.f;
  // Zero or negative sizes would break the divisions and logarithms below.
  if (referenceResolution.x <= 0.f || referenceResolution.y <= 0.f || screen.x <= 0.f || screen.y <= 0.f) return 1.f;
  const float kx = screen.x / referenceResolution.x;
  const float ky = screen.y / referenceResolution.y;
  switch (screenMatchMode) {
    case ScreenMatchMode::MatchWidthOrHeight: {
      const float m = std::clamp(matchWidthOrHeight, 0.f, 1.f);
      // For 1080x1920 on a 2160x960 screen, kx is 2 and ky is 0.5; a match of 0.5 gives 2^(0.5 -
      // 0.5) = 1, where a plain average would give 1.25.
      return std::pow(2.f, std::log2(kx) * (1.f - m) + std::log2(ky) * m);
    }
    // The smaller ratio keeps the whole reference area on screen; the larger one below fills the
    // screen and may cut some off.
    case ScreenMatchMode::Expand: return std::min(kx, ky);
    case ScreenMatchMode::Shrink: return std::max(kx, ky);
  }
  return 1.f;
}

void CanvasScaler::Handle() {
  Canvas* canvas = GetComponent<Canvas>();
  if (!canvas || !canvas->isRootCanvas()) return;
  canvas->SetScaleFactor(
      ComputeScaleFactor(Vector2(static_cast<float>(Screen::width()), static_cast<float>(Screen::height()))));
  canvas->referencePixelsPerUnit = referencePixelsPerUnit;
}

void CanvasScaler::Fields(FieldTable<CanvasScaler>& t) {
  ENG_FIELD_LIST(t, uiScaleMode, referenceResolution, screenMatchMode, matchWidthOrHeight, scaleFactor,
                 referencePixelsPerUnit);
}

}  // namespace eng
