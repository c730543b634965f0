#pragma once
// The current challenge.
#include <cstdint>

enum class ChallengeMode : std::int32_t { None = 0, WaveDefense = 1, TowerAttack = 2 };
