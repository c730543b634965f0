#pragma once
// Leaderboards: the screens and posting a score through the social interface.
#include <cstdint>
#include <functional>
#include <string>

class LeaderboardUtility {
 public:
  // An empty id shows every leaderboard.
  static void ShowLeaderboardUI(const std::string& leaderboardId);
  static void PostScore(const std::string& leaderboardId, std::int64_t score, std::function<void(bool)> onComplete);
};
