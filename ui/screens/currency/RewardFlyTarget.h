#pragma once
// A counter that receives reward flights of one kind. Enabled, it registers itself with the
// reward flight (the last enabled target of a kind wins); disabled, it withdraws.
#include "data/records/RewardType.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/reflect/FieldTable.h"
#include "ui/screens/heroes/HighLightElementType.h"

namespace eng {
class RectTransform;
}

class RewardFlyTarget : public eng::Component {
 public:
  RewardType rewardType = RewardType::None;
  HighLightElementType type = HighLightElementType::None;
  // Where icons land: this object's rect when empty.
  eng::Ref<eng::RectTransform> targetRect;
  // What pulses on arrival: targetRect when empty.
  eng::Ref<eng::RectTransform> pulseRect;

  static void Fields(eng::FieldTable<RewardFlyTarget>& t);

  void OnEnable() override;
  void OnDisable() override;
  bool WantsUpdate() const override { return false; }

  eng::RectTransform* TargetRect() const;
  eng::RectTransform* PulseRect() const;
  HighLightElementType HighlightType() const { return type; }
};
