/*
 * Holds the product rows and finds them by store id or category. The vector owns the rows, and
 * both lookup maps and the pointer-returning getters refer into it, so resizing it invalidates
 * pointers a caller has kept. Getters are const yet may rebuild the maps, which is why the cache
 * members are mutable. OnLoaded has to run after the rows are read, since it fills in the sale
 * rates and forces a rebuild.
 */
#pragma once
// The catalogue of every in-app product: store id, category, what it grants and its prices.
#include <string>
#include <unordered_map>
#include <vector>

#include "data/config/ConfigField.h"
#include "data/config/ConfigLoader.h"

// Sale variants mostly sit ten above the plain entry, as Gem1000 = 201 and Gem1000Sale = 211, but
// Offer1P1PackSale is 556 against 550, so one value cannot be computed from the other.
ENG_ENUM(IAPCategory, std::int32_t, None = 0, RemoveAds = 101, RemoveAdsSale = 111, SkipAds8 = 151, SkipAds20 = 152,
         SkipAds60 = 153, SkipAds8Sale = 161, SkipAds20Sale = 162, SkipAds60Sale = 163, Gem1000 = 201, Gem3300 = 202,
         Gem10000 = 203, GemPremium = 209, Gem1000Sale = 211, Gem3300Sale = 212, Gem10000Sale = 213, Energy10 = 301,
         Energy40 = 302, Energy125 = 303, EnergyPremium = 309, EnergyPremiumSub = 310, Energy10Sale = 311,
         Energy40Sale = 312, Energy125Sale = 313, EnergyPremiumSale = 319, EnergyPremiumSubSale = 320,
         TimeLine1_Era2 = 401, TimeLine1_Era3 = 402, TimeLine1_Era4 = 403, TimeLine1_Era5 = 404, TimeLine2_Era1 = 405,
         TimeLine2_Era2 = 406, TimeLine2_Era3 = 407, TimeLine2_Era4 = 408, TimeLine2_Era5 = 409, TimeLine3_Era1 = 410,
         TimeLine3_Era2 = 411, TimeLine3_Era3 = 412, TimeLine3_Era4 = 413, TimeLine3_Era5 = 414, TimeLine4_Era1 = 415,
         TimeLine4_Era2 = 416, TimeLine4_Era3 = 417, TimeLine4_Era4 = 418, TimeLine4_Era5 = 419, TimeLine5_Era1 = 420,
         TimeLine5_Era2 = 421, TimeLine5_Era3 = 422, TimeLine5_Era4 = 423, TimeLine5_Era5 = 424, StarterPack = 501,
         EnergyGemPack = 502, Offer1P1Pack = 550, SpecialOfferPack1 = 551, SpecialOfferPack2 = 552,
         SpecialOfferPack3 = 553, SpecialOfferPack4 = 554, SpecialOfferPack5 = 555, Offer1P1PackSale = 556,
         EnergyJarPack = 601, HeroOffer_Thunder = 700, HeroOffer_Samurai = 701, HeroOffer_MadScientist = 702,
         HeroOffer_Punch = 703, HeroOffer_CEO = 704, HeroOffer_ChainsawKiller = 705, HeroOffer_WindReaver = 706,
         BattlePassPremium = 801, BattlePassPremiumNew = 802, BattlePassPremium_SS3 = 803, TicketPack1 = 901,
         TicketPack2 = 902, TicketPack3 = 903, TicketPremium = 909, ChallengeTokenPack1 = 950,
         ChallengeTokenPack2 = 951, ChallengeTokenPack3 = 952, ExtraSlotPack = 1001, PetBundlePack1 = 1002,
         ArenaPass = 1003, GrowthFund_Era_1 = 1050, GrowthFund_Era_2 = 1051, GrowthFund_Era_3 = 1052,
         GrowthFund_Era_4 = 1053, GrowthFund_Era_5 = 1054, GrowthFund_Challenge_1 = 1075,
         GrowthFund_Challenge_2 = 1076, GrowthFund_Challenge_3 = 1077, GrowthFund_Challenge_4 = 1078,
         GrowthFund_Challenge_5 = 1079)

// 0 has no name and means unset.
ENG_ENUM(IAPProductType, std::int32_t, RemoveAds = 1, Gem = 2, Energy = 3, OfferPack = 4, BundlePack = 5, SkipAds = 6,
         Offer1P1Pack = 7, Ticket = 8, ChallengeToken = 9, Pet = 10)

ENG_ENUM(StoreProductType, std::int32_t, Consumable = 0, NonConsumable = 1, Subscription = 2)

struct IAPProduct {
  // Key of the category lookup; rows sharing a category hide one another there, and the last wins.
  IAPCategory Category = IAPCategory::None;
  std::string Name;
  // Store id and key of the id lookup; an empty one is reported on load.
  std::string ProductID;
  // Starts at 0, the unset value, and is listed as required in Fields.
  IAPProductType ProductType{};
  std::vector<RewardItem> Rewards;
  // Price before the discount; 0 means there is none to compare with, and SaleRate is then not
  // computed.
  float OriginalPrice = 0.f;
  float RealPrice = 0.f;
  // Discount in percent, so 25 means a quarter off. Overwritten on load when both prices are
  // positive.
  float SaleRate = 0.f;
  float FakePriceMultiplier = 0.f;
  ::StoreProductType StoreProductType = ::StoreProductType::Consumable;
  bool HidePopupReward = false;
  static void Fields(eng::FieldTable<IAPProduct>& t);
};

struct IAPProductSO {
  static constexpr const char* AssetType = "IAPProductSO";
  // Owner of the rows that the maps and the returned pointers refer to.
  std::vector<IAPProduct> IAPProductList;
  static void Fields(eng::FieldTable<IAPProductSO>& t);

  const IAPProduct* GetIAPProductByCategory(IAPCategory category) const;
  const IAPProduct* GetIAPProductByID(const std::string& productId) const;
  // Linear search that leaves the maps alone; the first match wins.
  const IAPProduct* GetIAPProductByProductID(const std::string& productId) const;
  // Returns the member map itself, so a later getter call that triggers a rebuild clears and
  // refills what the caller is holding.
  const std::unordered_map<std::string, const IAPProduct*>& IAPProductDictionary() const;
  const std::unordered_map<IAPCategory, const IAPProduct*>& IAPCategoryDictionary() const;

  // Keeps each sale rate equal to the discount between the two prices, as the editor does.
  void OnLoaded(const ConfigCheck& c);

 private:
  // The lookups point into IAPProductList; they are rebuilt when the list was resized or moved
  // since they were built, so a grown list never leaves them pointing at freed rows.
  void RefreshLookups() const;
  mutable std::unordered_map<std::string, const IAPProduct*> _iapProductDictionary;
  mutable std::unordered_map<IAPCategory, const IAPProduct*> _iapCategoryDictionary;
  // Compared with the list's current address, not dereferenced, so it may outlive the rows it once
  // pointed to.
  mutable const IAPProduct* _builtFor = nullptr;
  mutable std::size_t _builtSize = 0;
  // Kept apart from address and size so that OnLoaded can force a rebuild when both are unchanged.
  mutable bool _built = false;
};

DOVALETH_CONFIG_READER_EXTERN(IAPProductSO);
