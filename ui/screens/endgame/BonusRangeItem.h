#pragma once
// One range of the reward-multiplier strip: its right edge along the strip (in the arrow's
// local units) and its multiplier.
#include <cstdint>

#include "engine/reflect/FieldTable.h"

struct BonusRangeItem {
  std::int32_t maxX = 0;
  float bonusValue = 1.f;

  static void Fields(eng::FieldTable<BonusRangeItem>& t) { ENG_FIELD_LIST(t, maxX, bonusValue); }
};
