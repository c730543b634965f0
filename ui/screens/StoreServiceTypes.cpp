/*
 * Enters the shop, offer and purchase component classes in the engine's component registry, each
 * under a text name. One static function does it all in a single straight pass, with no conditions
 * and no state of its own. The long include list is there because each registration is a template
 * call on a class, which needs that class declared here. The shop and offer headers often declare
 * several of the registered classes, so the includes and the registrations do not pair up one to
 * one.
 */
#include "ui/screens/StoreServiceTypes.h"

#include "engine/reflect/ComponentRegistry.h"
#include "ui/screens/PurchaseManager.h"
#include "ui/screens/passes/GrowthFundManager.h"
#include "ui/screens/shop/CheckShowRestorePack.h"
#include "ui/screens/shop/PetSummonButton.h"
#include "ui/screens/shop/PurchaseChecker.h"
#include "ui/screens/shop/RemoveAdsItem.h"
#include "ui/screens/shop/ShopAutomaticEvents.h"
#include "ui/screens/shop/ShopBundle.h"
#include "ui/screens/shop/ShopCurrencyPack.h"
#include "ui/screens/shop/ShopFreePacks.h"
#include "ui/screens/shop/ShopLimitedItems.h"
#include "ui/screens/shop/ShopPopups.h"
#include "ui/screens/shop/ShopPremiumPack.h"
#include "ui/screens/shop/ShopTitleBase.h"
#include "ui/screens/shop/ShopTitleHolder.h"
#include "ui/screens/shop/UIDailyFreePetReward.h"
#include "ui/screens/shop/UIPetMarketElement.h"
#include "ui/screens/shop/UIPetOfferElement.h"
#include "ui/screens/shop/UIPopupEnergyJar.h"
#include "ui/screens/shop/UIShopLayer.h"
#include "ui/screens/shop/UISupportPackLayer.h"
#include "ui/screens/shop/UIShopPetLayer.h"
#include "ui/screens/shop/offers/CheckShow1P1OfferPack.h"
#include "ui/screens/shop/offers/MMOfferManager.h"
#include "ui/screens/shop/offers/MMOfferPackItem.h"
#include "ui/screens/shop/offers/CheckShowOfferLayer.h"
#include "ui/screens/shop/offers/CheckShowOfferPet.h"
#include "ui/screens/shop/offers/CheckShowPremiumOffer.h"
#include "ui/screens/shop/offers/CheckShowOfferChainPack.h"
#include "ui/screens/shop/offers/Offer1P1Item.h"
#include "ui/screens/shop/offers/OfferPackManager.h"
#include "ui/screens/shop/offers/UIPopup1P1OfferPack.h"
#include "ui/screens/shop/offers/UIPopupOfferPack.h"
#include "ui/screens/shop/offers/UIPopupPetOffer.h"
#include "ui/screens/shop/offers/UIPopupOfferChainPack.h"
#include "ui/screens/shop/offers/UIPopupStarterPack.h"

