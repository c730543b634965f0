/*
 * Offers the gameplay tutorial while DataManager has no record of its start, and opens its layer
 * when played.
 */
#include "ui/screens/endgame/CheckShowTutGamePlay.h"

#include "data/service/DataManager.h"
#include "ui/framework/LayerManager.h"

eng::Task<bool> CheckShowTutGamePlay::CheckRequire() { co_return !DataManager::CheckTutorialStarted(TutorialGamePlayKey); }

void CheckShowTutGamePlay::Play() {
  if (LayerManager* layers = LayerManager::Instance()) layers->ShowGamePlayTutorialLayer();
}
