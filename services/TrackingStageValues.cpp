/*
 * Takes a snapshot of the campaign position. Without level data only current_stage is filled;
 * later changes to the player do not reach the copy.
 */
#include "services/TrackingStageValues.h"

#include "data/service/DataManager.h"

TrackingStageValues TrackingStageValues::Current() {
  TrackingStageValues v;
  const auto& pd = DataManager::PlayerData;
  if (!pd) return v;
  v.current_stage = pd->LevelDisplay;
  if (const auto& level = pd->LevelSaveData) {
    v.timeline_id = level->TimeLineIdDisplay;
    v.era_id = level->EraId;
    v.current_stage_reset = level->EraLevelStage;
    v.loop_era_number = level->EraLoopAmount;
  }
  return v;
}
