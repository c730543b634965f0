#pragma once
// The special offer: a timed chain of free and paid reward steps, claimed strictly in order,
// open for a number of hours from the first time the game asks for it.
#include <cstdint>
#include <vector>

#include "data/config/IAPProductSO.h"

struct SpecialOfferPackConfigData {
  std::vector<RewardItem> RewardItems;
  bool IsPaid = false;
  // The product that sells a paid step (SpecialOfferPack1..5); None for a free step.
  ::IAPCategory IAPCategory = ::IAPCategory::None;
  static void Fields(eng::FieldTable<SpecialOfferPackConfigData>& t);
};

struct SpecialOfferPackConfigSO {
  static constexpr const char* AssetType = "SpecialOfferPackConfigSO";
  // The chain may appear from this timeline (displayed id), and from this era on that timeline.
  std::int32_t unlockTimeLine = 0;
  std::int32_t unlockEra = 0;
  std::vector<SpecialOfferPackConfigData> specialOfferPackConfigData;
  std::int32_t offerDurationHours = 24;
  static void Fields(eng::FieldTable<SpecialOfferPackConfigSO>& t);
  void OnLoaded(const ConfigCheck& c) const;
};

DOVALETH_CONFIG_READER_EXTERN(SpecialOfferPackConfigSO);
