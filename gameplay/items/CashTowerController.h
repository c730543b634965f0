#pragma once
// A cash tower on the road. Only the per-match counter lives here so far.
#include "gameplay/components/PoolEntity.h"

class CashTowerController : public PoolEntity {
 public:
  static inline int TotalDeadCounterInMatch = 0;  // cash towers destroyed in this match
};
