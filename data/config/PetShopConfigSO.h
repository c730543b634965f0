#pragma once
// The packs of the pet shop.
#include <map>
#include <vector>

#include "data/config/ConfigField.h"
#include "data/config/ConfigLoader.h"
#include "data/records/PetShopCategory.h"

ENG_ENUM(PetShopPackType, std::int32_t, Daily = 0, Weekly = 1, Monthly = 2)

struct PetShopPackData {
  PetShopCategory Category = PetShopCategory::None;
  ::Price Price;
  std::vector<RewardItem> RewardItems;
  PetShopPackType PackType = PetShopPackType::Daily;
  std::int32_t MaxPurchaseAmount = 3;
  static void Fields(eng::FieldTable<PetShopPackData>& t);
};

struct PetShopConfigSO {
  static constexpr const char* AssetType = "PetShopConfigSO";
  std::vector<PetShopPackData> PetShopPacks;
  static void Fields(eng::FieldTable<PetShopConfigSO>& t);

  const PetShopPackData* GetPackData(PetShopCategory category) const {
    if (_cache.empty())
      for (auto& p : PetShopPacks) _cache.try_emplace(p.Category, &p);  // the first pack of a category
    auto it = _cache.find(category);
    return it == _cache.end() ? nullptr : it->second;
  }

 private:
  mutable std::map<PetShopCategory, const PetShopPackData*> _cache;
};
