#pragma once
// The challenge driver. So far only the current challenge mode, read by analytics.
#include "gameplay/level/ChallengeMode.h"

class ChallengeGameplayManager {
 public:
  // None outside a challenge.
  static inline ChallengeMode CurrentChallengeMode = ChallengeMode::None;
};