// Each call ties one C++ type to one string, and in this list the string repeats the class name
// exactly. The compiler does not compare the two: a copied line with only one half changed would
// still build and enter a class under another's name. Renaming a class leaves its string as it
// was, so decide on the string separately, since it is the name the registry is given. No flag
// guards the function, so a second call would repeat every registration.
void StoreServiceTypes::Register() {
  // This class and the next are the two services the header speaks of; the rest of the list is
  // what the shop and offer screens are built from.
  eng::RegisterComponent<PurchaseManager>("PurchaseManager");
  eng::RegisterComponent<GrowthFundManager>("GrowthFundManager");
  eng::RegisterComponent<CheckShowRestorePack>("CheckShowRestorePack");
  eng::RegisterComponent<PurchaseChecker>("PurchaseChecker");
  eng::RegisterComponent<UIShopLayer>("UIShopLayer");
  eng::RegisterComponent<ShopTitleHolder>("ShopTitleHolder");
  // No included header is named after this class; it arrives through another shop header. Several
  // classes below are the same, so look for the declaration by class name and not by file name.
  eng::RegisterComponent<StoreItem>("StoreItem");
  eng::RegisterComponent<ShopGemPack>("ShopGemPack");
  eng::RegisterComponent<ShopEnergyPack>("ShopEnergyPack");
  eng::RegisterComponent<ShopSkipAdsPack>("ShopSkipAdsPack");
  eng::RegisterComponent<ShopChallengeTokenPack>("ShopChallengeTokenPack");
  eng::RegisterComponent<ShopTicketPack>("ShopTicketPack");
  eng::RegisterComponent<ShopTicketRewardItem>("ShopTicketRewardItem");
  // Classes with Base in their names have entries of their own, like the others. Each call names a
  // single type, so an entry for one class says nothing about a class related to it.
  eng::RegisterComponent<ProductBundleBase>("ProductBundleBase");
  eng::RegisterComponent<ShopBundlePack>("ShopBundlePack");
  eng::RegisterComponent<ShopBundleTitle>("ShopBundleTitle");
  eng::RegisterComponent<ShopBundleLockItem>("ShopBundleLockItem");
  eng::RegisterComponent<ShopTitleBase>("ShopTitleBase");
  eng::RegisterComponent<ShopFreeGemPack>("ShopFreeGemPack");
  eng::RegisterComponent<UIPopupEnergyJar>("UIPopupEnergyJar");
  eng::RegisterComponent<RemoveAdsItem>("RemoveAdsItem");
  eng::RegisterComponent<ShopPremiumPack>("ShopPremiumPack");
  eng::RegisterComponent<ShopStarterItem>("ShopStarterItem");
  eng::RegisterComponent<ShopFiniteItem>("ShopFiniteItem");
  eng::RegisterComponent<PackTimeCounter>("PackTimeCounter");
  eng::RegisterComponent<EnergyPremiumContent>("EnergyPremiumContent");
  eng::RegisterComponent<GemPremiumContent>("GemPremiumContent");
  eng::RegisterComponent<TicketPremiumContent>("TicketPremiumContent");
  eng::RegisterComponent<MaxDailyTicketContent>("MaxDailyTicketContent");
  eng::RegisterComponent<HeartRelativePack>("HeartRelativePack");
  eng::RegisterComponent<UIPopupPremiumOfferPack>("UIPopupPremiumOfferPack");
  eng::RegisterComponent<UIPopupAdsIntroduction>("UIPopupAdsIntroduction");
  eng::RegisterComponent<UIPopupRemoveAds>("UIPopupRemoveAds");
  eng::RegisterComponent<UIPopupBuyChallengeToken>("UIPopupBuyChallengeToken");
  eng::RegisterComponent<UIPopupChallengeTicketShop>("UIPopupChallengeTicketShop");
  eng::RegisterComponent<CheckEnergyJarFull>("CheckEnergyJarFull");
  eng::RegisterComponent<CheckShowAdsIntroduction>("CheckShowAdsIntroduction");
  eng::RegisterComponent<CheckShowAdsRemoveOffer>("CheckShowAdsRemoveOffer");
  eng::RegisterComponent<ShopFreeEnergyPack>("ShopFreeEnergyPack");
  eng::RegisterComponent<ShopTitleAds>("ShopTitleAds");
  eng::RegisterComponent<RestorePurchaseButton>("RestorePurchaseButton");
  eng::RegisterComponent<PetSummonButton>("PetSummonButton");
  eng::RegisterComponent<UIShopPetLayer>("UIShopPetLayer");
  // This class and UIDailyFreePetFeed have no header of their own names in the include list
  // either. Removing an include because no entry matches its file name can therefore break the
  // build.
  eng::RegisterComponent<UIDailyFreePetEgg>("UIDailyFreePetEgg");
  eng::RegisterComponent<UIDailyFreePetFeed>("UIDailyFreePetFeed");
  eng::RegisterComponent<UIPetMarketElement>("UIPetMarketElement");
  eng::RegisterComponent<UIPetOfferElement>("UIPetOfferElement");
  eng::RegisterComponent<OfferPackManager>("OfferPackManager");
  eng::RegisterComponent<CheckShowOfferLayer>("CheckShowOfferLayer");
  eng::RegisterComponent<CheckShowOfferPet>("CheckShowOfferPet");
  eng::RegisterComponent<CheckShowPremiumOffer>("CheckShowPremiumOffer");
  eng::RegisterComponent<CheckShowSpecialOfferPack>("CheckShowSpecialOfferPack");
  eng::RegisterComponent<CheckShow1P1OfferPack>("CheckShow1P1OfferPack");
  eng::RegisterComponent<OfferPackItem>("OfferPackItem");
  eng::RegisterComponent<UIPopupOfferPack>("UIPopupOfferPack");
  eng::RegisterComponent<Offer1P1Item>("Offer1P1Item");
  eng::RegisterComponent<UIPopup1P1OfferPack>("UIPopup1P1OfferPack");
  eng::RegisterComponent<UIPopupPetOffer>("UIPopupPetOffer");
  eng::RegisterComponent<UIPopupStarterPack>("UIPopupStarterPack");
  eng::RegisterComponent<ShowStarterPackButton>("ShowStarterPackButton");
  eng::RegisterComponent<SpecialOfferItem>("SpecialOfferItem");
  eng::RegisterComponent<LastPrizeButton>("LastPrizeButton");
  eng::RegisterComponent<UIPopupSpecialOfferPack>("UIPopupSpecialOfferPack");
  // The entries starting with MM are separate classes from the similarly named ones above, such as
  // MMOffer1P1Pack beside Offer1P1Item, so a change to one entry does not carry over to the other.
  eng::RegisterComponent<MMAgeOfferPackItem>("MMAgeOfferPackItem");
  eng::RegisterComponent<MMPackBundleBase>("MMPackBundleBase");
  eng::RegisterComponent<MMStarterPackItem>("MMStarterPackItem");
  eng::RegisterComponent<MMOffer1P1Pack>("MMOffer1P1Pack");
  eng::RegisterComponent<MMOfferSpecialOfferPack>("MMOfferSpecialOfferPack");
  eng::RegisterComponent<MMPetBundleButton>("MMPetBundleButton");
  eng::RegisterComponent<MMRemoveAdsItem>("MMRemoveAdsItem");
  eng::RegisterComponent<MMOfferManager>("MMOfferManager");
  eng::RegisterComponent<MMWeekendSaleButton>("MMWeekendSaleButton");
  eng::RegisterComponent<SupportPackBase>("SupportPackBase");
  // A new component needs its line in this function and a header above that declares it.
  eng::RegisterComponent<UISupportPackLayer>("UISupportPackLayer");
}
