#pragma once
// The shop tab; its rectangle is kept class-wide for the flights and unlock animations aiming at it.
#include "engine/core/Ref.h"
#include "engine/reflect/FieldTable.h"
#include "ui/screens/menu/BottomNavToggle.h"

namespace eng {
class RectTransform;
}  // namespace eng

class ShopToggle : public BottomNavToggle {
 public:
  static inline eng::Ref<eng::RectTransform> RectTransform;
  static void Fields(eng::FieldTable<ShopToggle>& t) { t.Base<BottomNavToggle>(); }
  void Awake() override;
  void OnClick() override;
  LayerType ScreenLayer() const override { return LayerType::ShopLayer; }
};
