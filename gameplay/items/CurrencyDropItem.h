#pragma once
// A currency piece on the road: collected by the wheel (or at once), flown to its counter and
// credited as `Amount` rounded up.
#include "gameplay/components/CurrencyType.h"
#include "gameplay/items/ItemUnit.h"

class CurrencyDropItem : public ItemUnit {
 public:
  CurrencyType Type = CurrencyType::Cash;
  float Amount = 0.f;

  static void Fields(eng::FieldTable<CurrencyDropItem>& t) {
    t.Base<ItemUnit>();
    ENG_FIELD_LIST(t, Type, Amount);
  }
};
