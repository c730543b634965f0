#pragma once
// The tabs of the main menu's navigation bar.
#include <cstdint>

#include "engine/core/EnumTable.h"

enum class BottomBarTabType : std::int32_t { Home = 1, Shop = 2, Hero = 3, BattlePass = 4, Challenge = 5 };
ENG_ENUM_TABLE(BottomBarTabType, Home, Shop, Hero, BattlePass, Challenge)
