#pragma once
// The sections of the shop a caller can open it on.
#include <cstdint>

#include "engine/core/EnumTable.h"

ENG_ENUM(UIShopTab, std::int32_t, Default = 0, RemoveAds = 1, Bundles = 2, Gems = 3, Energy = 4, SpecialOffers = 5,
         Sales = 6)
