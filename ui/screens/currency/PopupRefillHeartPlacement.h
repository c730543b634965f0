#pragma once
// Where the refill-heart popup was opened from.
#include <cstdint>

#include "engine/core/EnumTable.h"

ENG_ENUM(PopupRefillHeartPlacement, std::int32_t, TOPBAR_MENU = 0, MENU_PLAY = 1, TOPBAR_INGAME = 2,
         END_GAME_REPLAY = 3, SETTING_REPLAY = 4)
