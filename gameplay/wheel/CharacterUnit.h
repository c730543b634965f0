#pragma once
// A crowd unit released by the wheel. Only the per-match counters live here so far.
#include "gameplay/components/PoolEntity.h"

class CharacterUnit : public PoolEntity {
 public:
  static inline int Count = 0;                // units alive in this match
  static inline int TotalCounterInMatch = 0;  // units released in this match
};
