#pragma once
// The run stat that a stat-modifier record changes.
#include <cstdint>

#include "engine/core/EnumTable.h"

ENG_ENUM(StatType, std::int16_t, None = 0, FireRate = 1, FireRange = 2, Character = 3, MoveSpeed = 4,
         EvolutionPoint = 5)
