#pragma once
// One candidate of a chain lightning, placed relative to the hero: RelZ along its flight,
// RelX to its right.
#include <cstdint>

#include "engine/math/MathTypes.h"

struct TargetSortInfo {
  std::int32_t SortedIndex = 0;
  float RelX = 0.f;
  float RelZ = 0.f;
  eng::Vector3 WorldPos{0.f, 0.f, 0.f};
};
