#include "data/config/OfferChainPackConfigSO.h"

#include <set>

#include "engine/reflect/FieldCodecs.h"

void SpecialOfferPackConfigSO::OnLoaded(const ConfigCheck& c) const {
  // A paid step is sold by a product of its own: two steps on one product would let one
  // purchase stand for both.
  std::set<::IAPCategory> seen;
  for (const auto& step : specialOfferPackConfigData) {
    if (!step.IsPaid) continue;
    if (step.IAPCategory == ::IAPCategory::None) c.Fail("specialOfferPackConfigData", "a paid step needs its product");
    if (!seen.insert(step.IAPCategory).second) c.Fail("specialOfferPackConfigData", "two paid steps share one product");
  }
}

// ---------------------------------------------------------------- field tables

void SpecialOfferPackConfigData::Fields(eng::FieldTable<SpecialOfferPackConfigData>& t) {
  ENG_FIELD_LIST(t, RewardItems, IsPaid, IAPCategory);
}

void SpecialOfferPackConfigSO::Fields(eng::FieldTable<SpecialOfferPackConfigSO>& t) {
  ENG_FIELD_LIST(t, unlockTimeLine, unlockEra, specialOfferPackConfigData, offerDurationHours);
}

// ---------------------------------------------------------------- the reader, compiled here once

DOVALETH_CONFIG_READER(SpecialOfferPackConfigSO);
