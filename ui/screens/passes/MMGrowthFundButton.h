#pragma once
// The main menu's growth-fund button. Its rectangle is kept class-wide: the fund's unlock
// celebration flies there.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/reflect/FieldTable.h"
#include "engine/ui/RectTransform.h"

class MMGrowthFundButton : public eng::Component {
 public:
  static inline eng::Ref<eng::RectTransform> RectTransform;

  static void Fields(eng::FieldTable<MMGrowthFundButton>&) {}
  bool WantsUpdate() const override { return false; }
  void Awake() override { RectTransform = dynamic_cast<eng::RectTransform*>(transform()); }
};
