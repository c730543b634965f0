#pragma once
// The campaign level driver: loads a level (road, content, wheel, milestone marker, camera
// targets), starts it, ticks the gameplay systems by hand every frame in a fixed order, and
// ends it in a win or a loss. Road items report stat changes and rewards through it.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "data/records/RewardItem.h"
#include "engine/async/Task.h"
#include "engine/core/Ref.h"
#include "engine/reflect/FieldTable.h"
#include "framework/core/MonoSingleton.h"
#include "data/config/StatType.h"
#include "data/config/ChallengeMode.h"
#include "gameplay/level/LoadLevelData.h"

class MapGenerator;
class MapContentGenerator;
class MilestoneOnMap;
class WheelUnit;
struct EraDataSO;
struct GamePlayVariable;
struct StatModifierData;

class GameplayManager : public MonoSingleton<GameplayManager> {
 public:
  eng::Ref<MapGenerator> mapGenerator;
  eng::Ref<MapContentGenerator> contentGenerator;
  // The spawned player wheel; empty until a level is loaded.
  eng::Ref<WheelUnit> Turnable;
  // How far ahead of the map's spawn point the wheel stands (the challenges use it too).
  static inline float TurnableSpawnOffset = 7.5f;
  std::shared_ptr<::GamePlayVariable> gamePlayVariable;
  bool followHorizontal = true;
  bool HasSpawnCardFromX2Button = false;
  eng::Ref<MilestoneOnMap> milestoneObject;

  // A campaign run is in progress.
  static inline bool IsGameStarted = false;
  // The id of the current run (campaign or challenge); empty before the first run.
  static inline std::string PlayID;
  // The balances at the start of the run, read by the end-of-level screens.
  static inline int StartCash = 0;
  static inline int StartGem = 0;
  static inline int StartTrophy = 0;
  static inline int StartBPKey = 0;

  static void Fields(eng::FieldTable<GameplayManager>& t);

  void Awake() override;
  void OnDestroy() override;
  void Update() override;

  eng::Task<void> LoadLevel(LoadLevelData levelData);
  eng::Task<void> LoadCurrentLevel();
  eng::Task<void> LoadTutorialLevel();
  // Started, not awaited: loading overlay, load, then the race preview or the main menu.
  void LoadNewLevel(bool showPreview);
  void PreviewNewRace();
  eng::Task<void> ReloadLevel();
  eng::Task<void> SpawnTurnTable(std::shared_ptr<EraDataSO> era, LoadLevelData levelData);

  // Logs an error and starts nothing when no wheel is loaded.
  void StartGame(bool activeTurnable);
  void BeginFinishRace();
  void WinGame();
  void StopGame();
  void ContinueGame();
  // Started, not awaited.
  void EndGame(bool isWin);

  // Applies a road item's stat record to the run, dispatched by the record's kind.
  void ChangeStatModifierData(const StatModifierData& statModifierData);
  void ResetStatModifierData(StatType statType);
  // Started, not awaited; callable from any thread.
  void ClaimReward(std::vector<RewardItem> rewardItems);

  eng::Task<void> LoadChallenge(ChallengeMode challengeMode);
  void EndChallenge(bool isWin);
  // Called after every fire-range change; nothing draws it yet.
  void UpdateAttackArrowVisual() {}

  // The last run's end task, for callers and tests that await the end of the run.
  const std::optional<eng::Task<void>>& EndTask() const { return endTask_; }
  // Progress in percent of the last ended run (the end-of-level screen's figure).
  int LastProgress() const { return lastProgress_; }
  bool LastRunWon() const { return lastRunWon_; }
  // The level the last LoadLevel built (timeline, era, content); all 0 before any.
  const LoadLevelData& LoadedLevel() const { return loadedLevel_; }

  // The ceiling of passed / count x 100, 0 without milestone points.
  static int ProgressOf(int passed, int count);
  // Milestone points passed, counted from the first while the wheel's z is at least p - 4.
  static int CountPassedMilestones(const std::vector<float>& sortedPoints, float wheelZ);
  // A new GUID's text from its ninth character: 28 characters beginning with a hyphen.
  static std::string NewPlayId();

 private:
  eng::Task<void> EndGameAsync(bool isWin);
  eng::Task<void> LoadNewLevelAsync(bool showPreview);
  eng::Task<void> PreviewNewRaceAsync();
  void ForgetMilestoneObject();

  std::optional<eng::Task<void>> endTask_;
  int lastProgress_ = 0;
  bool lastRunWon_ = false;
  LoadLevelData loadedLevel_;
};
