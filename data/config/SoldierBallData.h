#pragma once
// The record of a soldier ball: `Value` soldiers of `Level` to add, or an upgrade of the
// wheel's cards.
#include <cstdint>

#include "engine/core/EnumTable.h"
#include "data/config/StatModifierData.h"

struct SoldierBallData : StatModifierData {
  enum class EChangeType : std::int32_t { Increase = 0, Upgrade = 1 };
  ENG_ENUM_TABLE_MEMBER(EChangeType, Increase, Upgrade)

  EChangeType ChangeType = EChangeType::Increase;
  std::int32_t Level = 0;

  // Hits only strip armour: the number of soldiers never changes.
  void AdjustValue(std::int32_t amount) override {
    if (amount != 0 && Armor > 0) --Armor;
  }

  static void Fields(eng::FieldTable<SoldierBallData>& t) {
    t.Base<StatModifierData>();
    ENG_FIELD_LIST(t, ChangeType, Level);
  }
};
