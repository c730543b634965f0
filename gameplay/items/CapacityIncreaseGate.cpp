/*
 * Reserves slots for soldiers on their way and records those that arrive, both as units to hand
 * back to the pool and as card requests grouped by level. A soldier's slot comes from ReserveSlot
 * and its arrival goes to AddCharacter; Clear takes back units, markers and reservations on
 * initialization, disable and despawn.
 */
#include "gameplay/items/CapacityIncreaseGate.h"

#include <algorithm>

#include "engine/reflect/FieldCodecs.h"
#include "framework/core/PoolExtensions.h"
#include "gameplay/effects/VisualEffect.h"
#include "gameplay/items/ItemSoldiers.h"
#include "gameplay/wheel/CharacterUnit.h"

void CapacityIncreaseGate::Fields(eng::FieldTable<CapacityIncreaseGate>& t) {
  t.Base<StatModifierItem<CapacityIncreaseGateData>>();
  ENG_FIELD_LIST(t, slots, slotEffect);
}

void CapacityIncreaseGate::OnValidate() {
  StatModifierItem::OnValidate();
  Data.Type = StatType::Character;
}

void CapacityIncreaseGate::Initialize() {
  Clear();
  StatModifierItem::Initialize();  // its reset empties the card requests
}

void CapacityIncreaseGate::DespawnInterval() {
  if (IsDespawning()) return;
  Clear();
  StatModifierItem::DespawnInterval();
}

eng::Transform* CapacityIncreaseGate::ReserveSlot(VisualEffect*& spawnedVfx) {
  spawnedVfx = nullptr;
  if (slots.empty()) return nullptr;
  // With four slots, the sixth reservation gets index 3, the last slot. The counter keeps growing,
  // so it counts reservations, not occupied slots.
  const int index = std::min(reservedSlots, static_cast<std::int32_t>(slots.size()) - 1);
  ++reservedSlots;
  eng::Transform* slot = slots[index].Get();
  if (slot == nullptr) return nullptr;
  if (const VisualEffect* effect = slotEffect.Get()) {
    spawnedVfx = Pools::PoolExtensions::Spawn(effect, std::nullopt, std::nullopt, slot);
    if (spawnedVfx != nullptr) {
      spawnedVfx->gameObject()->SetActive(true);
      // Remembered so that Clear can despawn the marker.
      slotEffects.emplace_back(spawnedVfx);
    }
  }
  return slot;
}

void CapacityIncreaseGate::AddCharacter(CharacterUnit* unit) {
  if (unit == nullptr) return;
  // A unit without character info is counted under level 0.
  const std::int32_t level = unit->CharacterInfo ? unit->CharacterInfo->Level : 0;
  unitsByLevel[level].emplace_back(unit);
  // One request per level: two soldiers of level 3 and one of level 5 end as amounts of 2 and 1.
  for (CardSpawnRequestData& request : Data.RequestDataList) {
    if (request.Level != level) continue;
    ++request.Amount;
    return;
  }
  Data.RequestDataList.emplace_back(level, 1, CardType::Character);
}

void CapacityIncreaseGate::Clear() {
  reservedSlots = 0;
  for (auto& [level, units] : unitsByLevel)
    for (const auto& ref : units)
      if (ref.SameLife()) ItemSoldiers::ReturnToPool(ref.Get());  // not one the pool handed out again
  unitsByLevel.clear();
  for (const auto& ref : slotEffects)
    if (VisualEffect* effect = ref.Get()) Pools::PoolExtensions::Despawn(effect);
  slotEffects.clear();
}
