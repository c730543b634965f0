#pragma once
// A road item that carries one stat-modifier record `Data` of its own kind, filled on the
// template; placement overrides set its value, armour and the fields of its kind.
#include <type_traits>

#include "gameplay/items/ItemUnit.h"
#include "gameplay/items/StatModifierData.h"

template <typename T>
class StatModifierItem : public ItemUnit {
  static_assert(std::is_base_of_v<StatModifierData, T>, "the record is a kind of StatModifierData");

 public:
  T Data;

  static void Fields(eng::FieldTable<StatModifierItem>& t) {
    t.template Base<ItemUnit>();
    ENG_FIELD_LIST(t, Data);
  }
};
