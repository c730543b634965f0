#pragma once
// What an animation component plays.
#include <cstdint>

#include "engine/core/EnumTable.h"

ENG_ENUM(AnimationType, std::uint8_t, None = 0, Idle = 1, Move = 2, Rotate = 3, Attack = 4, Jump = 5, Death = 6,
         ConveyorJump = 7, Break = 8)
