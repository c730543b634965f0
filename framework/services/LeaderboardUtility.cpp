/*
 * Opens the leaderboard screens and posts scores through AuthUtility's platform. The score
 * callback may be empty, and ReportScore takes the score before the id, the reverse of PostScore.
 */
#include "framework/services/LeaderboardUtility.h"

#include "framework/services/AuthUtility.h"
#include "framework/services/Completion.h"

void LeaderboardUtility::ShowLeaderboardUI(const std::string& leaderboardId) {
  if (leaderboardId.empty()) {
    AuthUtility::Platform().ShowAllLeaderboardsUI();
  } else {
    AuthUtility::Platform().ShowLeaderboardUI(leaderboardId);
  }
}

void LeaderboardUtility::PostScore(const std::string& leaderboardId, std::int64_t score, std::function<void(bool)> onComplete) {
  AuthUtility::Platform().ReportScore(score, leaderboardId, AdaptCompletion(std::move(onComplete)));
}
