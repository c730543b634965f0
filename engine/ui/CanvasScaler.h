#pragma once
// Sets its canvas's scale factor: one canvas unit per pixel (constant pixel size, times
// scaleFactor), or scaled with the screen against a reference resolution, matching its
// width, its height or a blend (0 = width, 1 = height, in log space so halves stay fair).
// The UI update calls Handle() on root canvases before layout; a game class may derive
// and override it (to pick the match from the screen's shape).
#include "engine/core/Component.h"
#include "engine/core/EnumTable.h"
#include "engine/reflect/FieldTable.h"

namespace eng {

class Canvas;

class CanvasScaler : public Component {
 public:
  enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };
  enum class ScreenMatchMode { MatchWidthOrHeight, Expand, Shrink };
  ENG_ENUM_TABLE_MEMBER(ScaleMode, ConstantPixelSize, ScaleWithScreenSize)
  ENG_ENUM_TABLE_MEMBER(ScreenMatchMode, MatchWidthOrHeight, Expand, Shrink)

  bool WantsUpdate() const override { return false; }

  ScaleMode uiScaleMode = ScaleMode::ScaleWithScreenSize;
  Vector2 referenceResolution{1080.f, 1920.f};
  ScreenMatchMode screenMatchMode = ScreenMatchMode::MatchWidthOrHeight;
  float matchWidthOrHeight = 0.f;
  float scaleFactor = 1.f;  // constant pixel size
  float referencePixelsPerUnit = 100.f;

  // Computes and applies the factor for the current screen.
  virtual void Handle();
  // The factor for a screen size (no side effects).
  float ComputeScaleFactor(const Vector2& screenSize) const;

  static void Fields(FieldTable<CanvasScaler>& t);
};

}  // namespace eng
