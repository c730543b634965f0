#include "ui/screens/StoreServiceTypes.h"

#include "engine/reflect/ComponentRegistry.h"
#include "ui/screens/PurchaseManager.h"
#include "ui/screens/passes/GrowthFundManager.h"
#include "ui/screens/shop/CheckShowRestorePack.h"
#include "ui/screens/shop/PetSummonButton.h"
#include "ui/screens/shop/PurchaseChecker.h"
#include "ui/screens/shop/ShopCurrencyPack.h"
#include "ui/screens/shop/ShopTitleHolder.h"
#include "ui/screens/shop/UIDailyFreePetReward.h"
#include "ui/screens/shop/UIPetMarketElement.h"
#include "ui/screens/shop/UIPetOfferElement.h"
#include "ui/screens/shop/UIShopLayer.h"
#include "ui/screens/shop/UIShopPetLayer.h"

void StoreServiceTypes::Register() {
  eng::RegisterComponent<PurchaseManager>("PurchaseManager");
  eng::RegisterComponent<GrowthFundManager>("GrowthFundManager");
  eng::RegisterComponent<CheckShowRestorePack>("CheckShowRestorePack");
  eng::RegisterComponent<PurchaseChecker>("PurchaseChecker");
  eng::RegisterComponent<UIShopLayer>("UIShopLayer");
  eng::RegisterComponent<ShopTitleHolder>("ShopTitleHolder");
  eng::RegisterComponent<StoreItem>("StoreItem");
  eng::RegisterComponent<ShopGemPack>("ShopGemPack");
  eng::RegisterComponent<ShopEnergyPack>("ShopEnergyPack");
  eng::RegisterComponent<PetSummonButton>("PetSummonButton");
  eng::RegisterComponent<UIShopPetLayer>("UIShopPetLayer");
  eng::RegisterComponent<UIDailyFreePetEgg>("UIDailyFreePetEgg");
  eng::RegisterComponent<UIDailyFreePetFeed>("UIDailyFreePetFeed");
  eng::RegisterComponent<UIPetMarketElement>("UIPetMarketElement");
  eng::RegisterComponent<UIPetOfferElement>("UIPetOfferElement");
}
