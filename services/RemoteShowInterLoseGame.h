#pragma once
// Whether leaving the lose panel shows an interstitial: pairs level:streak in a built-in rule
// text (empty in this game, so never).
#include <cstdint>
#include <string>

class RemoteShowInterLoseGame {
 public:
  static inline std::string RuleText;
  static bool CheckShowAds(std::int32_t loseStreak);
};
