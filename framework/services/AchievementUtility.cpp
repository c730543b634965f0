/*
 * Forwards achievement calls to the platform object held by AuthUtility; unlocking and revealing
 * are the same progress report, sent with 100 and with 0 percent.
 */
#include "framework/services/AchievementUtility.h"

#include "framework/services/AuthUtility.h"
#include "framework/services/Completion.h"

void AchievementUtility::ShowAchievementsUI() { AuthUtility::Platform().ShowAchievementsUI(); }

void AchievementUtility::UnlockAchievement(const std::string& id, std::function<void(bool)> onComplete) {
  AuthUtility::Platform().ReportProgress(id, 100.0, AdaptCompletion(std::move(onComplete)));
}

void AchievementUtility::RevealAchievement(const std::string& id, std::function<void(bool)> onComplete) {
  AuthUtility::Platform().ReportProgress(id, 0.0, AdaptCompletion(std::move(onComplete)));
}

void AchievementUtility::IncrementAchievement(const std::string& id, int steps, std::function<void(bool)> onComplete) {
  auto& p = AuthUtility::Platform();
  if (!p.IsActiveSocialProvider()) {
    // Tested first because calling an empty std::function throws, and on this path the callback is
    // called directly instead of going through AdaptCompletion.
    if (onComplete) onComplete(false);
    return;
  }
  p.IncrementAchievement(id, steps, AdaptCompletion(std::move(onComplete)));
}
