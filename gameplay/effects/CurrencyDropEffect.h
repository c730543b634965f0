#pragma once
// The burst where a currency drop leaves its item: a plain pooled effect under its own type name.
#include "gameplay/effects/VisualEffect.h"

class CurrencyDropEffect : public VisualEffect {
 public:
  static void Fields(eng::FieldTable<CurrencyDropEffect>& t) { t.Base<VisualEffect>(); }
};
