/*
 * Settles a finished run: shows the outcome, reports achievements, pays the era's gems on a win,
 * moves the level on and saves. The path splits on whether the gameplay tutorial had been started
 * before this call. If so, counters and unlocks are reported and the level changes by the result;
 * if not, the tutorial is completed and progress is set to the first level. The save comes last so
 * that it follows all these changes.
 */
#include "ui/screens/endgame/UIEndGameLayer.h"

#include "data/service/DataManager.h"
#include "engine/reflect/FieldCodecs.h"
#include "framework/services/AchievementIds.h"
#include "framework/services/AchievementUtility.h"
#include "framework/services/GameServicesSystem.h"
#include "framework/shell/GameEventBus.h"
#include "gameplay/enemies/EnemyUnit.h"
#include "gameplay/items/CashTowerController.h"
#include "gameplay/level/GameplayManager.h"
#include "gameplay/wheel/CharacterUnit.h"
#include "services/UserBehaviorTracker.h"
#include "ui/screens/VictoryPanel.h"

void UIEndGameLayer::Fields(eng::FieldTable<UIEndGameLayer>& t) {
  t.Base<LayerBase>();
  ENG_FIELD_LIST(t, victoryPanel);
}

// Timeline k counts as done once the player is past it or in its era 5. For k = 2, timeline 3 era
// 1 and timeline 2 era 5 pass, while timeline 2 era 4 does not.
bool UIEndGameLayer::TimelineCompleted(int k, int timelineId, int eraId) {
  return timelineId > k || (timelineId == k && eraId == 5);
}

std::string UIEndGameLayer::TimelineAchievement(int k) {
  switch (k) {
    case 1: return AchievementIds::Get(AchievementIds::achievement_time_traveler_i);
    case 2: return AchievementIds::Get(AchievementIds::achievement_time_traveler_ii);
    case 3: return AchievementIds::Get(AchievementIds::achievement_time_traveler_iii);
    case 4: return AchievementIds::Get(AchievementIds::achievement_time_traveler_iv);
    case 5: return AchievementIds::Get(AchievementIds::achievement_multiverse_overlord);
    default: return {};
  }
}

// Unlocks one achievement at a time, starting the next from the callback of the last and only if
// that succeeded. At timeline 3 era 2, starting from k = 1, it unlocks 1 and 2 and stops at 3. The
// callback may run later, so it captures everything by value.
void UIEndGameLayer::UnlockTimelineChain(int timelineId, int eraId, Unlocker unlock, int k) {
  if (k > 5 || !unlock || !TimelineCompleted(k, timelineId, eraId)) return;
  const std::string id = TimelineAchievement(k);
  Unlocker next = unlock;
  unlock(id, [timelineId, eraId, next, k](bool ok) {
    if (ok) UnlockTimelineChain(timelineId, eraId, next, k + 1);
  });
}

void UIEndGameLayer::InitData(UIEndGameData data) {
  LayerBase::InitData();
  // Kept from before the tutorial is marked complete below; the last steps still need the earlier
  // answer.
  const bool started = DataManager::CheckTutorialStarted(UserBehaviorTracker::TutorialGamePlayKey);
  if (victoryPanel) {
    victoryPanel->SetActive(data.IsWinMatch, !started);
    victoryPanel->ShowOutcome(data.IsWinMatch, data.Progress);
  }

  PlayerData* p = DataManager::PlayerData.get();
  auto addStartEraGems = [p] {
    if (p && p->GemStartEra > 0) DataManager::ChangeGem(p->GemStartEra, true, false);
  };
  if (started) {
    const LevelSaveData* level = p ? p->LevelSaveData.get() : nullptr;
    if (level && level->TimeLineId > 0 && level->EraId > 0 && level->ContentId >= 0)
      GameServicesSystem::Unlock(AchievementIds::Get(AchievementIds::achievement_gate_crusher));
    GameServicesSystem::Increment(AchievementIds::Get(AchievementIds::achievement_microscopic_army),
                                  CharacterUnit::TotalCounterInMatch);
    GameServicesSystem::Increment(AchievementIds::Get(AchievementIds::achievement_bot_slayer),
                                  EnemyUnit::TotalDeadCounterInMatch);
    GameServicesSystem::Increment(AchievementIds::Get(AchievementIds::achievement_wise_investor),
                                  CashTowerController::TotalDeadCounterInMatch);
    if (data.IsWinMatch) {
      if (level)
        UnlockTimelineChain(level->TimeLineId, level->EraId, [](const std::string& id, std::function<void(bool)> done) {
          AchievementUtility::UnlockAchievement(id, std::move(done));
        });
      addStartEraGems();
    }
  } else {
    // The first end of a run, inside the gameplay tutorial: the campaign starts from the top.
    DataManager::SetTutorialComplete(UserBehaviorTracker::TutorialGamePlayKey, {1}, true);
    GameEventBus::OnCompleteGamePlayTutorial.Invoke();
    if (p) {
      // A player without level data gets a fresh record, so the reset below has something to write
      // to.
      if (!p->LevelSaveData) p->LevelSaveData = std::make_shared<LevelSaveData>();
      LevelSaveData& level = *p->LevelSaveData;
      level.TimeLineId = 1;
      level.EraId = 1;
      level.ContentId = 0;
      level.Milestone = 0.f;
      p->LevelDisplay = 1;
      // Takes away exactly the balance: with 250 cash the change is -250, leaving 0.
      if (p->Currency) DataManager::ChangeCash(-p->Currency->Cash, true, false);
    }
    if (data.IsWinMatch) addStartEraGems();
  }
  if (GameplayManager* level = GameplayManager::Instance()) level->HasSpawnCardFromX2Button = false;
  // Skipped on the tutorial path, which has just set the position to timeline 1, era 1 and must
  // keep it even after a win.
  if (started) DataManager::ChangeLevel(data.IsWinMatch, false);
  DataManager::DecrementNewHeroBoost(false);
  DataManager::SavePlayerData().Forget();
}
