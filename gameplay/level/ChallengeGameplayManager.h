#pragma once
// Drives the two challenge modes beside the campaign: holds the current mode, forwards the
// load, the per-frame tick, stat changes and rewards to the mode's manager, and reports the
// run. The two mode managers (and with them their loads, starts and ends) come with the
// challenges; until then a mode without a manager loads, ticks and forwards nothing.
#include <memory>
#include <vector>

#include "data/records/RewardItem.h"
#include "engine/async/Task.h"
#include "engine/reflect/FieldTable.h"
#include "framework/core/MonoSingleton.h"
#include "data/config/ChallengeMode.h"

class WheelUnit;
struct GamePlayVariable;
struct StatModifierData;

class ChallengeGameplayManager : public MonoSingleton<ChallengeGameplayManager> {
 public:
  // A challenge run is in progress (apart from the campaign's flag).
  static inline bool IsGameStarted = false;
  // None while the campaign is played; set when a challenge loads.
  static inline ChallengeMode CurrentChallengeMode = ChallengeMode::None;

  static void Fields(eng::FieldTable<ChallengeGameplayManager>&) {}

  void Update() override;

  // Sets the mode and tells the camera follower.
  void ChangeChallengeMode(ChallengeMode mode);
  // Finishes at once for a mode without a manager (and for None).
  eng::Task<void> LoadCurrentChallengeAsync(ChallengeMode mode);
  eng::Task<void> LoadCurrentWaveDefenseChallengeAsync();
  eng::Task<void> LoadCurrentTowerAttackChallengeAsync();
  // Clears the current mode's arena and sets the mode to None.
  eng::Task<void> ClearMapChallenge();

  // The mode's own end: idle wheel and end screen come with the mode managers; here the
  // started flag, the state event and the analytics.
  void EndGame(bool isWin);

  // Forwards to the active mode's manager; None forwards nowhere.
  void ChangeStatModifierData(const StatModifierData& record);
  // Started, not awaited; merges into the active mode's run variables.
  void ClaimReward(std::vector<RewardItem> rewardItems);
  // The active mode manager's run variables, or none.
  std::shared_ptr<::GamePlayVariable> GetGamePlayVariable() const;
  // Wave defence's collected rewards; a new empty list in every other mode.
  std::vector<RewardItem> GetAllRewards() const;
  // The active challenge's wheel, or none.
  WheelUnit* GetTurnable() const;
};
