#include "data/config/CampaignLoopSO.h"

std::shared_ptr<CampaignLoopEraConfig> CampaignLoopSO::GetConfigForEra(int eraId) const {
  if (!_isCacheBuilt) {
    _eraConfigCache.clear();
    for (auto& row : EraConfigs) _eraConfigCache.try_emplace(row.EraId, &row);
    _isCacheBuilt = true;
  }
  auto row = std::make_shared<CampaignLoopEraConfig>();
  if (auto it = _eraConfigCache.find(eraId); it != _eraConfigCache.end()) {
    *row = *it->second;
    return row;
  }
  row->EraId = eraId;
  row->Evolution = Evolution;
  row->BoostCard = BoostCard;
  row->ExtraCard = ExtraCard;
  row->Income = Income;
  row->ItemData = ItemData;
  row->HeroListData = HeroListData;
  return row;
}

// ---------------------------------------------------------------- field tables

void CampaignLoopEraConfig::Fields(eng::FieldTable<CampaignLoopEraConfig>& t) {
  ENG_FIELD_LIST(t, EraId, Evolution, BoostCard, ExtraCard, Income, ItemData, HeroListData);
  t.Require("EraId");
}

void CampaignLoopSO::Fields(eng::FieldTable<CampaignLoopSO>& t) {
  ENG_FIELD_LIST(t, Evolution, BoostCard, ExtraCard, Income, ItemData, HeroListData, EraConfigs);
}
