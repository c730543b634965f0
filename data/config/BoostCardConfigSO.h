/*
 * Declares the boost price table, which is renumbered as soon as it is loaded and then queried by
 * level and star.
 */
#pragma once
// Prices of the card boost by card level, one price per star.
#include <optional>
#include <unordered_map>
#include <vector>

#include "data/config/ConfigField.h"
#include "data/config/ConfigLoader.h"
#include "data/config/RowLookup.h"

struct BoostCardLevelPrice {
  std::int32_t Level = 0;
  std::vector<::Price> Prices;
  static void Fields(eng::FieldTable<BoostCardLevelPrice>& t);
};

struct BoostCardConfigSO {
  static constexpr const char* AssetType = "BoostCardConfigSO";
  std::vector<BoostCardLevelPrice> LevelPrices;
  static void Fields(eng::FieldTable<BoostCardConfigSO>& t);

  // This table's own price without loop scaling, or null; GetPriceForLevel also uses it on other
  // tables.
  const ::Price* GetPriceForLevelRaw(int level, int currentStar) const;
  std::optional<::Price> GetPriceForLevel(int level, int currentStar) const;  // loop-scaled
  bool CanAfford(int level, int currentStar, int currentCash) const;
  void SyncChallengeTokenWithCash();

  void OnValidate();
  void OnLoaded(const ConfigCheck&) { OnValidate(); }

 private:
  // Keyed by Level, so changing rows or their levels calls for OnValidate.
  RowLookup<int> _levelPriceCache;
};

DOVALETH_CONFIG_READER_EXTERN(BoostCardConfigSO);
