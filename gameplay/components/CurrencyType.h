#pragma once
// The currencies that drop on the road; the numbers are those of the matching reward types.
#include <cstdint>

#include "engine/core/EnumTable.h"

ENG_ENUM(CurrencyType, std::int32_t, Cash = 1, Gem = 3, Trophy = 11, BPKey = 13, ChallengeToken = 16)
