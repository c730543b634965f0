#pragma once
// The category of every gameplay entity; a category mask holds 1 << (value mod 32).
#include <cstdint>
#include <span>

#include "engine/core/EnumTable.h"

ENG_ENUM(EntityType, std::int16_t, None = 0, Wheel = 1, Character = 2, Hero = 3, Enemy = 4, EnemyWeapon = 5,
         ResourceTower = 6, Currency = 7, CapacityFactory = 8, CapacityGate = 9, PowerGate = 10, SpeedBoard = 12,
         Obstacle = 14, FinishTrigger = 16, FinishTower = 18, GateNewEra = 20, FireSoldier = 22, DeadlyObstacle = 24,
         Boss = 26, Pet = 28, All = 255)

// The shift count is the value's low five bits, so All (255) lands on bit 31. Every place that
// turns a category into a bit goes through here.
inline constexpr std::uint32_t EntityTypeBit(EntityType t) {
  return 1u << (static_cast<std::uint32_t>(static_cast<std::uint16_t>(t)) & 31u);
}

// The mask of a list of categories that may be hit: only values 1..31 name a bit, so None and
// All (and anything beyond) add nothing.
inline constexpr std::uint32_t EntityTypeMask(std::span<const EntityType> types) {
  std::uint32_t mask = 0;
  for (EntityType t : types) {
    const int v = static_cast<int>(t);
    if (v >= 1 && v <= 31) mask |= 1u << static_cast<std::uint32_t>(v);
  }
  return mask;
}

// A hit is possible where the attacker's target mask meets the target's category bit.
inline constexpr bool CanHit(std::uint32_t attackerMask, std::uint32_t targetBits) {
  return (attackerMask & targetBits) != 0;
}
