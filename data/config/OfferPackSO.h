#pragma once
// The offer packs: which store product is offered where in the campaign, how often and how
// long, and the rule that decides whether a pack may be shown now.
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "data/config/IAPProductSO.h"
#include "data/config/RowLookup.h"

struct PackAppearanceData;

// A bit set matching the game states MainMenu 1 and InGame 2.
ENG_ENUM(AppearPlaceType, std::int32_t, None = 0, MainMenu = 1, InGame = 2, Both = 3)

struct OfferPackCondition {
  AppearPlaceType appearType = AppearPlaceType::None;
  std::int32_t levelAppear = 1;
  std::int32_t timelineAppear = 0;
  std::int32_t eraAppear = 0;
  // Showings after which a declined pack goes; 0 or less: no limit.
  std::int32_t maxAppearCount = 1;
  // Minutes the pack's limited-time window lasts from its cooldown start; 0 or less: forever.
  std::int32_t cooldownAfterHide = 1440;
  static void Fields(eng::FieldTable<OfferPackCondition>& t);

  AppearPlaceType AppearType() const { return appearType; }
  int LevelAppear() const { return levelAppear; }
  int MaxAppearCount() const { return maxAppearCount; }
  int CooldownAfterHide() const { return cooldownAfterHide; }
  void SetCooldownAfterHideOverride(int minutes) { cooldownAfterHide = minutes; }

  // True while the window runs: no record or no start yet, no end, or fewer minutes gone than
  // the window (a clock set back counts as inside). An unreadable start counts as outside.
  bool CanShowCoolDown(const PackAppearanceData* data) const;
  // The place test: level reached, the state matches the appear type (every type matches in
  // state None), and the player stands at the pack's timeline and era.
  bool CanAppear(int currentLevel, int currentSceneType, int currentTimeline, int currentEra) const;
  bool CanShowAgain(int currentShowCount) const { return currentShowCount < maxAppearCount || maxAppearCount < 1; }
  bool HasReachedAppearLimit(int currentShowCount) const {
    return currentShowCount >= maxAppearCount && maxAppearCount > 0;
  }
};

struct OfferPackData {
  IAPCategory iapCategory = IAPCategory::None;
  OfferPackCondition condition;
  // Lower is offered first.
  std::int32_t Priority = 0;
  static void Fields(eng::FieldTable<OfferPackData>& t);
  IAPCategory GetIAPCategory() const { return iapCategory; }
  const OfferPackCondition& Condition() const { return condition; }

  // Whether the pack may be offered now, from the player's record and the game state.
  bool CanDisplay() const;
  // The store id of the pack's product, as the purchase service knows it; none without one.
  std::optional<std::string> GetProductId() const;
  // The window is over and the player has not declined the last chance yet.
  bool IsShowLastTime() const;
  bool CanShowCoolDown(const PackAppearanceData* data) const { return condition.CanShowCoolDown(data); }
};

struct OfferPackSO {
  static constexpr const char* AssetType = "OfferPackSO";
  std::vector<OfferPackData> offerPacks;
  static void Fields(eng::FieldTable<OfferPackSO>& t);

  // The first row of the category, or null.
  const OfferPackData* GetOfferPackDataByCategory(IAPCategory category) const;
  void BuildCategoryCache() const;
  // The rows that may be offered now, lowest Priority first; a new list on every call.
  std::vector<const OfferPackData*> GetValidOfferPacks() const;

  void OnLoaded(const ConfigCheck&) { _categoryCache.Reset(); }

 private:
  static IAPCategory CategoryOf(const OfferPackData& p) { return p.iapCategory; }
  RowLookup<IAPCategory> _categoryCache;
};

DOVALETH_CONFIG_READER_EXTERN(OfferPackSO);
