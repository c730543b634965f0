#pragma once
// What every currency drop effect of a dying item shares: how many pieces a drop may make
// (read by the gem drop), the range of the total value rolled per drop, whether pieces fly on
// to the counter at once, and (for keys, trophies and tokens) whether the effect drops at all.
#include <cstdint>

#include "engine/math/MathTypes.h"
#include "gameplay/components/BaseComponent.h"

class DropEffectBase : public BaseComponent {
 public:
  std::int32_t minCurrencyItems = 1;
  std::int32_t maxCurrencyItems = 1;
  eng::Vector2 CurrencyValue{0.f, 0.f};
  bool flyUp = true;
  bool CanDrop = false;

  static void Fields(eng::FieldTable<DropEffectBase>& t) {
    t.Base<BaseComponent>();
    ENG_FIELD_LIST(t, minCurrencyItems, maxCurrencyItems, CurrencyValue, flyUp, CanDrop);
  }
};
