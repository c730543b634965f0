#pragma once
// A cash tower on the road: a health tower that the wheel must not touch. `Color` tints it
// (per placement).
#include "engine/math/MathTypes.h"
#include "gameplay/items/ItemUnit.h"

class CashTowerController : public ItemUnit {
 public:
  eng::Vector4 Color{1.f, 1.f, 1.f, 1.f};  // RGBA

  static void Fields(eng::FieldTable<CashTowerController>& t) {
    t.Base<ItemUnit>();
    ENG_FIELD_LIST(t, Color);
  }

  static inline int TotalDeadCounterInMatch = 0;  // cash towers destroyed in this match
};
