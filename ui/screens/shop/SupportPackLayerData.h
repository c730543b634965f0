#pragma once
// The support packs to offer, in order.
#include <vector>

#include "data/config/IAPProductSO.h"

struct SupportPackLayerData {
  std::vector<IAPCategory> SupportPacks;
};
