/*
 * Chooses who receives a stat record by the gameplay mode alone; when the chosen manager has no
 * instance, the record is dropped silently, just as it is in the default case.
 */
#include "gameplay/items/StatModifierItem.h"

#include "gameplay/level/ChallengeGameplayManager.h"
#include "gameplay/level/GameplayManager.h"
#include "data/config/GameplayStatic.h"

void stat_modifier::HandToRun(StatModifierData& data) {
  switch (GameplayStatic::CurrentGameplayStatic) {
    case GameplayMode::WaveDefense:
      if (ChallengeGameplayManager* challenge = ChallengeGameplayManager::Instance())
        challenge->ChangeStatModifierData(data);
      break;
    case GameplayMode::Main:
      if (GameplayManager* run = GameplayManager::Instance()) run->ChangeStatModifierData(data);
      break;
    default:  // tower attack and no run: nobody takes it
      break;
  }
}
