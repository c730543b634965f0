#pragma once
// Icons of reward kinds, and the other small tables of the meta-game screens.
#include <map>
#include <vector>

#include "data/config/ConfigField.h"
#include "data/config/ConfigLoader.h"
#include "engine/math/MathTypes.h"

struct RewardItemSOData {
  std::int32_t ItemId = 0;
  ::RewardType RewardType = ::RewardType::None;
  AssetAddress Icon;
  AssetAddress BgSprite;
  ENG_FIELDS(RewardItemSOData, ItemId, RewardType, Icon, BgSprite)
};

struct RewardItemSO {
  static constexpr const char* AssetType = "RewardItemSO";
  std::vector<RewardItemSOData> rewardItems;
  ENG_FIELDS(RewardItemSO, rewardItems)

  const RewardItemSOData* GetRewardItem(RewardType type, int itemId) const {
    if (_rewardItemCache.empty()) RebuildCache();
    auto it = _rewardItemCache.find({type, itemId});
    return it == _rewardItemCache.end() ? nullptr : it->second;
  }
  void RebuildCache() const {
    _rewardItemCache.clear();
    for (auto& r : rewardItems) _rewardItemCache.try_emplace({r.RewardType, r.ItemId}, &r);
  }

 private:
  mutable std::map<std::pair<RewardType, int>, const RewardItemSOData*> _rewardItemCache;
};

struct GunData {
  std::int32_t Id = 0;
  AssetAddress GunPrefab;
  ENG_FIELDS(GunData, Id, GunPrefab)
};

struct GunConfigSO {
  static constexpr const char* AssetType = "GunConfigSO";
  std::vector<GunData> GunList;
  ENG_FIELDS(GunConfigSO, GunList)
  // The first gun with that id; a record with id 0 and no template when none.
  GunData GetGunData(int id) const {
    for (auto& g : GunList)
      if (g.Id == id) return g;
    return GunData{};
  }
};

struct HeroSpinWheelData {
  AssetAddress HeroSprite;
  std::int32_t HeroID = 0;
  std::int32_t Weight = 0;
  ENG_FIELDS(HeroSpinWheelData, HeroSprite, HeroID, Weight)
};

struct HeroSpinWheelConfig {
  static constexpr const char* AssetType = "HeroSpinWheelConfig";
  std::vector<HeroSpinWheelData> HeroSpinWheelDataList;
  std::int32_t NewHeroBoostGames = 5;
  float NewHeroBoostChance = 0.8f;
  ENG_FIELDS(HeroSpinWheelConfig, HeroSpinWheelDataList, NewHeroBoostGames, NewHeroBoostChance)
  float OtherHeroChance() const { return 1.f - NewHeroBoostChance; }
};

struct FreeGemConfigSO {
  static constexpr const char* AssetType = "FreeGemConfigSO";
  std::int32_t FreeGemAmount = 100, FreeInterval = 1440, AdsGemAmount = 100, AdsLimitPerDay = 5;
  ENG_FIELDS(FreeGemConfigSO, FreeGemAmount, FreeInterval, AdsGemAmount, AdsLimitPerDay)
  // The free-gem countdown runs over this interval.
  void OnLoaded(const ConfigCheck& c) const {
    c.Above0("FreeInterval", FreeInterval);
  }
};

struct FreeEnergyConfigSO {
  static constexpr const char* AssetType = "FreeEnergyConfigSO";
  std::int32_t AdsEnergyAmount = 100, AdsLimitPerDay = 2;
  ENG_FIELDS(FreeEnergyConfigSO, AdsEnergyAmount, AdsLimitPerDay)
};

struct FreePetEggConfigSO {
  static constexpr const char* AssetType = "FreePetEggConfigSO";
  std::int32_t AdsLimitPerDay = 3, PetEggRewardAmount = 1;
  ENG_FIELDS(FreePetEggConfigSO, AdsLimitPerDay, PetEggRewardAmount)
};

struct FreePetFeedConfigSO {
  static constexpr const char* AssetType = "FreePetFeedConfigSO";
  std::int32_t AdsLimitPerDay = 3, PetFeedRewardAmount = 10;
  ENG_FIELDS(FreePetFeedConfigSO, AdsLimitPerDay, PetFeedRewardAmount)
};

struct HeartConfigSO {
  static constexpr const char* AssetType = "HeartConfigSO";
  std::int32_t MaxHeart = 5, RecoverTime = 600, GoldRefill = 500;
  ENG_FIELDS(HeartConfigSO, MaxHeart, RecoverTime, GoldRefill)
  // Hearts refill one per RecoverTime up to MaxHeart.
  void OnLoaded(const ConfigCheck& c) const {
    c.Above0("MaxHeart", MaxHeart);
    c.Above0("RecoverTime", RecoverTime);
  }
};

struct WatchAdsHeroConfigSO {
  static constexpr const char* AssetType = "WatchAdsHeroConfigSO";
  std::int32_t adsLimitPerDay = 3, priceInGems = 150;
  ENG_FIELDS(WatchAdsHeroConfigSO, adsLimitPerDay, priceInGems)
};

struct X2CardAdsConfigSO {
  static constexpr const char* AssetType = "X2CardAdsConfigSO";
  std::int32_t startShowTimeLine = 1, startShowEra = 3, adsLimitPerDay = 3, numOfCardsPerReward = 2, priceInGems = 200;
  ENG_FIELDS(X2CardAdsConfigSO, startShowTimeLine, startShowEra, adsLimitPerDay, numOfCardsPerReward, priceInGems)
};

struct DiamondPieceConfig {
  static constexpr const char* AssetType = "DiamondPieceConfig";
  eng::Vector2 spreadRadius{3.f, 5.f};
  float shootUpAngle = 60.f, arcDuration = 0.6f, dipAmount = 0.5f, dipDuration = 0.4f, floatDelay = 0.2f,
        moveToTargetDuration = 1.f, scaleDuration = 1.f, rotationSpeedArc = 180.f, rotationSpeedToTarget = 90.f;
  ENG_FIELDS(DiamondPieceConfig, spreadRadius, shootUpAngle, arcDuration, dipAmount, dipDuration, floatDelay,
             moveToTargetDuration, scaleDuration, rotationSpeedArc, rotationSpeedToTarget)
};

struct VersionDataSO {
  static constexpr const char* AssetType = "VersionDataSO";
  std::string BundleVersion;
  std::int32_t BundleVersionCode = 0;
  ENG_FIELDS(VersionDataSO, BundleVersion, BundleVersionCode)
};

// Build-channel flags of this build.
struct TestFlightChecker {
  static constexpr bool IsTestFlight = false;
  static constexpr bool IsAppStore = true;
};
