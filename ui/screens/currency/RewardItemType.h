#pragma once
// The context in which a reward cell shows a reward (only the gem icon depends on it).
#include <cstdint>

#include "engine/core/EnumTable.h"

ENG_ENUM(RewardItemType, std::int32_t, Other = 0, GemPack = 1, EnergyPack = 2, TicketPack = 3, PetPack = 4)
