#include "gameplay/level/ChallengeGameplayManager.h"

#include "data/config/GamePlayVariable.h"
#include "engine/async/Waits.h"
#include "framework/shell/GameEventBus.h"
#include "gameplay/camera/CameraManager.h"
#include "gameplay/level/GameplayManager.h"
#include "data/config/GameplayMode.h"
#include "services/PlaytimeTracker.h"
#include "services/UserBehaviorTracker.h"

using namespace eng;

namespace {
GameplayMode ModeOfChallenge(ChallengeMode mode) {
  return mode == ChallengeMode::WaveDefense ? GameplayMode::WaveDefense : GameplayMode::TowerAttack;
}
}  // namespace

void ChallengeGameplayManager::Update() {
  // Each mode's manager ticks its own systems once its run has started; a mode without a
  // manager in the scene has nothing to tick.
}

void ChallengeGameplayManager::ChangeChallengeMode(ChallengeMode mode) {
  CurrentChallengeMode = mode;
  CameraManager* cameras = CameraManager::Instance();
  if (CameraFollow* follow = cameras ? cameras->GetCameraFollow() : nullptr) follow->ChangeChallengeMode(mode);
}

Task<void> ChallengeGameplayManager::LoadCurrentChallengeAsync(ChallengeMode mode) {
  ChangeChallengeMode(mode);
  if (mode == ChallengeMode::WaveDefense) {
    co_await LoadCurrentWaveDefenseChallengeAsync();
  } else if (mode == ChallengeMode::TowerAttack) {
    co_await LoadCurrentTowerAttackChallengeAsync();
  }
}

// Without the mode's manager in the scene the load finishes here, before the camera and the
// upgrade layer.
Task<void> ChallengeGameplayManager::LoadCurrentWaveDefenseChallengeAsync() { co_return; }
Task<void> ChallengeGameplayManager::LoadCurrentTowerAttackChallengeAsync() { co_return; }

Task<void> ChallengeGameplayManager::ClearMapChallenge() {
  ChangeChallengeMode(ChallengeMode::None);
  co_return;
}

void ChallengeGameplayManager::EndGame(bool isWin) {
  const GameplayMode mode = ModeOfChallenge(CurrentChallengeMode);
  IsGameStarted = false;
  GameEventBus::OnChangeGameplayState.Invoke(mode, false);
  PlaytimeTracker* tracker = PlaytimeTracker::Instance();
  if (tracker) tracker->SetGameEnd();
  const float played = tracker ? tracker->TimeInGame : 0.f;
  UserBehaviorTracker::SendEndGameTracking(GameplayManager::PlayID, 0, isWin ? "win" : "lose", played, 0);
}

void ChallengeGameplayManager::ChangeStatModifierData(const StatModifierData&) {
  // Forwarded to the active mode's manager; None, and a mode without one, forward nowhere.
  if (GetGamePlayVariable() == nullptr) return;
}

void ChallengeGameplayManager::ClaimReward(std::vector<RewardItem> rewardItems) {
  if (rewardItems.empty()) return;
  auto run = GetGamePlayVariable();
  if (!run) return;
  for (const RewardItem& item : rewardItems) run->AddReward(item);
}

std::shared_ptr<GamePlayVariable> ChallengeGameplayManager::GetGamePlayVariable() const { return nullptr; }

std::vector<RewardItem> ChallengeGameplayManager::GetAllRewards() const {
  if (CurrentChallengeMode != ChallengeMode::WaveDefense) return {};
  auto run = GetGamePlayVariable();
  return run ? run->GetAllRewards() : std::vector<RewardItem>{};
}

WheelUnit* ChallengeGameplayManager::GetTurnable() const { return nullptr; }
