#pragma once
// The kinds of challenge ticket (stored as their int values).
#include <cstdint>

#include "engine/core/EnumTable.h"

ENG_ENUM(TicketType, std::int32_t, GoldKey = 0, GreenKey = 1)
