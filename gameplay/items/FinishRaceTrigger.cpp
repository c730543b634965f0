#include "gameplay/items/FinishRaceTrigger.h"

#include "gameplay/level/GameplayManager.h"

void FinishRaceTrigger::HandleWheelCollision() {
  // The trigger stays on the road and reacts once per run.
  RegisterEvents(false);
  if (GameplayManager* run = GameplayManager::Instance()) run->BeginFinishRace();
}
