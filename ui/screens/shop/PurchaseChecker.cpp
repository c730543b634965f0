/*
 * Resolves the required categories to product IDs in Awake and asks the save data whether all are
 * owned. If not, it repeats that question after each successful purchase until the answer is yes,
 * then unsubscribes and fires.
 */
#include "ui/screens/shop/PurchaseChecker.h"

#include "data/service/DataManager.h"
#include "engine/reflect/FieldCodecs.h"
#include "framework/shell/GameEventBus.h"

void PurchaseChecker::Fields(eng::FieldTable<PurchaseChecker>& t) {
  t.Field("iapCategoryRequired", &PurchaseChecker::iapCategoryRequired);
  t.Field("OnPurchased", &PurchaseChecker::OnPurchased);
}

void PurchaseChecker::Awake() {
  requiredProductIds_.clear();
  if (GameEventBus::GetIAPProductByCategory)
    for (IAPCategory category : iapCategoryRequired)
      if (const IAPProduct* p = GameEventBus::GetIAPProductByCategory.Ask(category)) requiredProductIds_.insert(p->ProductID);
  if (DataManager::HasPurchaseAll(requiredProductIds_)) {
    OnPurchased.Invoke();
    return;
  }
  GameEventBus::OnPurchaseSuccess.Add(this, &PurchaseChecker::OnPurchaseSuccess);
  subscribed_ = true;
}

void PurchaseChecker::OnPurchaseSuccess(const IAPProduct*) {
  // The purchased product itself is not looked at; ownership of the whole set decides.
  if (!DataManager::HasPurchaseAll(requiredProductIds_)) return;
  // Unsubscribes before firing, so a listener that sets off another purchase event or destroys
  // this component cannot cause a second call.
  GameEventBus::OnPurchaseSuccess.Remove(this, &PurchaseChecker::OnPurchaseSuccess);
  subscribed_ = false;
  OnPurchased.Invoke();
}

void PurchaseChecker::OnDestroy() {
  if (subscribed_) GameEventBus::OnPurchaseSuccess.Remove(this, &PurchaseChecker::OnPurchaseSuccess);
  subscribed_ = false;
}
