#pragma once
// One era of a timeline: its contents in play order and the tables in force while it is played.
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "data/config/BoostCardConfigSO.h"
#include "data/config/CharacterFactoryUpgradeDataSO.h"
#include "data/config/CharacterListDataSO.h"
#include "data/config/ContentDataSO.h"
#include "data/config/EvolutionConfigSO.h"
#include "data/config/ExtraCardConfigSO.h"
#include "data/config/HeroListDataSO.h"
#include "data/config/IncomeConfigSO.h"
#include "data/config/ItemDataSO.h"
#include "data/config/MapDataSO.h"
#include "data/config/TurntableDataSO.h"

struct EraDataSO {
  static constexpr const char* AssetType = "EraDataSO";
  std::int32_t EraIndex = 0;
  std::string EraName;
  AssetAddress BackgroundSprite;
  std::int32_t CashOnStartEra = 0;
  std::int32_t EnergyStartBonus = 10;
  std::int32_t ContentLoopAmount = 0;
  std::shared_ptr<::MapDataSO> MapData;
  AssetAddress Milestone;
  std::vector<std::shared_ptr<ContentDataSO>> Contents;
  std::shared_ptr<CharacterListDataSO> CharacterList;
  std::shared_ptr<HeroListDataSO> HeroList;
  std::shared_ptr<TurntableDataSO> Turntable;
  std::shared_ptr<EvolutionConfigSO> EvolutionConfig;
  std::shared_ptr<ExtraCardConfigSO> ExtraCardConfig;
  std::shared_ptr<BoostCardConfigSO> BoostCardConfig;
  std::shared_ptr<IncomeConfigSO> IncomeConfig;
  std::shared_ptr<CharacterFactoryUpgradeDataSO> CharacterFactoryUpgradeConfig;
  std::shared_ptr<ItemDataSO> ItemConfig;

  static void Fields(eng::FieldTable<EraDataSO>& t);

  // The content whose id is `id`; the lookup is rebuilt on every call while it holds 9
  // entries or fewer, as the stored content expects.
  std::shared_ptr<ContentDataSO> GetContentById(int id);
  std::shared_ptr<ContentDataSO> GetContent(int index) const;
  int GetTotalContents() const { return static_cast<int>(Contents.size()); }

  // Drops unset contents, numbers the rest from 0 and clamps ContentLoopAmount.
  void RebuildContentCache();
  void OnLoaded(const ConfigCheck& c);

 private:
  std::optional<std::unordered_map<int, std::shared_ptr<ContentDataSO>>> _contentCache;
};

DOVALETH_CONFIG_READER_EXTERN(EraDataSO);
