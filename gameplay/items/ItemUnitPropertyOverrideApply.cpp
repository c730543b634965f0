// ItemUnitPropertyOverride, applying: each kind writes its values onto the gameplay components
// it targets. The records, their reading and writing stay with the configuration
// (data/config/ItemUnitPropertyOverride.cpp), which knows nothing of the components.
#include "data/config/ItemUnitPropertyOverride.h"

#include "engine/reflect/FieldCodecs.h"
#include "gameplay/components/DropBPKeyEffect.h"
#include "gameplay/components/DropChallengeTokenEffect.h"
#include "gameplay/components/DropCurrencyEffect.h"
#include "gameplay/components/DropDiamondComponent.h"
#include "gameplay/components/DropTrophyEffect.h"
#include "gameplay/components/GamePlayTutElement.h"
#include "gameplay/components/HealthComponent.h"
#include "gameplay/items/CapacityIncreaseFactory.h"
#include "gameplay/items/CapacityIncreasePillar.h"
#include "gameplay/items/CashTowerController.h"
#include "gameplay/items/CurrencyDropItem.h"
#include "gameplay/items/DiamondSpike.h"
#include "gameplay/items/SoldierBall.h"
#include "gameplay/items/SpinningTrap.h"
#include "gameplay/items/StatModifierBoard.h"
#include "gameplay/items/StatModifierGate.h"

namespace {
// The item as the class a kind targets (or one derived from it); null otherwise.
template <typename T>
T* ItemAs(ItemUnit* item) {
  // A null item gives null as well, so callers need only the one test.
  return dynamic_cast<T*>(item);
}

// Hands every listed component of class C to `write`, in list order (only the first with
// `firstOnly`); unset and destroyed entries are skipped.
template <typename C, typename F>
void ForEachComponent(ItemUnit* item, bool firstOnly, F&& write) {
  // Works on the item's `_components` list, not on its capability pack, so it can be used before
  // InitComponent has run. With `firstOnly`, the first match counts and not the first entry: in a
  // list of a health component and two drops, a search for drops writes the first drop and leaves
  // the second. Classes derived from C match too.
  if (!item) return;
  for (const auto& ref : item->Components()) {
    C* c = dynamic_cast<C*>(ref.Get());
    if (!c) continue;
    write(*c);
    if (firstOnly) return;
  }
}

// Stores the range only. ItemUnit::Initialize passes it to the oscillator and registers the
// movement, so offsets written after that call do not start an item that is standing still.
void SetOffsets(ItemUnit& item, float left, float right) {
  item.LeftOffset = left;
  item.RightOffset = right;
}

// Keys, trophies and tokens: exactly one drop object with the override's value range.
template <typename Effect, typename Override>
void ApplySingleDrop(ItemUnit* item, const Override& o) {
  // Every matching effect on the item is written, not just the first. Minimum and maximum are both
  // set to 1, which replaces any counts from the template; the override itself has no say in the
  // number.
  ForEachComponent<Effect>(item, false, [&](Effect& e) {
    e.CurrencyValue = o.CurrencyValue;
    e.minCurrencyItems = 1;
    e.maxCurrencyItems = 1;
    e.CanDrop = o.CanDrop;
  });
}
}  // namespace

// Writes Armor and both offsets together, so an offset left at 0 in the record replaces the
// template's value and does not keep it. An item of another class is left untouched, without a
// message, as in the other overrides here.
void CapacityFactoryOverride::ApplyOverrides(ItemUnit* item) const {
  if (auto* factory = ItemAs<CapacityIncreaseFactory>(item)) {
    factory->Data.Armor = Armor;
    SetOffsets(*factory, LeftOffset, RightOffset);
  }
}

void CapacityPillarOverride::ApplyOverrides(ItemUnit* item) const {
  // A pillar gets armour only; its offsets stay as the template has them.
  if (auto* pillar = ItemAs<CapacityIncreasePillar>(item)) pillar->Data.Armor = Armor;
}

