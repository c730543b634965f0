#pragma once
// What an effect component plays. Values step by two from Move on; the gaps name nothing.
#include <cstdint>

#include "engine/core/EnumTable.h"

ENG_ENUM(EffectType, std::uint8_t, None = 0, Idle = 1, Move = 2, Jump = 4, Fall = 6, Land = 8, Attack = 10, Die = 12,
         Hit = 14, Break = 16, Upgrade = 18)
