#pragma once
// Drives the two challenge modes. So far only the current mode, which the configuration's
// campaign-loop scaling reads; loading, starting and ending the challenges come with the
// level flow.
#include "gameplay/level/ChallengeMode.h"

class ChallengeGameplayManager {
 public:
  // None while the campaign is played; set when a challenge loads.
  static inline ChallengeMode CurrentChallengeMode = ChallengeMode::None;
};
