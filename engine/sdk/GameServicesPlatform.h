#pragma once
// The game-services platform stand-in: sign-in, achievements, events, leaderboards and saved
// games, plus the generic social interface (achievements by progress, scores, the local
// user) whose active provider it becomes on Activate().
//
// Reached as World::Current().Service<eng::GameServicesPlatform>(). Script name
// "game_services" (sdk/game_services.json; see StandIn.h). Every completion arrives on the
// main thread in a later frame. Scripted answers map to statuses per operation:
//   succeed -> the operation's success status; cancel -> Canceled (sign-in) or the operation's
//   own "closed"/failure status; fail -> the script's "code" when given, else InternalError.
// Operation names: Activate, Authenticate, ManuallyAuthenticate, RequestServerSideAccess,
// RequestRecallAccess, ReportProgress, IncrementAchievement, ShowAchievementsUI,
// ReportScore, ShowLeaderboardUI, IncrementEvent, FetchEvent, FetchAllEvents,
// ShowSelectSavedGameUI, OpenWithAutomaticConflictResolution, CommitUpdate,
// ReadBinaryData, Delete.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/sdk/StandIn.h"

namespace eng {

enum class SignInStatus { Success = 0, InternalError = 1, Canceled = 2 };
enum class SavedGameRequestStatus {
  Success = 1, TimeoutError = -1, InternalError = -2, AuthenticationError = -3, BadInputError = -4
};
enum class SelectUIStatus {
  SavedGameSelected = 1, UserClosedUI = 2, InternalError = -1, TimeoutError = -2, AuthenticationError = -3,
  BadInputError = -4, UiBusy = -5
};
enum class ResponseStatus {
  Success = 1, SuccessWithStale = 2, LicenseCheckFailed = -1, InternalError = -2, NotAuthorized = -3,
  VersionUpdateRequired = -4, Timeout = -5, ResolutionRequired = -6
};
enum class DataSource { ReadCacheOrNetwork = 1, ReadNetworkOnly = 2 };
enum class ConflictResolutionStrategy { UseLongestPlaytime = 1, UseOriginal = 2, UseUnmerged = 3 };

struct GameEvent {
  std::string Id;
  std::string Name;
  std::string Description;
  std::uint64_t CurrentCount = 0;
};

// The description record of a saved game.
struct SavedGameMetadata {
  std::string Filename;
  std::string Description;
  bool IsOpen = false;
  double TotalTimePlayedSeconds = 0;
};

struct RecallAccess {
  std::string sessionId;
};

class GameServicesPlatform : public StandIn {
 public:
  explicit GameServicesPlatform(World& world);

  // ---- the platform
  void SetDebugLogEnabled(bool on);
  bool debugLogEnabled() const { return debugLog_; }
  // Makes this platform the active provider of the social interface.
  void Activate();
  bool IsActiveSocialProvider() const { return active_; }

  void Authenticate(std::function<void(SignInStatus)> onComplete);
  void ManuallyAuthenticate(std::function<void(SignInStatus)> onComplete);
  bool IsAuthenticated() const { return signedIn_; }
  void SignOut() { signedIn_ = false; }
  void RequestServerSideAccess(bool forceRefreshToken, std::function<void(std::string)> onComplete);
  void RequestRecallAccess(std::function<void(RecallAccess)> onComplete);

  void IncrementAchievement(const std::string& id, int steps, std::function<void(bool)> onComplete);
  void ShowLeaderboardUI(const std::string& leaderboardId);

  void IncrementEvent(const std::string& eventId, std::uint32_t steps);
  void FetchEvent(DataSource source, const std::string& eventId, std::function<void(ResponseStatus, std::optional<GameEvent>)> onComplete);
  void FetchAllEvents(DataSource source, std::function<void(ResponseStatus, std::vector<GameEvent>)> onComplete);

  void ShowSelectSavedGameUI(const std::string& title, std::uint32_t maxDisplayed, bool allowCreate, bool allowDelete,
                             std::function<void(SelectUIStatus, std::optional<SavedGameMetadata>)> onComplete);
  void OpenWithAutomaticConflictResolution(const std::string& filename, DataSource source, ConflictResolutionStrategy strategy,
                                           std::function<void(SavedGameRequestStatus, std::optional<SavedGameMetadata>)> onComplete);
  // Only the description changes with the update.
  void CommitUpdate(const SavedGameMetadata& metadata, const std::string& newDescription, std::vector<std::uint8_t> data,
                    std::function<void(SavedGameRequestStatus, std::optional<SavedGameMetadata>)> onComplete);
  void ReadBinaryData(const SavedGameMetadata& metadata,
                      std::function<void(SavedGameRequestStatus, std::optional<std::vector<std::uint8_t>>)> onComplete);
  void Delete(const SavedGameMetadata& metadata);

  // ---- the social interface (the active provider answers; with none active, every report
  // fails and the local user is signed out)
  bool LocalUserAuthenticated() const { return active_ && signedIn_; }
  void ReportProgress(const std::string& achievementId, double progress, std::function<void(bool)> onComplete);
  void ReportScore(std::int64_t score, const std::string& leaderboardId, std::function<void(bool)> onComplete);
  void ShowAchievementsUI();
  void ShowAllLeaderboardsUI();

  // ---- state, for tests and the developer panel
  double AchievementProgress(const std::string& id) const;
  int AchievementSteps(const std::string& id) const;
  std::uint64_t EventCount(const std::string& id) const;
  std::optional<std::int64_t> BestScore(const std::string& leaderboardId) const;
  // A save that exists on the "server" (tests seed conflicts and contents this way).
  void PutSavedGame(const std::string& filename, std::vector<std::uint8_t> data, std::string description = {});
  std::optional<std::vector<std::uint8_t>> SavedGameData(const std::string& filename) const;

 private:
  void SignIn(const char* op, std::function<void(SignInStatus)> onComplete);
  template <typename S>
  static S StatusOf(const Answer& a, S success, S canceled, S failure) {
    if (a.outcome == Outcome::Succeed) return success;
    if (a.outcome == Outcome::Cancel) return canceled;
    return a.code != 0 ? static_cast<S>(a.code) : failure;
  }

  struct Save {
    std::vector<std::uint8_t> data;
    std::string description;
    double played = 0;
  };

  bool debugLog_ = true;
  bool active_ = false;
  bool signedIn_ = false;
  int nextCode_ = 0;
  std::map<std::string, double> progress_;
  std::map<std::string, int> steps_;
  std::map<std::string, std::uint64_t> events_;
  std::map<std::string, std::int64_t> scores_;
  std::map<std::string, Save> saves_;
};

}  // namespace eng
