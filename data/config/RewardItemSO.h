/*
 * Declares the small tables and the few rules that go with them. Reward icons are found through a
 * cached lookup on type and item id, guns by a plain scan that returns a copy. Most of the other
 * tables are bare values with defaults, and the free-gem and heart tables check their values in
 * OnLoaded. Apart from the build flags, each top-level table names its asset type and has a reader
 * declared at the end.
 */
#pragma once
// Icons of reward kinds, and the other small tables of the meta-game screens.
#include <map>
#include <vector>

#include "data/config/ConfigField.h"
#include "data/config/ConfigLoader.h"
#include "data/config/RowLookup.h"
#include "engine/math/MathTypes.h"

struct RewardItemSOData {
  std::int32_t ItemId = 0;
  ::RewardType RewardType = ::RewardType::None;
  AssetAddress Icon;
  AssetAddress BgSprite;
  static void Fields(eng::FieldTable<RewardItemSOData>& t);
};

struct RewardItemSO {
  static constexpr const char* AssetType = "RewardItemSO";
  std::vector<RewardItemSOData> rewardItems;
  static void Fields(eng::FieldTable<RewardItemSO>& t);

  // Both parts must match: a row for the same type with item id 0 does not stand in for item id 7.
  const RewardItemSOData* GetRewardItem(RewardType type, int itemId) const {
    return _rewardItemCache.Find(rewardItems, {type, itemId}, KeyOf);
  }
  // Call this after changing rewardItems in place. It is const because the lookup is only a cache
  // beside the rows.
  void RebuildCache() const {
    _rewardItemCache.Reset();
    _rewardItemCache.Positions(rewardItems, KeyOf);
  }

 private:
  // Shared by GetRewardItem and RebuildCache, so that both build the key in the same way.
  static std::pair<RewardType, int> KeyOf(const RewardItemSOData& r) { return {r.RewardType, r.ItemId}; }
  RowLookup<std::pair<RewardType, int>> _rewardItemCache;
};

struct GunData {
  std::int32_t Id = 0;
  AssetAddress GunPrefab;
  static void Fields(eng::FieldTable<GunData>& t);
};

struct GunConfigSO {
  static constexpr const char* AssetType = "GunConfigSO";
  std::vector<GunData> GunList;
  static void Fields(eng::FieldTable<GunConfigSO>& t);
  // The first gun with that id; a record with id 0 and no template when none.
  GunData GetGunData(int id) const {
    // Goes through the list on each call and returns a copy, which stays valid if GunList changes
    // later.
    for (auto& g : GunList)
      if (g.Id == id) return g;
    // Callers can tell a miss by Id 0, as long as no real gun uses that id.
    return GunData{};
  }
};

struct HeroSpinWheelData {
  AssetAddress HeroSprite;
  std::int32_t HeroID = 0;
  // Starts at 0, so a new row has no weight until one is given.
  std::int32_t Weight = 0;
  static void Fields(eng::FieldTable<HeroSpinWheelData>& t);
};

struct HeroSpinWheelConfig {
  static constexpr const char* AssetType = "HeroSpinWheelConfig";
  std::vector<HeroSpinWheelData> HeroSpinWheelDataList;
  std::int32_t NewHeroBoostGames = 5;
  float NewHeroBoostChance = 0.8f;
  static void Fields(eng::FieldTable<HeroSpinWheelConfig>& t);
  // The rest of the chance: 0.8 for new heroes leaves 0.2 for the others. It stays within 0 to 1
  // only while NewHeroBoostChance does.
  float OtherHeroChance() const { return 1.f - NewHeroBoostChance; }
};

struct FreeGemConfigSO {
  static constexpr const char* AssetType = "FreeGemConfigSO";
  // With these defaults, five ads a day at 100 gems each give up to 500 gems on top of the free
  // ones.
  std::int32_t FreeGemAmount = 100, FreeInterval = 1440, AdsGemAmount = 100, AdsLimitPerDay = 5;
  static void Fields(eng::FieldTable<FreeGemConfigSO>& t);
  // The free-gem countdown runs over this interval.
  void OnLoaded(const ConfigCheck& c) const {
    // An interval of 0 or less would leave the countdown nothing to run over.
    c.Above0("FreeInterval", FreeInterval);
  }
};

struct FreeEnergyConfigSO {
  static constexpr const char* AssetType = "FreeEnergyConfigSO";
  // By default two ads a day give up to 200 energy.
  std::int32_t AdsEnergyAmount = 100, AdsLimitPerDay = 2;
  static void Fields(eng::FieldTable<FreeEnergyConfigSO>& t);
};

struct FreePetEggConfigSO {
  static constexpr const char* AssetType = "FreePetEggConfigSO";
  std::int32_t AdsLimitPerDay = 3, PetEggRewardAmount = 1;
  static void Fields(eng::FieldTable<FreePetEggConfigSO>& t);
};

