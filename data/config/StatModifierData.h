#pragma once
// The record a stat-changing road item carries and hands to the run: which stat, by how much
// (negative values lower it), and how many hits of armour must be stripped before the value
// can change. Each kind of item has its own kind of record.
#include <cstdint>

#include "engine/reflect/FieldTable.h"
#include "data/config/StatType.h"

struct StatModifierData {
  StatType Type = StatType::None;
  std::int32_t Value = 0;
  std::int32_t Armor = 0;

  virtual ~StatModifierData() = default;

  // While armour remains every damaging hit strips one point, whatever its damage; after
  // that the amount adds to the value.
  virtual void AdjustValue(std::int32_t amount) {
    if (Armor >= 1) {
      if (amount != 0) --Armor;
      return;
    }
    Value += amount;
  }
  virtual void ResetValue() {}

  static void Fields(eng::FieldTable<StatModifierData>& t) { ENG_FIELD_LIST(t, Type, Value, Armor); }
};