void CashTowerColorOverride::ApplyOverrides(ItemUnit* item) const {
  if (auto* tower = ItemAs<CashTowerController>(item)) tower->Color = Color;
}

void CurrencyDropItemOverride::ApplyOverrides(ItemUnit* item) const {
  if (auto* piece = ItemAs<CurrencyDropItem>(item)) piece->Amount = Amount;
}

void DiamondSpikeOverride::ApplyOverrides(ItemUnit* item) const {
  if (auto* spike = ItemAs<DiamondSpike>(item)) {
    // The armour and gem gain go into the spike's Data, while the offsets belong to the ItemUnit
    // base.
    spike->Data.Armor = Armor;
    SetOffsets(*spike, LeftOffset, RightOffset);
    spike->Data.GemGainPerPierce = GemGainPerPierce;
  }
}

void DropBPKeyEffectOverride::ApplyOverrides(ItemUnit* item) const { ApplySingleDrop<DropBPKeyEffect>(item, *this); }

void DropChallengeTokenEffectOverride::ApplyOverrides(ItemUnit* item) const {
  ApplySingleDrop<DropChallengeTokenEffect>(item, *this);
}

void DropTrophyEffectOverride::ApplyOverrides(ItemUnit* item) const { ApplySingleDrop<DropTrophyEffect>(item, *this); }

void DropCurrencyEffectOverride::ApplyOverrides(ItemUnit* item) const {
  // Only the first matching effect changes, so a second DropCurrencyEffect on the item keeps its
  // template value. The order of the component list decides which one that is.
  ForEachComponent<DropCurrencyEffect>(item, true, [&](DropCurrencyEffect& e) { e.CurrencyValue = CurrencyValue; });
}

void DropDiamondComponentOverride::ApplyOverrides(ItemUnit* item) const {
  // Value and ID go to the same component, the first match, so the pair stays together.
  ForEachComponent<DropDiamondComponent>(item, true, [&](DropDiamondComponent& e) {
    e.CurrencyValue = CurrencyValue;
    e.ID = ID;
  });
}

void FireGateOverride::ApplyOverrides(ItemUnit* item) const {
  // The record says fire gate but the target is StatModifierGate, so any item of that class or one
  // derived from it accepts these values.
  if (auto* gate = ItemAs<StatModifierGate>(item)) {
    gate->Data.Value = Value;
    gate->Data.Armor = Armor;
    SetOffsets(*gate, LeftOffset, RightOffset);
  }
}

void GamePlayTutElementOverride::ApplyOverrides(ItemUnit* item) const {
  ForEachComponent<GamePlayTutElement>(item, true, [&](GamePlayTutElement& e) { e.IsShowTut = IsShowTut; });
}

void HealthComponentOverride::ApplyOverrides(ItemUnit* item) const {
  // Unlike the currency drops, this reaches every health component on the item, and it goes
  // through SetMaxHP instead of assigning a field.
  ForEachComponent<HealthComponent>(item, false, [&](HealthComponent& h) { h.SetMaxHP(maxHp); });
}

void SoldierBallOverride::ApplyOverrides(ItemUnit* item) const {
  // ChangeType, Value and Level are written as a set, so a record that means to alter one of them
  // must carry the other two as well.
  if (auto* ball = ItemAs<SoldierBall>(item)) {
    ball->Data.ChangeType = ChangeType;
    ball->Data.Value = Value;
    ball->Data.Level = Level;
    SetOffsets(*ball, LeftOffset, RightOffset);
  }
}

void SpeedBoardOverride::ApplyOverrides(ItemUnit* item) const {
  // The target class is StatModifierBoard, and only its Value is replaced.
  if (auto* board = ItemAs<StatModifierBoard>(item)) board->Data.Value = Value;
}

void SpinningTrapOverride::ApplyOverrides(ItemUnit* item) const {
  // The trap has no data of its own to override; the record changes nothing but its side-to-side
  // range.
  if (auto* trap = ItemAs<SpinningTrap>(item)) SetOffsets(*trap, LeftOffset, RightOffset);
}

