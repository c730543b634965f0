#pragma once
// Which currencies the currency bar shows; empty means every entry may show.
#include <vector>

#include "data/records/RewardType.h"

struct UICurrencyData {
  std::vector<RewardType> ShowCurrencies;
};
