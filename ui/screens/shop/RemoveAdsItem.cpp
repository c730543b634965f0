/*
 * Adds a weekend sale and a visibility rule of its own to the bundle card. SetupData applies the
 * sale and registers the sale product's grant, so buying it reaches ActionRewardIAPComplete.
 * CheckShowButton decides whether the card shows, and runs on each shop opening the card still
 * waits for and after every successful purchase.
 */
#include "ui/screens/shop/RemoveAdsItem.h"

#include "data/service/DataManager.h"
#include "engine/reflect/FieldCodecs.h"
#include "engine/text/TextFormat.h"
#include "framework/shell/GameEventBus.h"
#include "framework/shell/TextUtility.h"
#include "services/AnalyticsManager.h"
#include "ui/framework/LayerManager.h"
#include "ui/screens/PurchaseManager.h"
#include "ui/screens/shop/offers/OfferProgress.h"

void RemoveAdsItem::Fields(eng::FieldTable<RemoveAdsItem>& t) {
  t.Base<ProductBundleBase>();
  ENG_FIELD_LIST(t, HideLastGroup);
}

// Unlike the base class's waits, this subscription survives hiding the card and ends only in
// OnDestroy.
void RemoveAdsItem::Start() { GameEventBus::OnPurchaseSuccess.Add(this, &RemoveAdsItem::OnPurchaseSuccess); }

void RemoveAdsItem::OnDestroy() {
  if (weekendSaleHandler()) weekendSaleHandler()->Unsubscribe();
  GameEventBus::OnPurchaseSuccess.Remove(this, &RemoveAdsItem::OnPurchaseSuccess);
  ProductBundleBase::OnDestroy();
}

void RemoveAdsItem::SetupData() {
  // The sale goes first, so the base setup and the sale rate are written with it already applied.
  if (weekendSaleHandler()) weekendSaleHandler()->ApplyWeekendSale();
  StoreItem::SetupData();
  WriteSaleRate();
  RegisterPurchaseCallback();
}

void RemoveAdsItem::RegisterPurchaseCallback() {
  const IAPProduct* sale = UnboughtSaleProductShown(true);
  // Without an unbought sale product there is nothing extra to wait for; the base class registers
  // the card's regular IDs.
  if (!sale) return;
  if (PurchaseManager* pm = PurchaseManager::Existing()) {
    // Once, however often the card refreshes.
    pm->UnRegisterActionRewardIAPComplete(sale->ProductID, static_cast<ProductBundleBase*>(this),
                                          &ProductBundleBase::ActionRewardIAPComplete);
    pm->RegisterActionRewardIAPComplete(sale->ProductID, static_cast<ProductBundleBase*>(this),
                                        &ProductBundleBase::ActionRewardIAPComplete);
  }
}

void RemoveAdsItem::ActionRewardIAPComplete() {
  // The sale handler is told before the base class hides the card and withdraws its registrations.
  if (weekendSaleHandler()) weekendSaleHandler()->HandleWeekendSalePurchase();
  ProductBundleBase::ActionRewardIAPComplete();
  if (HideLastGroup)
    if (LayerManager* layers = LayerManager::Existing()) layers->CloseLastLayerGroup();
}

void RemoveAdsItem::OnShopInit() {
  // The base check may hide the card, but CheckShowButton has the last word, as it sets the active
  // state either way.
  ProductBundleBase::OnShopInit();
  CheckShowButton();
}

void RemoveAdsItem::OnPurchaseSuccess(const IAPProduct*) { CheckShowButton(); }

void RemoveAdsItem::CheckShowButton() {
  const EraUnlockData from = AnalyticsManager::GetRemoteLevelShowInterAdsValue();
  // A TimelineId of 0 or less means no start point for forced ads, so the card stays hidden
  // whatever the player's progress.
  gameObject()->SetActive(from.TimelineId > 0 && OfferProgress::Reached(from.TimelineId, from.EraId) &&
                          !DataManager::HadRemoveImperativeAds());
}
