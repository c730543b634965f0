/*
 * Takes a pack's card out of the shop once it is owned. InitData collects the product IDs that
 * matter, then either hides the card at once or registers two waits: one for the grant of each ID
 * and one for the shop opening. Both waits lead to HideAndWithdraw, which hides the card and
 * cancels them.
 */
#include "ui/screens/shop/ProductBundleBase.h"

#include "data/service/DataManager.h"
#include "engine/reflect/FieldCodecs.h"
#include "framework/shell/GameEventBus.h"
#include "ui/screens/PurchaseManager.h"
#include "ui/screens/shop/UIShopLayer.h"

void ProductBundleBase::Fields(eng::FieldTable<ProductBundleBase>& t) {
  t.Base<StoreItem>();
  ENG_FIELD_LIST(t, productRequired);
}

void ProductBundleBase::Awake() {
  StoreItem::Awake();
  InitData();
}

void ProductBundleBase::OnDestroy() {
  StoreItem::OnDestroy();
  WithdrawShopInit();
  // A destroyed card is never called back by a later grant.
  WithdrawRewardActions();
}

void ProductBundleBase::InitData() {
  // Registers the waits at most once, however often it is called.
  if (_isInitData) return;
  // Has to run before ProductInfo is read, so that the ID collected belongs to the product the
  // card was set up with.
  SetupData();
  if (ProductInfo) ProductIDRequiredExtend.insert(ProductInfo->ProductID);
  for (IAPCategory c : productRequired)
    if (const IAPProduct* p = GameEventBus::GetIAPProductByCategory.Ask(c)) ProductIDRequiredExtend.insert(p->ProductID);
  // An owned pack is hidden without registering any wait, and still counts as initialized.
  if (AnyRequiredOwned()) {
    gameObject()->SetActive(false);
    _isInitData = true;
    return;
  }
  if (PurchaseManager* pm = PurchaseManager::Existing())
    for (const std::string& id : ProductIDRequiredExtend)
      pm->RegisterActionRewardIAPComplete(id, static_cast<ProductBundleBase*>(this),
                                          &ProductBundleBase::ActionRewardIAPComplete);
  UIShopLayer::OnShowLayerAsync.Register(static_cast<ProductBundleBase*>(this), &ProductBundleBase::OnShopInit);
  gameObject()->SetActive(true);
  _isInitData = true;
}

void ProductBundleBase::OnShopInit() {
  if (AnyRequiredOwned()) HideAndWithdraw();
}

void ProductBundleBase::ActionRewardIAPComplete() {
  // Without required products the pack can be bought again and stays.
  if (productRequired.empty()) return;
  HideAndWithdraw();
}

bool ProductBundleBase::AnyRequiredOwned() const {
  // An empty productRequired always answers false, so a repeatable pack stays even after its own
  // product was bought. Otherwise one owned ID out of the set is enough.
  return !productRequired.empty() && DataManager::HasPurchaseAny(ProductIDRequiredExtend);
}

void ProductBundleBase::HideAndWithdraw() {
  gameObject()->SetActive(false);
  WithdrawShopInit();
  WithdrawRewardActions();
}

void ProductBundleBase::WithdrawShopInit() {
  UIShopLayer::OnShowLayerAsync.UnRegister(static_cast<ProductBundleBase*>(this), &ProductBundleBase::OnShopInit);
}

// Also runs for cards that never registered, and a second time when a hidden card is destroyed. It
// walks the same ID set that InitData registered from, so IDs must not be removed from the set in
// between.
void ProductBundleBase::WithdrawRewardActions() {
  if (PurchaseManager* pm = PurchaseManager::Existing())
    for (const std::string& id : ProductIDRequiredExtend)
      pm->UnRegisterActionRewardIAPComplete(id, static_cast<ProductBundleBase*>(this),
                                            &ProductBundleBase::ActionRewardIAPComplete);
}
