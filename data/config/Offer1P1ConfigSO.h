#pragma once
// The 1+1 offer: where in the campaign it opens, and the rewards its free half gives once the
// paid half is bought.
#include <cstdint>
#include <vector>

#include "data/config/IAPProductSO.h"

struct Offer1P1ConfigSO {
  static constexpr const char* AssetType = "Offer1P1ConfigSO";
  std::int32_t unlockTimeLine = 0;
  std::int32_t unlockEra = 0;
  std::vector<RewardItem> FreeRewardItems;
  static void Fields(eng::FieldTable<Offer1P1ConfigSO>& t);
};

DOVALETH_CONFIG_READER_EXTERN(Offer1P1ConfigSO);
