#pragma once
// The record a stat-changing road item carries and hands to the run: which stat, by how much
// (negative values lower it), and how many hits of armour must be stripped before the value
// can change. Each kind of item has its own kind of record.
#include <cstdint>

#include "engine/reflect/FieldTable.h"
#include "gameplay/items/StatType.h"

struct StatModifierData {
  StatType Type = StatType::None;
  std::int32_t Value = 0;
  std::int32_t Armor = 0;

  virtual ~StatModifierData() = default;

  static void Fields(eng::FieldTable<StatModifierData>& t) { ENG_FIELD_LIST(t, Type, Value, Armor); }
};
