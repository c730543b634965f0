#pragma once
// Pet-shop purchase categories (stored as their int values).
#include <cstdint>

#include "engine/core/EnumTable.h"

ENG_ENUM(PetShopCategory, std::int32_t, None = 0, DailyFeed20 = 10, DailyEgg4 = 11, WeeklyFeed150 = 20,
         WeeklyEgg15 = 21, MonthlyFeed500 = 30, MonthlyEgg35 = 31, FreeDailyPetFeed = 40, FreeDailyEgg = 41)
