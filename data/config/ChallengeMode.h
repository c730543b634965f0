#pragma once
// The challenge being played beside the campaign.
#include <cstdint>

#include "engine/core/EnumTable.h"

ENG_ENUM(ChallengeMode, std::int32_t, None = 0, WaveDefense = 1, TowerAttack = 2)

// The challenge a run is being played in, None during the campaign. The challenge gameplay
// manager sets it as a run starts and clears it as the run ends; configuration lookups read it.
struct ChallengeRun {
  static inline ChallengeMode Current = ChallengeMode::None;
};
