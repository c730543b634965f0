/*
 * Holds the packs on sale in the pet shop and finds one by its category through a RowLookup.
 * Categories are meant as unique keys: a second pack of the same category is not reached by
 * GetPackData.
 */
#pragma once
// The packs of the pet shop.
#include <map>
#include <vector>

#include "data/config/ConfigField.h"
#include "data/config/ConfigLoader.h"
#include "data/config/RowLookup.h"
#include "data/records/PetShopCategory.h"

ENG_ENUM(PetShopPackType, std::int32_t, Daily = 0, Weekly = 1, Monthly = 2)

struct PetShopPackData {
  PetShopCategory Category = PetShopCategory::None;
  ::Price Price;
  std::vector<RewardItem> RewardItems;
  PetShopPackType PackType = PetShopPackType::Daily;
  // Starts at 3; no check on load limits the value.
  std::int32_t MaxPurchaseAmount = 3;
  static void Fields(eng::FieldTable<PetShopPackData>& t);
};

struct PetShopConfigSO {
  static constexpr const char* AssetType = "PetShopConfigSO";
  std::vector<PetShopPackData> PetShopPacks;
  static void Fields(eng::FieldTable<PetShopConfigSO>& t);

  // The result points into PetShopPacks, so it must not be kept across a change of that vector.
  const PetShopPackData* GetPackData(PetShopCategory category) const {
    // The first pack of a category.
    return _cache.Find(PetShopPacks, category, [](const PetShopPackData& p) { return p.Category; });
  }

 private:
  RowLookup<PetShopCategory> _cache;
};

DOVALETH_CONFIG_READER_EXTERN(PetShopConfigSO);
