#include "data/service/DataManager.h"

int DataManager::GetCurrentBattlePassSession() {
  if (!PlayerData || !PlayerData->BattlePassData) return -1;
  const auto& list = PlayerData->BattlePassData->SessionActiveList;
  if (!list || list->empty()) return -1;
  return list->back();
}

bool DataManager::CheckTutorialStarted(const std::string& key) {
  if (!PlayerData || !PlayerData->TutorialDataList) return false;
  const auto& list = *PlayerData->TutorialDataList;
  auto it = list.find(key);
  if (it == list.end() || !it->second) return false;
  return it->second->StepComplete && !it->second->StepComplete->empty();
}
