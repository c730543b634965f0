#pragma once
// How the icons of a flight start: spread around the source, or all from the source itself.
#include <cstdint>

#include "engine/core/EnumTable.h"

ENG_ENUM(FlyMode, std::int32_t, Spread = 0, Flyup = 1)
