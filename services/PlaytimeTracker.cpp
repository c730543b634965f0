/*
 * Advances the match clocks and the first-day clock once per frame, and raises events as they
 * change. Active must be called first, since Update does nothing before it. The first-day total is
 * read back from the settings at that point, grows in Update, and is saved about once a minute.
 * Focus and pause callbacks set the flags that decide which clocks run.
 */
#include "services/PlaytimeTracker.h"

#include <cmath>

#include <fmt/format.h>

#include "data/service/DataManager.h"
#include "engine/core/Time.h"
#include "engine/storage/PlayerPrefs.h"
#include "framework/services/DateTimeHelper.h"
#include "services/UserBehaviorTracker.h"

using eng::PlayerPrefs;

namespace {
// A missing player record counts as not the first day, so callers may use the record after this
// returns true.
bool OnDayZero() {
  const auto& pd = DataManager::PlayerData;
  return pd && pd->DayPlayCount == 1;
}
}  // namespace

// Minutes are not folded into hours: 125.9 seconds gives 02:05 and 3600 gives 60:00.
std::string PlaytimeTracker::GetFormattedTime(float seconds) {
  const int whole = static_cast<int>(std::floor(seconds));
  return fmt::format("{:02}:{:02}", whole / 60, whole % 60);
}

float PlaytimeTracker::StoredD0Seconds() {
  if (PlayerPrefs::HasKey(d0TimeKey)) return PlayerPrefs::GetFloat(d0TimeKey);
  return DataManager::PlayerData ? DataManager::PlayerData->TimePlayInGame : 0.f;
}

void PlaytimeTracker::Active() {
  isActive_ = true;
  InitializeD0Tracking();
  // Milestones of an earlier run of the same day count as reported from the start, so that a
  // restart never reports one twice before its first match.
  LoadTimeTrackingData();
}

void PlaytimeTracker::InitializeD0Tracking() {
  if (!OnDayZero()) return;
  d0AccumulatedSeconds = StoredD0Seconds();
}

// Rebuilds the set from the stored time: 930 seconds is minute 15, so 5, 10 and 15 count as
// already reported.
void PlaytimeTracker::LoadTimeTrackingData() {
  reportedD0Minutes.clear();
  if (!OnDayZero()) return;
  const int minute = static_cast<int>(std::floor(StoredD0Seconds() / 60.f));
  for (std::int32_t m : d0MinuteMilestones)
    if (minute >= m) reportedD0Minutes.insert(m);
}

void PlaytimeTracker::SetGameStart() {
  gameStartTime = eng::UtcNow();
  TimeGamePlay = 0.f;
  TimeInGame = 0.f;
  IsGamePlaying = true;
  LoadTimeTrackingData();
  OnGameStateChanged.Invoke(true);
}

void PlaytimeTracker::SetGameEnd() {
  IsGamePlaying = false;
  OnGameStateChanged.Invoke(false);
}

void PlaytimeTracker::Update() {
  if (!isActive_ || !IsRegisteredInstance()) return;
  const float dt = eng::Time::deltaTime();
  UpdateD0AccumulatedTime(dt);
  // This clock keeps running during ads and pauses, while the play clock below stops for both.
  if (IsGamePlaying && HasApplicationFocus) {
    TimeInGame += dt;
    OnTimeInGameUpdated.Invoke(TimeInGame);
  }
  if (ShouldUpdateGamePlayTime()) {
    TimeGamePlay += dt;
    OnTimeGamePlayUpdated.Invoke(TimeGamePlay);
  }
}

void PlaytimeTracker::UpdateD0AccumulatedTime(float dt) {
  if (!OnDayZero() || !HasApplicationFocus || IsApplicationPaused) return;
  const float cap = static_cast<float>(d0MinuteMilestones.back()) * 60.f;
  // Tested before adding, so the total can still reach the last milestone, 60 minutes or 3600
  // seconds, and then stops growing.
  if (d0AccumulatedSeconds > cap) return;
  d0AccumulatedSeconds += dt;
  DataManager::PlayerData->TimePlayInGame = d0AccumulatedSeconds;
  const int minute = static_cast<int>(std::floor(d0AccumulatedSeconds / 60.f));
  // Saves when a new whole minute begins rather than every frame; the initial -1 makes the first
  // frame save as well.
  if (minute > lastSavedD0Minute) {
    lastSavedD0Minute = minute;
    PlayerPrefs::SetFloat(d0TimeKey, d0AccumulatedSeconds);
    PlayerPrefs::Save();
  }
  // The insert succeeds once per milestone, which keeps later frames from reporting it again.
  for (std::int32_t m : d0MinuteMilestones)
    if (minute >= m && reportedD0Minutes.insert(m).second) UserBehaviorTracker::SendD0PlaytimeTracking(m);
}

void PlaytimeTracker::OnApplicationFocus(bool focused) {
  HasApplicationFocus = focused;
  if (!IsGamePlaying) return;
  if (!focused) {
    PlayerPrefs::SetString(lastFocusTimeKey, DateTimeHelper::ToDefaultString(eng::UtcNow()));
    return;
  }
  if (PlayerPrefs::HasKey(lastFocusTimeKey)) {
    const UtcDateTime lost = DateTimeHelper::ToDefaultDateTime(PlayerPrefs::GetString(lastFocusTimeKey));
    const double away = std::chrono::duration<double>(UtcDateTime(eng::UtcNow()) - lost).count();
    // A clock set back during the absence gives a negative span, which is not added.
    if (away > 0) TimeInGame += static_cast<float>(away);
  }
  // Removed once used, so the same absence cannot be added twice.
  PlayerPrefs::DeleteKey(lastFocusTimeKey);
}

void PlaytimeTracker::OnApplicationPause(bool paused) { IsApplicationPaused = paused; }
