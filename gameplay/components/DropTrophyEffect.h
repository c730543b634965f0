#pragma once
// The drop effect of an item that throws trophies when it dies.
#include "gameplay/components/DropEffectBase.h"

class DropTrophyEffect : public DropEffectBase {
 public:
  static void Fields(eng::FieldTable<DropTrophyEffect>& t) { t.Base<DropEffectBase>(); }
  CurrencyType DropCurrency() const override { return CurrencyType::Trophy; }
};
