#pragma once
// The drop effect of an item that throws challenge tokens when it dies.
#include "gameplay/components/DropEffectBase.h"

class DropChallengeTokenEffect : public DropEffectBase {
 public:
  static void Fields(eng::FieldTable<DropChallengeTokenEffect>& t) { t.Base<DropEffectBase>(); }
  CurrencyType DropCurrency() const override { return CurrencyType::ChallengeToken; }
};
