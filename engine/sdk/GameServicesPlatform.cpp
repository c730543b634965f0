/*
 * Keeps a player's sign-in state, achievements, events, scores and saved games in memory and
 * answers the game's requests from them. A request with a callback goes through Call with a
 * lambda; when the answer arrives, the lambda settles the status, changes the maps and then runs
 * the callback. Requests without a callback are recorded and take effect at once. The shared
 * signedIn_ flag is read at delivery, not when the request is made, so a sign-in answered in
 * between counts. Activate has to precede ReportProgress and ReportScore, and a saved game has to
 * be opened before it is read or committed.
 */
#include "engine/sdk/GameServicesPlatform.h"

#include <algorithm>

#include "engine/reflect/FieldCodecs.h"

namespace eng {

GameServicesPlatform::GameServicesPlatform(World& world) : StandIn(world, "game_services") {}

void GameServicesPlatform::SetDebugLogEnabled(bool on) {
  debugLog_ = on;
  Record("SetDebugLogEnabled", {{"on", on}});
}

// Progress and score reports read this flag when they are made, so activating afterwards does not
// rescue a report already under way.
void GameServicesPlatform::Activate() {
  active_ = true;
  Record("Activate", nlohmann::json::object());
}

// Both public sign-in calls share this path; `op` keeps them apart as operations, so each goes to
// Call under its own name.
void GameServicesPlatform::SignIn(const char* op, std::function<void(SignInStatus)> onComplete) {
  // Deliveries capture `this`: the stand-in removes its frame hook before it dies, so none runs later.
  Call(op, nlohmann::json::object(), [this, onComplete](const Answer& a) {
    const SignInStatus s = StatusOf(a, SignInStatus::Success, SignInStatus::Canceled, SignInStatus::InternalError);
    // Assigned on every answer, not only raised: a canceled second attempt ends an earlier
    // sign-in. It is set before the callback runs, so the callback already sees the new state.
    signedIn_ = s == SignInStatus::Success;
    if (onComplete) onComplete(s);
  });
}

void GameServicesPlatform::Authenticate(std::function<void(SignInStatus)> cb) { SignIn("Authenticate", std::move(cb)); }
void GameServicesPlatform::ManuallyAuthenticate(std::function<void(SignInStatus)> cb) { SignIn("ManuallyAuthenticate", std::move(cb)); }

void GameServicesPlatform::RequestServerSideAccess(bool force, std::function<void(std::string)> cb) {
  Call("RequestServerSideAccess", {{"forceRefreshToken", force}}, [this, cb](const Answer& a) {
    std::string code;
    // A text result from the answer is used as the code; otherwise one is numbered from a counter
    // shared with RequestRecallAccess. With the counter at 4, this gives "auth-code-5" and a
    // recall request after it "recall-session-6". A failure or a signed-out player leaves the code
    // empty and the counter unmoved.
    if (a.Succeeded() && signedIn_) code = a.result.is_string() ? a.result.get<std::string>() : "auth-code-" + std::to_string(++nextCode_);
    if (cb) cb(code);
  });
}

void GameServicesPlatform::RequestRecallAccess(std::function<void(RecallAccess)> cb) {
  Call("RequestRecallAccess", nlohmann::json::object(), [this, cb](const Answer& a) {
    RecallAccess r;
    // Unlike the server-side code, a recall session does not depend on signedIn_.
    if (a.Succeeded()) r.sessionId = a.result.is_string() ? a.result.get<std::string>() : "recall-session-" + std::to_string(++nextCode_);
    if (cb) cb(r);
  });
}

void GameServicesPlatform::IncrementAchievement(const std::string& id, int steps, std::function<void(bool)> cb) {
  Call("IncrementAchievement", {{"id", id}, {"steps", steps}}, [this, id, steps, cb](const Answer& a) {
    const bool ok = a.Succeeded() && signedIn_;
    // Steps add up per id, 3 and then 4 giving 7, and stay separate from the progress that
    // ReportProgress keeps.
    if (ok) steps_[id] += steps;
    if (cb) cb(ok);
  });
}

void GameServicesPlatform::ShowLeaderboardUI(const std::string& id) { Record("ShowLeaderboardUI", {{"id", id}}); }

void GameServicesPlatform::IncrementEvent(const std::string& id, std::uint32_t steps) {
  Record("IncrementEvent", {{"id", id}, {"steps", steps}});
  // While signed out the call is still recorded, but the steps are dropped rather than held for a
  // later sign-in.
  if (signedIn_) events_[id] += steps;
}

void GameServicesPlatform::FetchEvent(DataSource source, const std::string& id,
                                      std::function<void(ResponseStatus, std::optional<GameEvent>)> cb) {
  Call("FetchEvent", {{"id", id}, {"source", static_cast<int>(source)}}, [this, id, cb](const Answer& a) {
    ResponseStatus s = StatusOf(a, ResponseStatus::Success, ResponseStatus::Timeout, ResponseStatus::InternalError);
    // Sign-in is checked only after a success, so a timeout or error in the answer reaches the
    // callback unchanged.
    if (s == ResponseStatus::Success && !signedIn_) s = ResponseStatus::NotAuthorized;
    std::optional<GameEvent> e;
    // An id that was never incremented is still a success, with a count of 0; the lookup adds no
    // entry for it.
    if (s == ResponseStatus::Success) e = GameEvent{id, id, {}, EventCount(id)};
    if (cb) cb(s, e);
  });
}

void GameServicesPlatform::FetchAllEvents(DataSource source, std::function<void(ResponseStatus, std::vector<GameEvent>)> cb) {
  Call("FetchAllEvents", {{"source", static_cast<int>(source)}}, [this, cb](const Answer& a) {
    ResponseStatus s = StatusOf(a, ResponseStatus::Success, ResponseStatus::Timeout, ResponseStatus::InternalError);
    if (s == ResponseStatus::Success && !signedIn_) s = ResponseStatus::NotAuthorized;
    std::vector<GameEvent> all;
    // Lists only ids that IncrementEvent has counted, so an event FetchEvent reports with 0 can be
    // absent here.
    if (s == ResponseStatus::Success)
      for (auto& [id, n] : events_) all.push_back(GameEvent{id, id, {}, n});
    if (cb) cb(s, all);
  });
}

void GameServicesPlatform::ShowSelectSavedGameUI(const std::string& title, std::uint32_t maxDisplayed, bool allowCreate,
                                                 bool allowDelete,
                                                 std::function<void(SelectUIStatus, std::optional<SavedGameMetadata>)> cb) {
  Call("ShowSelectSavedGameUI",
       {{"title", title}, {"maxDisplayed", maxDisplayed}, {"allowCreate", allowCreate}, {"allowDelete", allowDelete}},
       [this, cb](const Answer& a) {
         SelectUIStatus s = StatusOf(a, SelectUIStatus::SavedGameSelected, SelectUIStatus::UserClosedUI, SelectUIStatus::InternalError);
         if (s == SelectUIStatus::SavedGameSelected && !signedIn_) s = SelectUIStatus::AuthenticationError;
         std::optional<SavedGameMetadata> m;
         if (s == SelectUIStatus::SavedGameSelected) {
           // The script names the chosen save as its "result"; otherwise the first one.
           std::string name = a.result.is_string() ? a.result.get<std::string>() : (saves_.empty() ? "" : saves_.begin()->first);
           auto it = saves_.find(name);
           // Covers both a named save that does not exist and an empty save list: the callback
           // then gets UserClosedUI and no metadata.
           if (it == saves_.end()) {
             s = SelectUIStatus::UserClosedUI;
           } else {
             // The metadata is handed out as not open, so it has to go through
             // OpenWithAutomaticConflictResolution before ReadBinaryData or CommitUpdate accepts
             // it.
             m = SavedGameMetadata{it->first, it->second.description, false, it->second.played};
           }
         }
         if (cb) cb(s, m);
       });
}

void GameServicesPlatform::OpenWithAutomaticConflictResolution(
    const std::string& filename, DataSource source, ConflictResolutionStrategy strategy,
    std::function<void(SavedGameRequestStatus, std::optional<SavedGameMetadata>)> cb) {
  // The source and strategy are only passed along as call arguments; the delivery below does not
  // choose between versions of a save.
  Call("OpenWithAutomaticConflictResolution",
       {{"filename", filename}, {"source", static_cast<int>(source)}, {"strategy", static_cast<int>(strategy)}},
       [this, filename, cb](const Answer& a) {
         SavedGameRequestStatus s =
             StatusOf(a, SavedGameRequestStatus::Success, SavedGameRequestStatus::TimeoutError, SavedGameRequestStatus::InternalError);
         if (s == SavedGameRequestStatus::Success && !signedIn_) s = SavedGameRequestStatus::AuthenticationError;
         if (s == SavedGameRequestStatus::Success && filename.empty()) s = SavedGameRequestStatus::BadInputError;
         std::optional<SavedGameMetadata> m;
         if (s == SavedGameRequestStatus::Success) {
           Save& save = saves_[filename];  // opening a missing save creates it
           m = SavedGameMetadata{filename, save.description, true, save.played};
         }
         if (cb) cb(s, m);
       });
}

void GameServicesPlatform::CommitUpdate(const SavedGameMetadata& metadata, const std::string& newDescription,
                                        std::vector<std::uint8_t> data,
                                        std::function<void(SavedGameRequestStatus, std::optional<SavedGameMetadata>)> cb) {
  // std::function needs a copyable lambda, and copying one that held the vector would copy all its
  // bytes. Through the shared pointer, the copies share one buffer until delivery.
  auto shared = std::make_shared<std::vector<std::uint8_t>>(std::move(data));
  Call("CommitUpdate", {{"filename", metadata.Filename}, {"description", newDescription}, {"bytes", shared->size()}},
       [this, metadata, newDescription, shared, cb](const Answer& a) {
         SavedGameRequestStatus s =
             StatusOf(a, SavedGameRequestStatus::Success, SavedGameRequestStatus::TimeoutError, SavedGameRequestStatus::InternalError);
         if (s == SavedGameRequestStatus::Success && !signedIn_) s = SavedGameRequestStatus::AuthenticationError;
         // Openness is read from the caller's metadata, captured by value; the stored save has no
         // such state.
         if (s == SavedGameRequestStatus::Success && !metadata.IsOpen) s = SavedGameRequestStatus::BadInputError;
         std::optional<SavedGameMetadata> m;
         if (s == SavedGameRequestStatus::Success) {
           Save& save = saves_[metadata.Filename];
           save.data = *shared;
           save.description = newDescription;
           // Returned as closed, so a further commit with this metadata gets BadInputError until
           // the save is opened again. The played value carries over from the stored save.
           m = SavedGameMetadata{metadata.Filename, newDescription, false, save.played};
         }
         if (cb) cb(s, m);
       });
}

void GameServicesPlatform::ReadBinaryData(const SavedGameMetadata& metadata,
                                          std::function<void(SavedGameRequestStatus, std::optional<std::vector<std::uint8_t>>)> cb) {
  Call("ReadBinaryData", {{"filename", metadata.Filename}}, [this, metadata, cb](const Answer& a) {
    SavedGameRequestStatus s =
        StatusOf(a, SavedGameRequestStatus::Success, SavedGameRequestStatus::TimeoutError, SavedGameRequestStatus::InternalError);
    if (s == SavedGameRequestStatus::Success && !signedIn_) s = SavedGameRequestStatus::AuthenticationError;
    if (s == SavedGameRequestStatus::Success && !metadata.IsOpen) s = SavedGameRequestStatus::BadInputError;
    std::optional<std::vector<std::uint8_t>> data;
    if (s == SavedGameRequestStatus::Success) {
      auto it = saves_.find(metadata.Filename);
      // A save that was opened but never written has no bytes: the callback gets Success with no
      // data, the same as for a missing save.
      if (it != saves_.end() && !it->second.data.empty()) data = it->second.data;
    }
    if (cb) cb(s, data);
  });
}

void GameServicesPlatform::Delete(const SavedGameMetadata& metadata) {
  Record("Delete", {{"filename", metadata.Filename}});
  // Takes effect at once and does not need open metadata; an unknown filename changes nothing.
  if (signedIn_) saves_.erase(metadata.Filename);
}

void GameServicesPlatform::ReportProgress(const std::string& id, double progress, std::function<void(bool)> cb) {
  auto deliver = [this, id, progress, cb](const Answer& a) {
    const bool ok = a.Succeeded() && LocalUserAuthenticated();
    // Progress never goes down: 40 followed by 25 stays 40. A new id starts from 0.
    if (ok) progress_[id] = std::max(progress_[id], progress);
    if (cb) cb(ok);
  };
  nlohmann::json args{{"id", id}, {"progress", progress}};
  if (!active_) {
    // The prepared failure goes through the same `deliver`, so the callback still hears false. The
    // return matters because `args` has been moved from.
    CallWith("ReportProgress", std::move(args), Answer::Fail(0, "no active social provider"), deliver);
    return;
  }
  Call("ReportProgress", std::move(args), deliver);
}

void GameServicesPlatform::ReportScore(std::int64_t score, const std::string& id, std::function<void(bool)> cb) {
  auto deliver = [this, id, score, cb](const Answer& a) {
    const bool ok = a.Succeeded() && LocalUserAuthenticated();
    if (ok) {
      auto it = scores_.find(id);
      // The first score is stored whatever its value, which is why the id is looked up first:
      // comparing against a default of 0 would lose a first score of -5. After that only a higher
      // one replaces it.
      if (it == scores_.end() || score > it->second) scores_[id] = score;
    }
    if (cb) cb(ok);
  };
  nlohmann::json args{{"id", id}, {"score", score}};
  if (!active_) {
    CallWith("ReportScore", std::move(args), Answer::Fail(0, "no active social provider"), deliver);
    return;
  }
  Call("ReportScore", std::move(args), deliver);
}

void GameServicesPlatform::ShowAchievementsUI() { Record("ShowAchievementsUI", nlohmann::json::object()); }
void GameServicesPlatform::ShowAllLeaderboardsUI() { Record("ShowAllLeaderboardsUI", nlohmann::json::object()); }

double GameServicesPlatform::AchievementProgress(const std::string& id) const {
  auto it = progress_.find(id);
  return it == progress_.end() ? 0.0 : it->second;
}
int GameServicesPlatform::AchievementSteps(const std::string& id) const {
  auto it = steps_.find(id);
  return it == steps_.end() ? 0 : it->second;
}
std::uint64_t GameServicesPlatform::EventCount(const std::string& id) const {
  auto it = events_.find(id);
  return it == events_.end() ? 0 : it->second;
}
// An absent value tells "no score yet" apart from a best score of 0.
std::optional<std::int64_t> GameServicesPlatform::BestScore(const std::string& id) const {
  auto it = scores_.find(id);
  if (it == scores_.end()) return std::nullopt;
  return it->second;
}
// Writes the save directly, with no sign-in check and no recorded call. It replaces the whole
// entry, resetting played to 0, where CommitUpdate keeps it.
void GameServicesPlatform::PutSavedGame(const std::string& filename, std::vector<std::uint8_t> data, std::string description) {
  saves_[filename] = Save{std::move(data), std::move(description), 0};
}
// Absent only when the save does not exist; an existing save without bytes gives an empty vector,
// unlike ReadBinaryData.
std::optional<std::vector<std::uint8_t>> GameServicesPlatform::SavedGameData(const std::string& filename) const {
  auto it = saves_.find(filename);
  if (it == saves_.end()) return std::nullopt;
  return it->second.data;
}

}  // namespace eng
