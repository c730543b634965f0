#include "ui/screens/shop/ShopCurrencyPack.h"

#include "data/service/DataManager.h"
#include "engine/text/TextFormat.h"
#include "framework/shell/GameEventBus.h"
#include "framework/shell/TextUtility.h"
#include "services/AnalyticsManager.h"
#include "ui/screens/PurchaseManager.h"

void ShopCurrencyPack::SetupData() {
  if (weekendSaleHandler()) weekendSaleHandler()->ApplyWeekendSale();
  StoreItem::SetupData();
  if (ProductInfo)
    if (eng::Text* amount = AmountText())
      for (const RewardItem& r : ProductInfo->Rewards)
        if (r.RewardType == AmountKind()) {
          amount->SetText(eng::TextFormat::Integer(r.Quantity, "N0"));
          break;
        }
  if (saleRateTxt && ProductInfo)
    saleRateTxt->SetText(eng::TextFormat::Composite("{0} {1:N0}%", {TextUtility::GetI2("sale"), ProductInfo->SaleRate}));
  RegisterPurchaseCallback();
}

void ShopCurrencyPack::RegisterPurchaseCallback() {
  if (AnalyticsManager::GetRemoteWeekendSaleAvailableValue() != 2 || !GameEventBus::GetIAPProductByCategory) return;
  const IAPProduct* sale = GameEventBus::GetIAPProductByCategory.Ask(saleCategory);
  if (!sale || !ProductInfo || ProductInfo->ProductID != sale->ProductID) return;
  if (!DataManager::PlayerData || DataManager::PlayerData->HadBuyWeekendSaleThisWeek) return;
  if (PurchaseManager* pm = PurchaseManager::Existing()) {
    // Once per card, however often the card refreshes.
    pm->UnRegisterActionRewardIAPComplete(sale->ProductID, static_cast<StoreItem*>(this),
                                          &StoreItem::OnWeekendSalePurchaseComplete);
    pm->RegisterActionRewardIAPComplete(sale->ProductID, static_cast<StoreItem*>(this),
                                        &StoreItem::OnWeekendSalePurchaseComplete);
  }
}

void ShopCurrencyPack::OnWeekendSalePurchaseComplete() {
  if (weekendSaleHandler()) weekendSaleHandler()->HandleWeekendSalePurchase();
}

void ShopCurrencyPack::OnDestroy() {
  if (ProductInfo)
    if (PurchaseManager* pm = PurchaseManager::Existing())
      pm->UnRegisterActionRewardIAPComplete(ProductInfo->ProductID, static_cast<StoreItem*>(this),
                                            &StoreItem::OnWeekendSalePurchaseComplete);
  StoreItem::OnDestroy();
  if (weekendSaleHandler()) weekendSaleHandler()->Unsubscribe();
}
