#pragma once
// Achievements through the social interface (progress in percent) and the platform's
// incremental achievements.
#include <functional>
#include <string>

class AchievementUtility {
 public:
  static void ShowAchievementsUI();
  static void UnlockAchievement(const std::string& achievementId, std::function<void(bool)> onComplete);
  static void RevealAchievement(const std::string& achievementId, std::function<void(bool)> onComplete);
  // With another provider (or none) active, onComplete(false) at once and nothing is sent.
  static void IncrementAchievement(const std::string& achievementId, int steps, std::function<void(bool)> onComplete);
};
