#pragma once
// A new player's record installed as the live one (after a shutdown of the last), with a
// currency record and the progress a screen test starts from.
#include <memory>

#include "data/records/PlayerData.h"
#include "data/service/DataManager.h"

namespace testing_support {

inline PlayerData& InstallFreshPlayer(int timeline, int timelineDisplay, int era) {
  DataManager::Shutdown();
  DataManager::PlayerData = std::make_shared<PlayerData>();
  PlayerData& p = *DataManager::PlayerData;
  p.Currency = std::make_shared<Currency>();
  p.LevelSaveData->TimeLineId = timeline;
  p.LevelSaveData->TimeLineIdDisplay = timelineDisplay;
  p.LevelSaveData->EraId = era;
  return p;
}

}  // namespace testing_support
