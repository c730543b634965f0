/*
 * Keeps the state of a challenge match and passes its work to the mode's manager, which
 * CurrentManager looks up from the static challenge mode. A load clears the match flags, has that
 * manager build the arena, then marks the match loaded and opens the upgrade layer. StartGame and
 * EndGame each act once per load, and between them the static IsGameStarted lets the manager's
 * tick run. Rewards and stat changes go to the run variables of the same manager, so without a
 * mode they go nowhere.
 */
#include "gameplay/level/ChallengeGameplayManager.h"

#include "data/config/ChallengeConfigSO.h"
#include "data/config/GamePlayVariable.h"
#include "data/config/GameplayMode.h"
#include "data/config/GameplayStatic.h"
#include "data/service/DataManager.h"
#include "engine/async/StartTask.h"
#include "engine/async/Waits.h"
#include "engine/core/Log.h"
#include "engine/reflect/FieldCodecs.h"
#include "framework/shell/GameEventBus.h"
#include "gameplay/camera/CameraManager.h"
#include "gameplay/level/GameplayManager.h"
#include "gameplay/level/TowerAttackChallengeManager.h"
#include "gameplay/level/WaveDefenseChallengeManager.h"
#include "gameplay/wheel/WheelUnit.h"
#include "services/PlaytimeTracker.h"
#include "services/UserBehaviorTracker.h"
#include "ui/framework/LayerManager.h"

using namespace eng;

namespace {
// Whatever is not WaveDefense becomes TowerAttack, None included. StartGame asks only after it has
// found a manager, which rules None out.
GameplayMode ModeOfChallenge(ChallengeMode mode) {
  return mode == ChallengeMode::WaveDefense ? GameplayMode::WaveDefense : GameplayMode::TowerAttack;
}
}  // namespace

void ChallengeGameplayManager::Fields(FieldTable<ChallengeGameplayManager>& t) {
  ENG_FIELD_LIST(t, waveDefenseChallengeManager, towerAttackChallengeManager);
}

void ChallengeGameplayManager::Awake() {
  MonoSingleton::Awake();
  // An instance that did not become the registered one stops here with its references as they
  // were.
  if (!IsRegisteredInstance()) return;
  // Designers may leave the references empty: the scene's managers stand in.
  if (!waveDefenseChallengeManager) waveDefenseChallengeManager = FindFirstObjectByType<WaveDefenseChallengeManager>();
  if (!towerAttackChallengeManager) towerAttackChallengeManager = FindFirstObjectByType<TowerAttackChallengeManager>();
}

void ChallengeGameplayManager::OnDestroy() {
  // An unregistered duplicate must leave the statics alone, because they describe the match of the
  // registered instance.
  if (!IsRegisteredInstance()) return;
  // Statics outlive the scene: the next scene's driver starts from a clean state.
  IsGameStarted = false;
  // This is a reference to ChallengeRun::Current, so the configuration lookups return to None with
  // it.
  CurrentChallengeMode = ChallengeMode::None;
}

// Null has two causes: no challenge mode is set, or the mode's manager reference is empty. Callers
// have to test for it.
ChallengeModeManager* ChallengeGameplayManager::CurrentManager() const {
  switch (CurrentChallengeMode) {
    case ChallengeMode::WaveDefense: return waveDefenseChallengeManager.Get();
    case ChallengeMode::TowerAttack: return towerAttackChallengeManager.Get();
    default: return nullptr;
  }
}

// Forwards in every frame, match or not; ChallengeModeManager::ManualUpdate does the check of
// IsGameStarted.
void ChallengeGameplayManager::Update() {
  if (ChallengeModeManager* manager = CurrentManager()) manager->ManualUpdate();
}

void ChallengeGameplayManager::ChangeChallengeMode(ChallengeMode mode) {
  CurrentChallengeMode = mode;
  CameraManager* cameras = CameraManager::Instance();
  if (CameraFollow* follow = cameras ? cameras->GetCameraFollow() : nullptr) follow->ChangeChallengeMode(mode);
}

// With 5 rows, loop 5 gives level 5, loop 6 wraps to 1 and loop 7 gives 2. Loop 0 gives 0, since
// -1 % 5 is -1.
int ChallengeGameplayManager::TowerAttackLevelOf(int levelLoop, int rows) {
  if (rows <= 0) return levelLoop;
  return ((levelLoop - 1) % rows) + 1;  // the remainder keeps the dividend's sign, as the save's own lookup
}

