#pragma once
// The victory panel of a finished campaign level. So far only the position of the level that
// has just ended, kept for the end-of-level analytics.
#include <cstdint>

class VictoryPanel {
 public:
  static inline std::int32_t TimeLineId = 0;  // the displayed timeline id
  static inline std::int32_t EraId = 0;
  static inline std::int32_t LevelDisplay = 0;
  static inline std::int32_t EraLevelStage = 0;
  static inline std::int32_t EraLoopAmount = 0;
};
