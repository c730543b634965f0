#pragma once
// The stats a crowd unit or hero runs with: its card id and level, the damage it carries
// (pet bonuses included) and the weapon and shield models it mounts.
#include <cstdint>

#include "data/config/ConfigField.h"

struct CharacterInfo {
  std::int32_t Id = 0;
  std::int32_t Level = 0;
  std::int32_t Damage = 0;
  AssetAddress Weapon;
  AssetAddress Shield;
};
