#include "data/service/DataManager.h"

int DataManager::GetCurrentBattlePassSession() {
  if (!PlayerData || !PlayerData->BattlePassData) return -1;
  const auto& list = PlayerData->BattlePassData->SessionActiveList;
  if (!list || list->empty()) return -1;
  return list->back();
}
