/*
 * Closes a challenge match: InitData switches the two panels, settles a win for the current mode
 * and then adds the match's unit counters to two achievements. A settlement spends one key, works
 * out and grants the level's rewards, and only then changes the level, so the rewards belong to
 * the level just won.
 */
#include "ui/screens/challenge/UIEndChallengeMatchLayer.h"

#include "data/service/DataManager.h"
#include "engine/core/Log.h"
#include "engine/reflect/FieldCodecs.h"
#include "framework/services/AchievementIds.h"
#include "framework/services/GameServicesSystem.h"
#include "framework/shell/GameEventBus.h"
#include "gameplay/enemies/EnemyUnit.h"
#include "gameplay/level/ChallengeGameplayManager.h"
#include "gameplay/wheel/CharacterUnit.h"
#include "ui/screens/challenge/ChallengeRewards.h"
#include "ui/screens/challenge/UIEndChallengeLosePanel.h"
#include "ui/screens/challenge/UIEndChallengeVictoryPanel.h"
#include "ui/screens/currency/TicketSystem.h"

void UIEndChallengeMatchLayer::Fields(eng::FieldTable<UIEndChallengeMatchLayer>& t) {
  t.Base<LayerBase>();
  ENG_FIELD_LIST(t, victoryPanel, losePanel);
}

namespace {
// Takes one key of the given type; without a ticket system nothing is spent and the settlement
// carries on.
void Spend(TicketType key) {
  if (TicketSystem* tickets = TicketSystem::Instance()) tickets->ConsumeTicket(key, 1, false);
}
}  // namespace

bool UIEndChallengeMatchLayer::SettleTowerAttackWin() {
  Spend(TicketType::GreenKey);
  auto rewards = ChallengeRewards::TowerAttack();
  if (!rewards) {
    // Refused when the configuration loads; should a level still pay nothing, the spent key
    // is at least kept on disk.
    eng::Log::Warning("challenge end: the tower-attack level has no rewards; the level stays");
    DataManager::SavePlayerData().Forget();
    return false;
  }
  // The grant returns a callable that may be empty. Running it here announces the change at once,
  // whereas the wave-defence win leaves it uncalled.
  if (auto changed = DataManager::OnClaimReward(*rewards, "", "", true, false, 1.f)) changed();
  DataManager::ChangeLevelTowerAttack(true);
  const auto& player = DataManager::PlayerData;
  // LevelDisplay is read after the level change, so the event goes out when the new value is even:
  // for 4, but not for 5.
  if (player && player->TowerAttackData && player->TowerAttackData->LevelDisplay % 2 == 0)
    GameEventBus::OnArenaEvenLevelReached.Invoke();
  return true;
}

// An empty reward list skips only the grant here: the key is still spent and the level still
// changes, while a tower-attack win without rewards keeps its level.
void UIEndChallengeMatchLayer::SettleWaveDefenseWin() {
  Spend(TicketType::GoldKey);
  const auto rewards = ChallengeRewards::WaveDefense();
  // The change events are left to the continue step's fly.
  if (!rewards.empty()) DataManager::OnClaimReward(rewards, "", "", true, false, 1.f);
  DataManager::ChangeLevelWaveDefense(true);
}

void UIEndChallengeMatchLayer::InitData(UIEndGameData data) {
  LayerBase::InitData();
  // The panels read the level before the win raises it.
  if (victoryPanel) victoryPanel->SetActive(data.IsWinMatch);
  if (losePanel) losePanel->SetActive(!data.IsWinMatch);
  const ChallengeMode mode = ChallengeGameplayManager::CurrentChallengeMode;
  // A loss, or a win in another mode, settles nothing and goes straight on to the achievement
  // counts.
  if (data.IsWinMatch && mode == ChallengeMode::TowerAttack) {
    if (!SettleTowerAttackWin()) return;
  } else if (data.IsWinMatch && mode == ChallengeMode::WaveDefense) {
    SettleWaveDefenseWin();
  }
  GameServicesSystem::Increment(AchievementIds::Get(AchievementIds::achievement_microscopic_army),
                                CharacterUnit::TotalCounterInMatch);
  GameServicesSystem::Increment(AchievementIds::Get(AchievementIds::achievement_bot_slayer),
                                EnemyUnit::TotalDeadCounterInMatch);
}
