#pragma once
// The hero tab; its rectangle is kept class-wide (reward flights and the hero tutorial aim at it), and it draws
// above the hero tutorial while the tutorial points at it.
#include "engine/core/Ref.h"
#include "engine/reflect/FieldTable.h"
#include "engine/ui/Canvas.h"
#include "ui/screens/menu/BottomNavToggle.h"

namespace eng {
class RectTransform;
}  // namespace eng

class HeroToggle : public BottomNavToggle {
 public:
  static inline eng::Ref<eng::RectTransform> RectTransform;
  eng::Ref<eng::Canvas> toggleCanvas;
  static void Fields(eng::FieldTable<HeroToggle>& t) {
    t.Base<BottomNavToggle>();
    ENG_FIELD_LIST(t, toggleCanvas);
  }
  void Awake() override;
  void OnClick() override;
  LayerType ScreenLayer() const override { return LayerType::SquadLayer; }
  // Draws the tab above the hero tutorial's layer while it points at it.
  void HighLightHeroToggle(bool on);
};