// ---------------------------------------------------------------- loading

Task<void> ChallengeGameplayManager::LoadCurrentChallengeAsync(ChallengeMode mode) {
  // The serial moves before the first await, so a late callback of the previous match already
  // finds itself stale while the new arena is loading.
  ++matchSerial_;
  matchLoaded_ = false;
  matchStarted_ = false;
  matchEnded_ = false;
  IsGameStarted = false;
  ChangeChallengeMode(mode);
  // With None neither branch runs, matchLoaded_ stays false and StartGame refuses.
  if (mode == ChallengeMode::WaveDefense) {
    co_await LoadCurrentWaveDefenseChallengeAsync();
  } else if (mode == ChallengeMode::TowerAttack) {
    co_await LoadCurrentTowerAttackChallengeAsync();
  }
}

void ChallengeGameplayManager::OpenUpgradeLayer(ChallengeMode mode) {
  LayerManager* layers = LayerManager::Instance();
  if (layers == nullptr) return;
  if (mode == ChallengeMode::WaveDefense) {
    layers->ShowWaveDefenseUpgradeLayer();
  } else {
    layers->ShowTowerAttackUpgradeLayer();
  }
}

Task<void> ChallengeGameplayManager::LoadCurrentWaveDefenseChallengeAsync() {
  WaveDefenseChallengeManager* manager = waveDefenseChallengeManager.Get();
  if (manager == nullptr) co_return;
  // A player without a wave-defence save starts at stage 1, level 1. Both numbers are copied
  // before the await, so later changes to the save do not affect this load.
  int stage = 1;
  int level = 1;
  if (const auto& player = DataManager::PlayerData; player && player->WaveDefenseData) {
    stage = player->WaveDefenseData->Stage;
    level = player->WaveDefenseData->Level;
  }
  co_await manager->LoadWaveDefenseChallengeAsync(stage, level);
  // Set only once the arena is built, so a start requested during the load is refused.
  matchLoaded_ = true;
  if (CameraManager* camera = CameraManager::Instance()) camera->StartFollowingPlayer(TransitionMode::Instant);
  OpenUpgradeLayer(ChallengeMode::WaveDefense);
}

Task<void> ChallengeGameplayManager::LoadCurrentTowerAttackChallengeAsync() {
  TowerAttackChallengeManager* manager = towerAttackChallengeManager.Get();
  if (manager == nullptr) co_return;
  const auto config = manager->challengeConfig();
  // A missing config counts as an empty table, and TowerAttackLevelOf then returns the loop number
  // unchanged.
  const int rows = config ? static_cast<int>(config->TowerAttackLevelDatas.size()) : 0;
  int loop = 1;
  if (const auto& player = DataManager::PlayerData; player && player->TowerAttackData)
    loop = player->TowerAttackData->LevelLoop;
  co_await manager->LoadTowerAttackChallengeAsync(TowerAttackLevelOf(loop, rows));
  matchLoaded_ = true;
  if (CameraManager* camera = CameraManager::Instance()) camera->StartFollowingPlayer(TransitionMode::Instant);
  OpenUpgradeLayer(ChallengeMode::TowerAttack);
}

Task<void> ChallengeGameplayManager::ClearMapChallenge() {
  // The arena has to be cleared while the mode is still set, because CurrentManager returns null
  // once it is None.
  if (ChallengeModeManager* manager = CurrentManager()) co_await manager->ClearAllMapData();
  // A match left without its end (the player went back to the campaign) ticks no more.
  IsGameStarted = false;
  matchLoaded_ = false;
  matchStarted_ = false;
  ChangeChallengeMode(ChallengeMode::None);
}

// ---------------------------------------------------------------- the match

void ChallengeGameplayManager::StartGame() {
  ChallengeModeManager* manager = CurrentManager();
  // The checks depend on their order: the last one calls through the manager that the first found
  // to be present. matchStarted_ stays set after the end, so playing again takes a new load.
  const char* refused = nullptr;
  if (manager == nullptr || !matchLoaded_) {
    refused = "no match is loaded";
  } else if (matchStarted_) {
    refused = "the match has started already";
  } else if (manager->Turnable() == nullptr) {
    // Nothing would fight and nothing could lose: a match without its wheel is not played.
    refused = "the arena has no wheel";
  }
  if (refused != nullptr) {
    Log::Warning("challenge: start ignored ({})", refused);
    return;
  }
  // Set before the manager runs, so a start requested from inside its StartGame is refused.
  matchStarted_ = true;
  manager->StartGame();
  // Raised only after the manager has registered its items, as this flag opens the tick.
  IsGameStarted = true;
  GameEventBus::OnChangeGameplayState.Invoke(ModeOfChallenge(CurrentChallengeMode), true);
  // EndGame reads PlayID again, so the tracked start and end pair up as long as nothing replaces
  // the id in between.
  GameplayManager::PlayID = GameplayManager::NewPlayId();
  if (PlaytimeTracker* tracker = PlaytimeTracker::Instance()) tracker->SetGameStart();
  UserBehaviorTracker::SendStartGameTracking(GameplayManager::PlayID);
}

