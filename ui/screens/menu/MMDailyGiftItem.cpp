/*
 * Wants the item only when both player data and gift config are present; a level equal to the
 * opening level is enough.
 */
#include "ui/screens/menu/MMDailyGiftItem.h"

#include "data/config/ConfigHolder.h"
#include "data/service/DataManager.h"

bool MMDailyGiftItem::CheckRequire() {
  const auto& player = DataManager::PlayerData;
  const ConfigHolder* holder = ConfigHolder::Instance();
  const DailyGiftConfigSO* config = holder ? holder->DailyGiftConfigSO.get() : nullptr;
  return player && config && player->LevelDisplay >= config->LevelOpen;
}
