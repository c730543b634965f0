#pragma once
// The ad-mediation manager. So far only its shared pacing state: the level from which the
// interstitial level interval counts, set by the player-data validation at load.
#include <cstdint>

class MediationAdManager {
 public:
  static inline std::int32_t LastLevelShowInterstitial = 0;
};
