/*
 * Groups the increment tables that are added on top of base values for each completed loop. The
 * six tables on CampaignLoopSO are defaults, and EraConfigs can replace them as a set for one era.
 * GetConfigForEra chooses between the two, so callers need not know which one they got.
 */
#pragma once
// The per-loop increments of the progression tables once the campaign repeats.
#include <memory>
#include <unordered_map>
#include <vector>

#include "data/config/BoostCardConfigSO.h"
#include "data/config/EvolutionConfigSO.h"
#include "data/config/ExtraCardConfigSO.h"
#include "data/config/HeroListDataSO.h"
#include "data/config/IncomeConfigSO.h"
#include "data/config/ItemDataSO.h"
#include "data/config/RowLookup.h"

struct CampaignLoopEraConfig {
  // Matched against the era id passed to GetConfigForEra.
  std::int32_t EraId = 0;
  std::shared_ptr<EvolutionConfigSO> Evolution;
  std::shared_ptr<BoostCardConfigSO> BoostCard;
  std::shared_ptr<ExtraCardConfigSO> ExtraCard;
  std::shared_ptr<IncomeConfigSO> Income;
  std::shared_ptr<ItemDataSO> ItemData;
  std::shared_ptr<HeroListDataSO> HeroListData;
  static void Fields(eng::FieldTable<CampaignLoopEraConfig>& t);
};

struct CampaignLoopSO {
  static constexpr const char* AssetType = "CampaignLoopSO";
  std::shared_ptr<EvolutionConfigSO> Evolution;
  std::shared_ptr<BoostCardConfigSO> BoostCard;
  std::shared_ptr<ExtraCardConfigSO> ExtraCard;
  std::shared_ptr<IncomeConfigSO> Income;
  std::shared_ptr<ItemDataSO> ItemData;
  std::shared_ptr<HeroListDataSO> HeroListData;
  std::vector<CampaignLoopEraConfig> EraConfigs;
  static void Fields(eng::FieldTable<CampaignLoopSO>& t);

  // The era's row, or a new row (not stored) with that id and the six defaults above.
  std::shared_ptr<CampaignLoopEraConfig> GetConfigForEra(int eraId) const;
  // Called from CampaignConfigSO::OnValidate. It is needed after EraConfigs changes, since the
  // lookup may have been built from the old rows.
  void OnValidate() { _eraConfigCache.Reset(); }

 private:
  RowLookup<int> _eraConfigCache;
};

DOVALETH_CONFIG_READER_EXTERN(CampaignLoopSO);
