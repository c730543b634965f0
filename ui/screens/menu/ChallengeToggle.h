#pragma once
// The challenge tab; its rectangle is kept class-wide for the unlock animation aiming at it.
#include "engine/core/Ref.h"
#include "engine/reflect/FieldTable.h"
#include "ui/screens/menu/BottomNavToggle.h"

namespace eng {
class RectTransform;
}  // namespace eng

class ChallengeToggle : public BottomNavToggle {
 public:
  static inline eng::Ref<eng::RectTransform> RectTransform;
  static void Fields(eng::FieldTable<ChallengeToggle>& t) { t.Base<BottomNavToggle>(); }
  void Awake() override;
  void OnClick() override;
  LayerType ScreenLayer() const override { return LayerType::ChallengeLayer; }
};
