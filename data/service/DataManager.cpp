#include "data/service/DataManager.h"

bool DataManager::CheckTutorialStarted(const std::string& key) {
  if (!PlayerData || !PlayerData->TutorialDataList) return false;
  const auto& list = *PlayerData->TutorialDataList;
  auto it = list.find(key);
  if (it == list.end() || !it->second) return false;
  return it->second->StepComplete && !it->second->StepComplete->empty();
}
