#pragma once
// The category of every gameplay entity; a category mask holds 1 << (value mod 32).
#include <cstdint>

#include "engine/core/EnumTable.h"

ENG_ENUM(EntityType, std::int16_t, None = 0, Wheel = 1, Character = 2, Hero = 3, Enemy = 4, EnemyWeapon = 5,
         ResourceTower = 6, Currency = 7, CapacityFactory = 8, CapacityGate = 9, PowerGate = 10, SpeedBoard = 12,
         Obstacle = 14, FinishTrigger = 16, FinishTower = 18, GateNewEra = 20, FireSoldier = 22, DeadlyObstacle = 24,
         Boss = 26, Pet = 28, All = 255)

inline std::uint32_t EntityTypeBit(EntityType t) {
  return 1u << (static_cast<std::uint32_t>(static_cast<std::uint16_t>(t)) & 31u);
}
