#pragma once
// Three clocks: the current match (TimeInGame, focus losses included), the part of it
// actually played (TimeGamePlay), and the play time of the player's first day, stored in the
// settings and mirrored into the player record, reported at minute milestones.
#include <array>
#include <cstdint>
#include <set>
#include <string>

#include "engine/core/Event.h"
#include "framework/core/MonoSingleton.h"
#include "framework/services/UtcDateTime.h"

class PlaytimeTracker : public MonoSingleton<PlaytimeTracker> {
 public:
  static constexpr std::array<std::int32_t, 8> d0MinuteMilestones{5, 10, 15, 20, 30, 40, 50, 60};
  static constexpr const char* d0TimeKey = "D0TimePlay";
  static constexpr const char* lastFocusTimeKey = "LastTimeFocus";

  float TimeGamePlay = 0.f;
  float TimeInGame = 0.f;
  bool IsGamePlaying = false;
  bool HasApplicationFocus = true;
  bool IsApplicationPaused = false;

  eng::Event<float> OnTimeGamePlayUpdated;
  eng::Event<float> OnTimeInGameUpdated;
  eng::Event<bool> OnGameStateChanged;

  // One flag for the whole app: an interstitial or rewarded video is on screen.
  static bool IsWatchingAds() { return isWatchingAds_; }
  static void SetIsWatchingAds(bool watching) { isWatchingAds_ = watching; }
  static void StartWatchingAds() { isWatchingAds_ = true; }
  static void FinishWatchingAds() { isWatchingAds_ = false; }

  // Switches tracking on (the start-up sequence, once the game is ready).
  void Active();
  void SetGameStart();
  void SetGameEnd();

  float GetTimeGamePlay() const { return TimeGamePlay; }
  float GetTimeInGame() const { return TimeInGame; }
  UtcDateTime GetStartGameTime() const { return gameStartTime; }
  float GetAdsTimeApproximate() const { return TimeInGame - TimeGamePlay; }
  float GetGamePlayPercentage() const { return TimeInGame > 0.f ? TimeGamePlay / TimeInGame * 100.f : 0.f; }
  // "mm:ss" of whole minutes and whole seconds.
  static std::string GetFormattedTime(float seconds);
  bool ShouldUpdateTimeInGame() const { return HasApplicationFocus; }
  bool ShouldUpdateGamePlayTime() const {
    return HasApplicationFocus && !IsApplicationPaused && IsGamePlaying && !isWatchingAds_;
  }
  void LogStateChange() {}
  void LogCurrentState() {}

  bool isActive() const { return isActive_; }
  float D0AccumulatedSeconds() const { return d0AccumulatedSeconds; }
  const std::set<std::int32_t>& ReportedD0Minutes() const { return reportedD0Minutes; }

  void Update() override;
  void OnApplicationFocus(bool focused) override;
  void OnApplicationPause(bool paused) override;

 private:
  void UpdateD0AccumulatedTime(float dt);
  void InitializeD0Tracking();
  void LoadTimeTrackingData();
  // The day-0 seconds stored in the settings, else the player record's.
  static float StoredD0Seconds();

  static inline bool isWatchingAds_ = false;
  UtcDateTime gameStartTime;
  std::set<std::int32_t> reportedD0Minutes;
  float d0AccumulatedSeconds = 0.f;
  std::int32_t lastSavedD0Minute = -1;
  bool isActive_ = false;
};
