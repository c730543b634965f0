#pragma once
// A road item that carries one stat-modifier record `Data` of its own kind, filled on the
// template; placement overrides set its value, armour and the fields of its kind.
//
// Unit hits first damage the item, then adjust the record (strip armour, then add to the
// value); the wheel hands the record to the run of the current mode and destroys the item.
#include <cstdint>
#include <type_traits>

#include "gameplay/components/IAttacker.h"
#include "gameplay/items/ItemUnit.h"
#include "data/config/StatModifierData.h"

namespace stat_modifier {
// Hands a record to the run by the current gameplay mode: the campaign's level driver, the
// wave-defence challenge, or nobody (tower attack, no run).
void HandToRun(StatModifierData& data);
}  // namespace stat_modifier

template <typename T>
class StatModifierItem : public ItemUnit {
  static_assert(std::is_base_of_v<StatModifierData, T>, "the record is a kind of StatModifierData");

 public:
  T Data;

  static void Fields(eng::FieldTable<StatModifierItem>& t) {
    t.template Base<ItemUnit>();
    ENG_FIELD_LIST(t, Data);
  }

  void Initialize() override {
    ItemUnit::Initialize();
    ResetStatModifierValue();
    AdjustStatModifierValue(0);
  }

  void HandleWheelCollision() override {
    stat_modifier::HandToRun(Data);
    ItemUnit::HandleWheelCollision();
  }

  void HandleNonWheelCollision(IAttacker* source) override {
    ItemUnit::HandleNonWheelCollision(source);
    AdjustStatModifierValue(source != nullptr ? source->Damage() : 0);
  }

  virtual void AdjustStatModifierValue(std::int32_t value) { Data.AdjustValue(value); }
  virtual void ResetStatModifierValue() { Data.ResetValue(); }
};
