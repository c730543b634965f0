#pragma once
// The first era (timeline and era number) from which a feature applies.
#include <cstdint>

struct EraUnlockData {
  std::int32_t TimelineId = 0;
  std::int32_t EraId = 0;
};
