/*
 * Hides shop titles once their products are owned, and passes a press on the restore button to the
 * event bus. A title turns its categories into product ids in Start, then checks them against the
 * player's purchases when the shop opens and after a successful purchase, until all are owned. The
 * ads title adds a rule of its own, and its separator is switched together with it.
 */
#include "ui/screens/shop/ShopTitleBase.h"

#include "data/records/PlayerData.h"
#include "data/service/DataManager.h"
#include "data/storage/GameConfig.h"
#include "engine/reflect/FieldCodecs.h"
#include "framework/shell/GameEventBus.h"
#include "services/AnalyticsManager.h"
#include "ui/framework/LayerManager.h"
#include "ui/screens/shop/UIShopLayer.h"
#include "ui/screens/shop/offers/OfferProgress.h"

// ---------------------------------------------------------------- titles

void ShopTitleBase::Fields(eng::FieldTable<ShopTitleBase>& t) {
  ENG_FIELD_LIST(t, categoryRequired);
}

void ShopTitleBase::Start() {
  // With nothing required there is no purchase to wait for, so no listener is added.
  if (categoryRequired.empty()) return;
  InitProductIDRequired();
  if (DataManager::HasPurchaseAll(requiredProductIds)) {
    gameObject()->SetActive(false);
    return;
  }
  // Both handlers are virtual, so these base-class pointers reach the ShopTitleAds overrides.
  UIShopLayer::OnShowLayerAsync.Register(this, &ShopTitleBase::OnShopCashInit);
  GameEventBus::OnPurchaseSuccess.Add(this, &ShopTitleBase::OnPurchaseSuccess);
}

void ShopTitleBase::OnDestroy() { Withdraw(); }

void ShopTitleBase::InitProductIDRequired() {
  requiredProductIds.clear();
  for (IAPCategory c : categoryRequired)
    if (const IAPProduct* p = GameEventBus::GetIAPProductByCategory.Ask(c)) requiredProductIds.insert(p->ProductID);
}

// The qualified call runs the base check only; a plain call would go to the ShopTitleAds override.
void ShopTitleBase::OnPurchaseSuccess(const IAPProduct*) { ShopTitleBase::OnShopCashInit(); }

void ShopTitleBase::OnShopCashInit() {
  if (categoryRequired.empty() || !DataManager::HasPurchaseAll(requiredProductIds)) return;
  Withdraw();
  gameObject()->SetActive(false);
}

void ShopTitleBase::Withdraw() {
  UIShopLayer::OnShowLayerAsync.UnRegister(this, &ShopTitleBase::OnShopCashInit);
  GameEventBus::OnPurchaseSuccess.Remove(this, &ShopTitleBase::OnPurchaseSuccess);
}

void ShopTitleAds::Fields(eng::FieldTable<ShopTitleAds>& t) {
  t.Base<ShopTitleBase>();
  ENG_FIELD_LIST(t, seperator);
}

void ShopTitleAds::Awake() {
  if (DataManager::HadRemoveImperativeAds()) SetShown(false);
}

void ShopTitleAds::OnShopCashInit() {
  ShopTitleBase::OnShopCashInit();
  CheckShowButton();
}

void ShopTitleAds::OnPurchaseSuccess(const IAPProduct* product) {
  // The base check comes last, so a title whose required products are all owned ends up hidden
  // whatever is decided here.
  CheckShowButton();
  ShopTitleBase::OnPurchaseSuccess(product);
}

void ShopTitleAds::CheckShowButton() {
  const EraUnlockData from = AnalyticsManager::GetRemoteLevelShowInterAdsValue();
  // A TimelineId of 0 or less in the remote value keeps the title hidden, whatever the player's
  // progress.
  SetShown(!DataManager::HadRemoveImperativeAds() && from.TimelineId > 0 && OfferProgress::Reached(from.TimelineId, from.EraId));
}

void ShopTitleAds::SetShown(bool shown) {
  gameObject()->SetActive(shown);
  if (seperator) seperator->SetActive(shown);
}

// ---------------------------------------------------------------- restore button

void RestorePurchaseButton::Awake() {
  if (restoreButton) clickHandle_ = restoreButton->onClick.AddListener(this, [this] { OnRestorePurchasedClicked(); });
  // The object starts hidden, and nothing in this class shows it again.
  gameObject()->SetActive(false);
}

void RestorePurchaseButton::OnDestroy() {
  if (restoreButton && clickHandle_) restoreButton->onClick.RemoveListener(clickHandle_);
  clickHandle_ = 0;
}

void RestorePurchaseButton::OnRestorePurchasedClicked() {
  if (GameConfig::NoInternet()) {
    if (LayerManager* layers = LayerManager::Instance()) layers->ShowPopupNoInternet();
    return;
  }
  GameEventBus::OnRestorePurchases.Invoke();
}
