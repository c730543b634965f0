/*
 * Sends achievement progress only while the local user is signed in. The platform lookup sits
 * inside the try as well, so a failure there is swallowed like one from the achievement call.
 */
#include "framework/services/GameServicesSystem.h"

#include "framework/services/AchievementUtility.h"
#include "framework/services/AuthUtility.h"

const std::function<void(bool)>& GameServicesSystem::SharedCompletion() {
  // Built on first use and shared by both methods; the reported result is ignored.
  static const std::function<void(bool)> done = [](bool) {};
  return done;
}

void GameServicesSystem::Unlock(const std::string& achievement) {
  try {
    if (!AuthUtility::Platform().LocalUserAuthenticated()) return;
    AchievementUtility::UnlockAchievement(achievement, SharedCompletion());
  } catch (...) {
    // An achievement must never break the gameplay that earned it.
  }
}

void GameServicesSystem::Increment(const std::string& achievement, int steps) {
  try {
    if (!AuthUtility::Platform().LocalUserAuthenticated()) return;
    AchievementUtility::IncrementAchievement(achievement, steps, SharedCompletion());
  } catch (...) {
  }
}
