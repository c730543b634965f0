#pragma once
// Drives the two challenge modes beside the campaign: holds the current mode, forwards the
// load, the per-frame tick, the start, stat changes, rewards and the end to the mode's
// manager, and reports the run. A mode without a manager in the scene loads, ticks and
// forwards nothing.
//
// One load plays one match: it starts once and ends once (two ends of one match, such as the
// entity system emptying in the boss's attack window and the boss then stripping the cards,
// keep the first).
#include <cstdint>
#include <memory>
#include <vector>

#include "data/records/RewardItem.h"
#include "engine/async/Task.h"
#include "engine/core/Ref.h"
#include "engine/reflect/FieldTable.h"
#include "framework/core/MonoSingleton.h"
#include "data/config/ChallengeMode.h"

class ChallengeModeManager;
class TowerAttackChallengeManager;
class WaveDefenseChallengeManager;
class WheelUnit;
struct GamePlayVariable;
struct StatModifierData;

class ChallengeGameplayManager : public MonoSingleton<ChallengeGameplayManager> {
 public:
  // A challenge run is in progress (apart from the campaign's flag).
  static inline bool IsGameStarted = false;
  // None while the campaign is played; set when a challenge loads. The value itself lives with
  // the configuration (ChallengeRun), whose lookups read it without knowing this manager.
  static inline ChallengeMode& CurrentChallengeMode = ChallengeRun::Current;

  eng::Ref<WaveDefenseChallengeManager> waveDefenseChallengeManager;
  eng::Ref<TowerAttackChallengeManager> towerAttackChallengeManager;

  static void Fields(eng::FieldTable<ChallengeGameplayManager>& t);

  void Awake() override;
  void OnDestroy() override;
  void Update() override;

  // Sets the mode and tells the camera follower.
  void ChangeChallengeMode(ChallengeMode mode);
  eng::Task<void> LoadCurrentChallengeAsync(ChallengeMode mode);
  eng::Task<void> LoadCurrentWaveDefenseChallengeAsync();
  eng::Task<void> LoadCurrentTowerAttackChallengeAsync();
  // Clears the current mode's arena, then sets the mode to None.
  eng::Task<void> ClearMapChallenge();

  // Starts the loaded match; a second call (two taps in one frame), a call without a loaded
  // match and one whose arena has no wheel are ignored.
  void StartGame();
  // The match's end; only the first end of a load acts.
  void EndGame(bool isWin);

  // Forwards to the active mode's manager; None forwards nowhere.
  void ChangeStatModifierData(const StatModifierData& record);
  // Started, not awaited; callable from any thread; merges into the active mode's run variables.
  void ClaimReward(std::vector<RewardItem> rewardItems);
  // The active mode manager's run variables, or none.
  std::shared_ptr<::GamePlayVariable> GetGamePlayVariable() const;
  // Wave defence's collected rewards; a new empty list in every other mode.
  std::vector<RewardItem> GetAllRewards() const;
  // The wheel of the challenge the gameplay mode names, or none.
  WheelUnit* GetTurnable() const;

  // The tower-attack level the save points at: ((LevelLoop - 1) mod rows) + 1, or LevelLoop
  // itself when the table is empty.
  static int TowerAttackLevelOf(int levelLoop, int rows);
  // Counts challenge loads; a late callback of an earlier match compares it to tell it is stale.
  static std::uint64_t MatchSerial() { return matchSerial_; }
  // The manager of the current mode, or null.
  ChallengeModeManager* CurrentManager() const;
  bool MatchLoaded() const { return matchLoaded_; }
  bool MatchEnded() const { return matchEnded_; }
  // The result of the last ended match.
  bool LastMatchWon() const { return lastMatchWon_; }

 private:
  void OpenUpgradeLayer(ChallengeMode mode);

  bool matchLoaded_ = false;
  bool matchStarted_ = false;
  bool matchEnded_ = false;
  bool lastMatchWon_ = false;
  static inline std::uint64_t matchSerial_ = 0;
};
