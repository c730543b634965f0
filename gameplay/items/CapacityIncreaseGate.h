#pragma once
// A capacity gate: the conveyor brings it soldiers from a capacity factory; each jumps off the
// belt into a slot the gate reserved for it and is counted by level. When the wheel passes
// through, the gate gives it those soldiers as cards and is destroyed. Units pass through a
// capacity gate unharmed.
#include <cstdint>
#include <map>
#include <vector>

#include "engine/core/Ref.h"
#include "gameplay/items/CapacityIncreaseGateData.h"
#include "gameplay/items/StatModifierItem.h"

class CharacterUnit;
class VisualEffect;

class CapacityIncreaseGate : public StatModifierItem<CapacityIncreaseGateData> {
 public:
  std::vector<eng::Ref<eng::Transform>> slots;  // where arriving soldiers stand
  eng::Ref<VisualEffect> slotEffect;            // the marker shown on a reserved slot

  static void Fields(eng::FieldTable<CapacityIncreaseGate>& t);

  void OnValidate() override;
  void OnDisable() override { Clear(); }

  void Initialize() override;
  void HandleNonWheelCollision(IAttacker*) override {}
  void DespawnInterval() override;

  // The next free slot (the last once all are taken) with its marker effect spawned on it.
  eng::Transform* ReserveSlot(VisualEffect*& spawnedVfx);
  // Counts a soldier that arrived, by its level.
  void AddCharacter(CharacterUnit* unit);

  std::int32_t ReservedSlots() const { return reservedSlots; }
  std::size_t SlotEffectCount() const { return slotEffects.size(); }

 private:
  void Clear();

  std::map<std::int32_t, std::vector<eng::Ref<CharacterUnit>>> unitsByLevel;
  std::int32_t reservedSlots = 0;
  std::vector<eng::Ref<VisualEffect>> slotEffects;
};
