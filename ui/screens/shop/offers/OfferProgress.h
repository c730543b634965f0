#pragma once
// The offers' unlock test on the saved campaign position: past the timeline (displayed id), or
// on it at the era or later.
#include "data/service/DataManager.h"

namespace OfferProgress {

inline bool Reached(int timeline, int era) {
  const auto& player = DataManager::PlayerData;
  if (!player || !player->LevelSaveData) return false;
  const auto& level = *player->LevelSaveData;
  return level.TimeLineIdDisplay > timeline || (level.TimeLineIdDisplay == timeline && level.EraId >= era);
}

}  // namespace OfferProgress
