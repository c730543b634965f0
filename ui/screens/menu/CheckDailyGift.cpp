/*
 * Lets the daily gift popup open once the level is high enough, and treats a missing player or
 * configuration as not yet due.
 */
#include "ui/screens/menu/CheckDailyGift.h"

#include "data/config/ConfigHolder.h"
#include "data/service/DataManager.h"
#include "engine/core/Log.h"
#include "ui/framework/LayerManager.h"

eng::Task<bool> CheckDailyGift::CheckRequire() {
  const auto& player = DataManager::PlayerData;
  const ConfigHolder* holder = ConfigHolder::Instance();
  const DailyGiftConfigSO* config = holder ? holder->DailyGiftConfigSO.get() : nullptr;
  if (passedOnce || !player || !config || player->LevelDisplay < config->LevelOpen) co_return false;
  // Set by the check and not by Play, so a passed check is used up even if Play never follows.
  passedOnce = true;
  co_return true;
}

void CheckDailyGift::Play() {
  eng::Log::Info("automatic event: daily gift plays");
  if (LayerManager* layers = LayerManager::Instance()) layers->ShowPopupDailyGift();
}
