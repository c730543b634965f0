#pragma once
// The main-menu offer that unlocks a hero by watching ads. What other screens and the data
// service read of it: whether the offer was shown, and forgetting that once a hero is bought.
#include <cstdint>
#include <string>

#include "engine/storage/PlayerPrefs.h"

class CheckShowUnlockHeroWithAds {
 public:
  // The campaign level from which the offer may show.
  static inline std::int32_t LevelSwitchCamp = 10;
  // The hero the offer unlocks.
  static inline std::int32_t _targetHeroId = 2;

  static std::string ShownKey() { return "ShownUnlockHeroWithAds_" + std::to_string(_targetHeroId); }
  static bool HasShown() { return eng::PlayerPrefs::GetInt(ShownKey(), 0) == 1; }
  static void ClearShown() { eng::PlayerPrefs::DeleteKey(ShownKey()); }
};
