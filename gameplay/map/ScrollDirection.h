#pragma once
// The way a scrolled texture moves: the four sides and the four diagonals.
#include <cstdint>

#include "engine/core/EnumTable.h"

ENG_ENUM(ScrollDirection, std::int32_t, Up = 0, Down = 1, Left = 2, Right = 3, UpRight = 4, UpLeft = 5, DownRight = 6,
         DownLeft = 7)
