#pragma once
// The kind of the current run.
#include <cstdint>

#include "engine/core/EnumTable.h"

enum class GameplayMode : std::int32_t { None = 0, Main = 1, WaveDefense = 2, TowerAttack = 3 };
ENG_ENUM_TABLE(GameplayMode, None, Main, WaveDefense, TowerAttack)
