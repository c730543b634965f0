#pragma once
// An enemy of the road. Only the per-match counter lives here so far.
#include "gameplay/components/PoolEntity.h"

class EnemyUnit : public PoolEntity {
 public:
  static inline int TotalDeadCounterInMatch = 0;  // enemies killed in this match
};
