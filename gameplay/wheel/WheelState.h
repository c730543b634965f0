#pragma once
// What the wheel is doing: standing, rolling, waiting for dropped cards to land, being
// thrown back by an obstacle, or rolling through the new-era gate.
#include <cstdint>

#include "engine/core/EnumTable.h"

enum class WheelState : std::uint8_t { Idle = 0, Active = 1, SpawningCard = 2, KnockBack = 3, EnteringNewEra = 4 };
ENG_ENUM_TABLE(WheelState, Idle, Active, SpawningCard, KnockBack, EnteringNewEra)
