#pragma once
// Prices of the extra card by card count.
#include <optional>
#include <vector>

#include "data/config/ConfigField.h"
#include "data/config/ConfigLoader.h"

struct ExtraCardLevelPrice {
  std::int32_t Level = 0;
  ::Price Price;
  static void Fields(eng::FieldTable<ExtraCardLevelPrice>& t);
};

struct ExtraCardConfigSO {
  static constexpr const char* AssetType = "ExtraCardConfigSO";
  std::vector<ExtraCardLevelPrice> LevelPrices;
  static void Fields(eng::FieldTable<ExtraCardConfigSO>& t);

  // The exact row's price, else the highest row not above the level; none when all are above.
  const ::Price* GetPriceForLevelRaw(int level) const;
  std::optional<::Price> GetPriceForLevel(int level) const;  // loop-scaled
  bool CanAfford(int level, int currentCash) const;
  void SyncChallengeTokenWithCash();

  void OnValidate();
  void OnLoaded(const ConfigCheck&) { OnValidate(); }
};

DOVALETH_CONFIG_READER_EXTERN(ExtraCardConfigSO);
