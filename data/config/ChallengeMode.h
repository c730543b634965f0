#pragma once
// The challenge being played beside the campaign.
#include <cstdint>

#include "engine/core/EnumTable.h"

ENG_ENUM(ChallengeMode, std::int32_t, None = 0, WaveDefense = 1, TowerAttack = 2)
