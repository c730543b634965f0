#pragma once
// The player's pets as numbers: damage bonus and passive effects of the owned and equipped
// pets. Every answer is computed afresh from the live save record and the pet table, so
// combat always reads the current equipment; the maps are new and keep insertion order.
#include <cstdint>
#include <memory>

#include "data/config/PetConfigSO.h"
#include "engine/core/OrderedMap.h"

class PetUtils {
 public:
  using EffectMap = eng::OrderedMap<PassiveEffectType, std::int32_t>;
  using PetEffectMap = eng::OrderedMap<std::int32_t, EquippedEffectData>;

  // The holder's pet table, or null when there is no holder.
  static std::shared_ptr<PetConfigSO> PetConfig();

  // Sum of the damage percent of the equipped pets at their levels.
  static std::int32_t GetPetTotalDamage();
  // Owned effects of every owned pet: per pet the highest unlocked value of a type, summed over pets.
  static EffectMap GetTotalOwnedEffects();
  // Equipped effects of the equipped pets, per type (a pet in two slots counts twice).
  static EffectMap GetTotalEquippedEffects();
  // The equipped effect of each equipped pet at its owned level (row found by its stored level).
  static PetEffectMap GetEquippedPetsEffectMap();
  static const PetData* GetPetData(std::int32_t petId);
  // The pet's row at its owned level when that row has an equipped effect; else null.
  static const PetUpgradeData* GetPetCurrentLevelData(std::int32_t petId);
};
