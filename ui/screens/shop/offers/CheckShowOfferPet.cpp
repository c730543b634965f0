/*
 * Offers the pet pack a single time, remembered in PlayerPrefs. ResolveProducts collects the
 * product ids that CheckRequire compares with the player's purchases, and Play writes the flag
 * that refuses later checks.
 */
#include "ui/screens/shop/offers/CheckShowOfferPet.h"

#include "data/config/ConfigHolder.h"
#include "data/service/DataManager.h"
#include "engine/reflect/FieldCodecs.h"
#include "engine/storage/PlayerPrefs.h"
#include "framework/shell/GameEventBus.h"
#include "ui/framework/LayerManager.h"

void CheckShowOfferPet::Fields(eng::FieldTable<CheckShowOfferPet>& t) {
  t.Base<UIEventBase>();
  ENG_FIELD_LIST(t, iapCategory, iapCategoryRequiredExtend);
}

// The stored flag depends on the enumerator's name: renaming it changes the key, and the offer
// would show again. Objects with the same category share one flag.
std::string CheckShowOfferPet::Key() const { return "CheckShowOfferPet_" + std::string(eng::EnumToString(iapCategory)); }

void CheckShowOfferPet::Start() { ResolveProducts(); }

// Runs one time per object, from Start or the first CheckRequire, whichever comes first. If the
// product query has no handler at that moment, the id set stays empty.
void CheckShowOfferPet::ResolveProducts() {
  if (resolved_) return;
  resolved_ = true;
  if (!GameEventBus::GetIAPProductByCategory) return;
  ProductInfo = GameEventBus::GetIAPProductByCategory.Ask(iapCategory);
  if (ProductInfo) ProductIDRequired.insert(ProductInfo->ProductID);
  for (IAPCategory extra : iapCategoryRequiredExtend)
    if (const IAPProduct* p = GameEventBus::GetIAPProductByCategory.Ask(extra)) ProductIDRequired.insert(p->ProductID);
}

eng::Task<bool> CheckShowOfferPet::CheckRequire() {
  // The queue may ask before the first frame has started this object.
  ResolveProducts();
  if (eng::PlayerPrefs::GetInt(Key()) == 1) co_return false;
  // Also true for an empty set: products that cannot be found are never offered.
  if (DataManager::HasPurchaseAll(ProductIDRequired)) co_return false;
  ConfigHolder* holder = ConfigHolder::Instance();
  co_return holder != nullptr && holder->IsUnlockFunction(FunctionLock::Pet);
}

void CheckShowOfferPet::Play() {
  // Stored before the popup opens, so the offer counts as shown even if there is no layer manager.
  eng::PlayerPrefs::SetInt(Key(), 1);
  if (LayerManager* layers = LayerManager::Instance()) layers->ShowPopupPetOffer();
}
