#pragma once
// Fits panels into the screen's safe area once, when it is created, also keeping them clear
// of display cutouts the safe area does not exclude. A top inset moves a panel's top edge
// down by half the inset and leaves its bottom anchor alone.
#include <vector>

#include "engine/core/Ref.h"
#include "engine/math/Rect.h"
#include "engine/reflect/FieldTable.h"
#include "engine/ui/RectTransform.h"

class SafeAreaUIAdjuster : public eng::Component {
 public:
  std::vector<eng::Ref<eng::RectTransform>> rectPanelSafes;

  // The safe area narrowed by the cutouts (cutouts under 10 pixels are skipped; each is
  // tested top, bottom, left, right and the first that matches applies).
  static eng::Rect AdjustedSafeArea(const eng::Rect& safe, const std::vector<eng::Rect>& cutouts, float screenW,
                                    float screenH);
  // Fits the panels to the current screen; a screen of width or height 0 leaves them as
  // they are.
  void Apply();

  void Awake() override { Apply(); }
  bool WantsUpdate() const override { return false; }
  static void Fields(eng::FieldTable<SafeAreaUIAdjuster>& t) { ENG_FIELD_LIST(t, rectPanelSafes); }
};
