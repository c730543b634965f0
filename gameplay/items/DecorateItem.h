#pragma once
// Decoration on the road: a plain road item with the base behaviour.
#include "gameplay/items/ItemUnit.h"

class DecorateItem : public ItemUnit {
 public:
  static void Fields(eng::FieldTable<DecorateItem>& t) { t.Base<ItemUnit>(); }
};
