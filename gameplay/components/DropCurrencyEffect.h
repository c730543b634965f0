#pragma once
// The drop effect of an item that throws cash (or, in the challenges, challenge tokens) when it dies.
#include "gameplay/components/DropEffectBase.h"

class DropCurrencyEffect : public DropEffectBase {
 public:
  static void Fields(eng::FieldTable<DropCurrencyEffect>& t) { t.Base<DropEffectBase>(); }
};