struct FreePetFeedConfigSO {
  static constexpr const char* AssetType = "FreePetFeedConfigSO";
  // By default three ads a day give up to 30 feed.
  std::int32_t AdsLimitPerDay = 3, PetFeedRewardAmount = 10;
  static void Fields(eng::FieldTable<FreePetFeedConfigSO>& t);
};

struct HeartConfigSO {
  static constexpr const char* AssetType = "HeartConfigSO";
  // With these defaults, filling up from 0 hearts takes 5 * 600 = 3000 in the unit of RecoverTime.
  std::int32_t MaxHeart = 5, RecoverTime = 600, GoldRefill = 500;
  static void Fields(eng::FieldTable<HeartConfigSO>& t);
  // Hearts refill one per RecoverTime up to MaxHeart.
  void OnLoaded(const ConfigCheck& c) const {
    // A maximum of 0 would leave no heart to refill.
    c.Above0("MaxHeart", MaxHeart);
    // The refill steps by this time, so it has to be positive.
    c.Above0("RecoverTime", RecoverTime);
  }
};

struct WatchAdsHeroConfigSO {
  static constexpr const char* AssetType = "WatchAdsHeroConfigSO";
  std::int32_t adsLimitPerDay = 3, priceInGems = 150;
  static void Fields(eng::FieldTable<WatchAdsHeroConfigSO>& t);
};

struct X2CardAdsConfigSO {
  static constexpr const char* AssetType = "X2CardAdsConfigSO";
  // The start is a timeline and an era together: by default era 3 of timeline 1.
  std::int32_t startShowTimeLine = 1, startShowEra = 3, adsLimitPerDay = 3, numOfCardsPerReward = 2, priceInGems = 200;
  static void Fields(eng::FieldTable<X2CardAdsConfigSO>& t);
};

struct DiamondPieceConfig {
  static constexpr const char* AssetType = "DiamondPieceConfig";
  // Two numbers in one field, 3 and 5 by default; no check holds them in order.
  eng::Vector2 spreadRadius{3.f, 5.f};
  // Durations and the delay are separate values, so changing one does not stretch the others.
  float shootUpAngle = 60.f, arcDuration = 0.6f, dipAmount = 0.5f, dipDuration = 0.4f, floatDelay = 0.2f,
        moveToTargetDuration = 1.f, scaleDuration = 1.f, rotationSpeedArc = 180.f, rotationSpeedToTarget = 90.f;
  static void Fields(eng::FieldTable<DiamondPieceConfig>& t);
};

struct VersionDataSO {
  static constexpr const char* AssetType = "VersionDataSO";
  std::string BundleVersion;
  // Kept as a number beside the text version, so it can be compared directly.
  std::int32_t BundleVersionCode = 0;
  static void Fields(eng::FieldTable<VersionDataSO>& t);
};

// Links and the mailbox of the settings' policy and support controls: settings of the build.
struct SupportLinksSO {
  static constexpr const char* AssetType = "SupportLinksSO";
  // The three texts start empty, and nothing in this struct checks that they were filled in.
  std::string PolicyLink;
  std::string TermsLink;
  std::string SupportEmail;
  static void Fields(eng::FieldTable<SupportLinksSO>& t);
};

// Build-channel flags of this build.
struct TestFlightChecker {
  // Both flags are compile-time constants: they are not read from a config table, and changing one
  // takes a new build.
  static constexpr bool IsTestFlight = false;
  static constexpr bool IsAppStore = true;
};

// These declarations pair with the definitions in the .cpp, where the readers are compiled once
// rather than in each file that includes this header.
DOVALETH_CONFIG_READER_EXTERN(RewardItemSO);
DOVALETH_CONFIG_READER_EXTERN(GunConfigSO);
DOVALETH_CONFIG_READER_EXTERN(HeroSpinWheelConfig);
DOVALETH_CONFIG_READER_EXTERN(FreeGemConfigSO);
DOVALETH_CONFIG_READER_EXTERN(FreeEnergyConfigSO);
DOVALETH_CONFIG_READER_EXTERN(FreePetEggConfigSO);
DOVALETH_CONFIG_READER_EXTERN(FreePetFeedConfigSO);
DOVALETH_CONFIG_READER_EXTERN(HeartConfigSO);
DOVALETH_CONFIG_READER_EXTERN(WatchAdsHeroConfigSO);
DOVALETH_CONFIG_READER_EXTERN(X2CardAdsConfigSO);
DOVALETH_CONFIG_READER_EXTERN(DiamondPieceConfig);
DOVALETH_CONFIG_READER_EXTERN(VersionDataSO);
DOVALETH_CONFIG_READER_EXTERN(SupportLinksSO);
