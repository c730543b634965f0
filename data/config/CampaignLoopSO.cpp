/*
 * Picks the loop increment tables for an era: its own row when there is one, otherwise the
 * defaults of the whole campaign.
 */
#include "data/config/CampaignLoopSO.h"

#include "engine/reflect/FieldCodecs.h"

std::shared_ptr<CampaignLoopEraConfig> CampaignLoopSO::GetConfigForEra(int eraId) const {
  // A fresh row is returned either way, so reassigning its members leaves EraConfigs alone. The
  // tables behind the pointers are still shared with the stored ones.
  auto row = std::make_shared<CampaignLoopEraConfig>();
  // A found row is taken whole. A table left unset in it stays null and is not filled from the
  // defaults.
  if (auto* found = _eraConfigCache.Find(EraConfigs, eraId, [](const CampaignLoopEraConfig& r) { return r.EraId; })) {
    *row = *found;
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
  // EraId is the lookup key, so a row must state it.
  t.Require("EraId");
}

void CampaignLoopSO::Fields(eng::FieldTable<CampaignLoopSO>& t) {
  ENG_FIELD_LIST(t, Evolution, BoostCard, ExtraCard, Income, ItemData, HeroListData, EraConfigs);
}

// ---------------------------------------------------------------- the reader, compiled here once

DOVALETH_CONFIG_READER(CampaignLoopSO);
