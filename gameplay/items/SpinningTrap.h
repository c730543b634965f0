#pragma once
// A plain spinning trap; any motion comes from other components on its object.
#include "gameplay/items/ItemUnit.h"

class SpinningTrap : public ItemUnit {
 public:
  static void Fields(eng::FieldTable<SpinningTrap>& t) { t.Base<ItemUnit>(); }
};