void ChallengeGameplayManager::EndGame(bool isWin) {
  if (matchEnded_) {
    Log::Warning("challenge: a second end of one match ({}) ignored; the first stands", isWin ? "win" : "loss");
    return;
  }
  // Set before the manager is told, so an end raised from within that call is ignored as the
  // second one.
  matchEnded_ = true;
  lastMatchWon_ = isWin;
  // Read ahead of the manager's EndGame, so the event names the mode that was played even if that
  // call changes the current one.
  const GameplayMode mode = ModeOfChallenge(CurrentChallengeMode);
  if (ChallengeModeManager* manager = CurrentManager()) manager->EndGame(isWin);
  IsGameStarted = false;
  GameEventBus::OnChangeGameplayState.Invoke(mode, false);
  PlaytimeTracker* tracker = PlaytimeTracker::Instance();
  if (tracker) tracker->SetGameEnd();
  // Read after SetGameEnd has been called; without a tracker the played time is reported as 0.
  const float played = tracker ? tracker->TimeInGame : 0.f;
  UserBehaviorTracker::SendEndGameTracking(GameplayManager::PlayID, 0, isWin ? "win" : "lose", played, 0);
}

// ---------------------------------------------------------------- stats and rewards

void ChallengeGameplayManager::ChangeStatModifierData(const StatModifierData& record) {
  if (ChallengeModeManager* manager = CurrentManager()) manager->ChangeStatModifierData(record);
}

namespace {
// The items are taken by value, so the coroutine owns them after ClaimReward has returned to the
// calling thread.
Task<void> MergeChallengeRewardsOnMainThread(std::vector<RewardItem> items) {
  auto switchToMainThread = SwitchToMainThread();
  co_await switchToMainThread;
  // Looked up after the switch, because the manager or its mode may be gone by then; the rewards
  // are dropped in that case.
  ChallengeGameplayManager* m = ChallengeGameplayManager::Instance();
  auto run = m ? m->GetGamePlayVariable() : nullptr;
  if (!run) co_return;
  for (const RewardItem& item : items) run->AddReward(item);
}
}  // namespace

void ChallengeGameplayManager::ClaimReward(std::vector<RewardItem> rewardItems) {
  if (rewardItems.empty()) return;
  if (!IsMainThread()) {
    MergeChallengeRewardsOnMainThread(std::move(rewardItems));
    return;
  }
  auto run = GetGamePlayVariable();
  if (!run) return;
  for (const RewardItem& item : rewardItems) run->AddReward(item);
}

std::shared_ptr<GamePlayVariable> ChallengeGameplayManager::GetGamePlayVariable() const {
  ChallengeModeManager* manager = CurrentManager();
  return manager ? manager->gamePlayVariable : nullptr;
}

std::vector<RewardItem> ChallengeGameplayManager::GetAllRewards() const {
  if (CurrentChallengeMode != ChallengeMode::WaveDefense) return {};
  auto run = GetGamePlayVariable();
  return run ? run->GetAllRewards() : std::vector<RewardItem>{};
}

// Goes by the gameplay mode, not by CurrentChallengeMode. The two can differ: ClearMapChallenge
// sets the challenge mode to None and does not touch the gameplay mode itself.
WheelUnit* ChallengeGameplayManager::GetTurnable() const {
  switch (GameplayStatic::CurrentGameplayStatic) {
    case GameplayMode::TowerAttack: {
      const TowerAttackChallengeManager* m = towerAttackChallengeManager.Get();
      return m ? m->Turnable() : nullptr;
    }
    case GameplayMode::WaveDefense: {
      const WaveDefenseChallengeManager* m = waveDefenseChallengeManager.Get();
      return m ? m->Turnable() : nullptr;
    }
    default: return nullptr;
  }
}
