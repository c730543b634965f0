#pragma once
// The battle-pass tab; its rectangle is kept class-wide for the unlock animation aiming at it.
#include "engine/core/Ref.h"
#include "engine/reflect/FieldTable.h"
#include "engine/ui/Canvas.h"
#include "ui/screens/menu/BottomNavToggle.h"

namespace eng {
class RectTransform;
}  // namespace eng

class BattlePassToggle : public BottomNavToggle {
 public:
  static inline eng::Ref<eng::RectTransform> RectTransform;
  eng::Ref<eng::Canvas> toggleCanvas;
  static void Fields(eng::FieldTable<BattlePassToggle>& t) {
    t.Base<BottomNavToggle>();
    ENG_FIELD_LIST(t, toggleCanvas);
  }
  void Awake() override;
  void OnClick() override;
  LayerType ScreenLayer() const override { return LayerType::BattlePassLayer; }
};
