#pragma once
// The player's campaign position as analytics events carry it.
#include <cstdint>

struct TrackingStageValues {
  std::int32_t current_stage = 0;        // PlayerData.LevelDisplay
  std::int32_t timeline_id = 0;          // LevelSaveData.TimeLineIdDisplay
  std::int32_t era_id = 0;               // LevelSaveData.EraId
  std::int32_t current_stage_reset = 0;  // LevelSaveData.EraLevelStage
  std::int32_t loop_era_number = 0;      // LevelSaveData.EraLoopAmount

  // From the live player record (all 0 without one).
  static TrackingStageValues Current();
};