// ---------------------------------------------------------------- field tables

void CapacityFactoryOverride::Fields(eng::FieldTable<CapacityFactoryOverride>& t) {
  // Names the record's members for the field table. A member added for ApplyOverrides has to be
  // listed here too, or the table will not know it.
  ENG_FIELD_LIST(t, overrideValue, Armor, LeftOffset, RightOffset);
}

void CapacityPillarOverride::Fields(eng::FieldTable<CapacityPillarOverride>& t) {
  ENG_FIELD_LIST(t, overrideValue, Armor);
}

void CashTowerColorOverride::Fields(eng::FieldTable<CashTowerColorOverride>& t) {
  // The flag's name differs between records (overrideValue, overrideColor, overrideAmount), so a
  // table copied for a new kind needs its flag checked.
  ENG_FIELD_LIST(t, overrideColor, Color);
}

void CurrencyDropItemOverride::Fields(eng::FieldTable<CurrencyDropItemOverride>& t) {
  ENG_FIELD_LIST(t, overrideAmount, Amount);
}

void DiamondSpikeOverride::Fields(eng::FieldTable<DiamondSpikeOverride>& t) {
  ENG_FIELD_LIST(t, overrideValue, Armor, LeftOffset, RightOffset, GemGainPerPierce);
}

void DropBPKeyEffectOverride::Fields(eng::FieldTable<DropBPKeyEffectOverride>& t) {
  // The three single-drop records list no separate override flag. CanDrop is a value like the
  // other and is copied to the effect. The item counts are absent because ApplySingleDrop fixes
  // them.
  ENG_FIELD_LIST(t, CurrencyValue, CanDrop);
}

void DropChallengeTokenEffectOverride::Fields(eng::FieldTable<DropChallengeTokenEffectOverride>& t) {
  ENG_FIELD_LIST(t, CurrencyValue, CanDrop);
}

void DropTrophyEffectOverride::Fields(eng::FieldTable<DropTrophyEffectOverride>& t) {
  ENG_FIELD_LIST(t, CurrencyValue, CanDrop);
}

void DropCurrencyEffectOverride::Fields(eng::FieldTable<DropCurrencyEffectOverride>& t) {
  ENG_FIELD_LIST(t, overrideCurrencyValue, CurrencyValue);
}

void DropDiamondComponentOverride::Fields(eng::FieldTable<DropDiamondComponentOverride>& t) {
  // ID is listed after the value it travels with; both are applied to one component.
  ENG_FIELD_LIST(t, overrideCurrencyValue, CurrencyValue, ID);
}

void FireGateOverride::Fields(eng::FieldTable<FireGateOverride>& t) {
  ENG_FIELD_LIST(t, overrideValue, Value, Armor, LeftOffset, RightOffset);
}

void GamePlayTutElementOverride::Fields(eng::FieldTable<GamePlayTutElementOverride>& t) {
  ENG_FIELD_LIST(t, overrideIsShowTut, IsShowTut);
}

void HealthComponentOverride::Fields(eng::FieldTable<HealthComponentOverride>& t) {
  ENG_FIELD_LIST(t, overrideMaxHp, maxHp);
}

void SoldierBallOverride::Fields(eng::FieldTable<SoldierBallOverride>& t) {
  ENG_FIELD_LIST(t, overrideValue, ChangeType, Value, Level, LeftOffset, RightOffset);
}

void SpeedBoardOverride::Fields(eng::FieldTable<SpeedBoardOverride>& t) {
  ENG_FIELD_LIST(t, overrideValue, Value);
}

void SpinningTrapOverride::Fields(eng::FieldTable<SpinningTrapOverride>& t) {
  // These two offsets are all that the trap's ApplyOverrides writes.
  ENG_FIELD_LIST(t, overrideValue, LeftOffset, RightOffset);
}
