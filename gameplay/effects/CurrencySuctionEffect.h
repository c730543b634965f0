#pragma once
// The pull where a collected piece leaves the road: a plain pooled effect under its own type name.
#include "gameplay/effects/VisualEffect.h"

class CurrencySuctionEffect : public VisualEffect {
 public:
  static void Fields(eng::FieldTable<CurrencySuctionEffect>& t) { t.Base<VisualEffect>(); }
};
