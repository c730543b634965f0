#pragma once
// A canvas scaler that picks its width-or-height match from the screen's shape: 0.5 on a
// screen as wide as the reference, height on screens wider than 0.45 of their height, width
// on narrower ones. Picked when it starts and again in the frame after the screen changes.
#include "engine/math/MathTypes.h"
#include "engine/reflect/FieldTable.h"
#include "engine/ui/CanvasScaler.h"

class CustomCanvasScaler : public eng::CanvasScaler {
 public:
  eng::Vector2 _currentScreenSize{0.f};

  // The match for a screen size (no side effects).
  static float MatchFor(const eng::Vector2& screen, const eng::Vector2& reference);
  void UpdateMatch();

  bool WantsUpdate() const override { return true; }
  void Start() override { UpdateMatch(); }
  void Update() override;

  static void Fields(eng::FieldTable<CustomCanvasScaler>& t) { t.Base<eng::CanvasScaler>(); }
};
