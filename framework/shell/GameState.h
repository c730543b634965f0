#pragma once
// The game's coarse state: booting, the main menu, or in a run.
#include <cstdint>

#include "engine/core/EnumTable.h"

enum class GameState : std::int32_t { None = 0, MainMenu = 1, InGame = 2 };
ENG_ENUM_TABLE(GameState, None, MainMenu, InGame)
