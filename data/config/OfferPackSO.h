#pragma once
// The offer packs: which store product is offered where in the campaign, how often and how long.
#include <unordered_map>
#include <vector>

#include "data/config/IAPProductSO.h"

// A bit set matching the game states MainMenu 1 and InGame 2.
ENG_ENUM(AppearPlaceType, std::int32_t, None = 0, MainMenu = 1, InGame = 2, Both = 3)

struct OfferPackCondition {
  AppearPlaceType appearType = AppearPlaceType::None;
  std::int32_t levelAppear = 1;
  std::int32_t timelineAppear = 0;
  std::int32_t eraAppear = 0;
  std::int32_t maxAppearCount = 1;
  std::int32_t cooldownAfterHide = 1440;  // minutes
  ENG_FIELDS(OfferPackCondition, appearType, levelAppear, timelineAppear, eraAppear, maxAppearCount, cooldownAfterHide)

  AppearPlaceType AppearType() const { return appearType; }
  int LevelAppear() const { return levelAppear; }
  int MaxAppearCount() const { return maxAppearCount; }
  int CooldownAfterHide() const { return cooldownAfterHide; }
  void SetCooldownAfterHideOverride(int minutes) { cooldownAfterHide = minutes; }
};

struct OfferPackData {
  IAPCategory iapCategory = IAPCategory::None;
  OfferPackCondition condition;
  std::int32_t Priority = 0;
  static void Fields(eng::FieldTable<OfferPackData>& t) {
    ENG_FIELD_LIST(t, iapCategory, condition, Priority);
    t.Require("iapCategory");
  }
  IAPCategory GetIAPCategory() const { return iapCategory; }
  const OfferPackCondition& Condition() const { return condition; }
};

struct OfferPackSO {
  static constexpr const char* AssetType = "OfferPackSO";
  std::vector<OfferPackData> offerPacks;
  ENG_FIELDS(OfferPackSO, offerPacks)

  // The first row of the category, or null.
  const OfferPackData* GetOfferPackDataByCategory(IAPCategory category) const {
    if (!_built) BuildCategoryCache();
    auto it = _categoryCache.find(category);
    return it == _categoryCache.end() ? nullptr : it->second;
  }
  void BuildCategoryCache() const {
    _categoryCache.clear();
    for (auto& p : offerPacks) _categoryCache.try_emplace(p.iapCategory, &p);
    _built = true;
  }

 private:
  mutable std::unordered_map<IAPCategory, const OfferPackData*> _categoryCache;
  mutable bool _built = false;
};
