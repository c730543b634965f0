/*
 * Gates the automatic 1+1 popup: CheckRequire tests the player, the offer's days and the campaign
 * progress, and Play opens the popup.
 */
#include "ui/screens/shop/offers/CheckShow1P1OfferPack.h"

#include "data/config/ConfigHolder.h"
#include "data/service/DataManager.h"
#include "engine/reflect/FieldCodecs.h"
#include "ui/framework/LayerManager.h"
#include "ui/screens/shop/offers/Offer1P1PackWeekendSaleHelper.h"
#include "ui/screens/shop/offers/OfferProgress.h"

void CheckShow1P1OfferPack::Fields(eng::FieldTable<CheckShow1P1OfferPack>& t) {
  t.Base<UIEventBase>();
  ENG_FIELD_LIST(t, offer1P1ConfigSO);
}

void CheckShow1P1OfferPack::Awake() {
  UIEventBase::Awake();
  if (!offer1P1ConfigSO) offer1P1ConfigSO = eng::World::Current().Service<ConfigService>().FirstLoaded<Offer1P1ConfigSO>();
}

eng::Task<bool> CheckShow1P1OfferPack::CheckRequire() {
  // Counted before the tests, so refused checks count too: the first check yields 1 and is
  // refused, and the second can pass.
  ++checkCount;
  const auto& player = DataManager::PlayerData;
  if (!player || player->CurrentEnergy != 0 || checkCount <= 1) co_return false;
  // The purchase state may be reset here, so this has to run before HadPurchase1P1Pack is read
  // below.
  Offer1P1PackWeekendSaleHelper::CheckAndResetPurchaseState();
  if (!Offer1P1PackWeekendSaleHelper::CanShow1P1OfferPack()) co_return false;
  const Offer1P1ConfigSO* config = offer1P1ConfigSO.get();
  if (config == nullptr) co_return false;
  co_return OfferProgress::Reached(config->unlockTimeLine, config->unlockEra) && player->HadPurchase1P1Pack < 2;
}

void CheckShow1P1OfferPack::Play() {
  // The main menu button opens the same popup with true as its first argument.
  if (LayerManager* layers = LayerManager::Instance()) layers->ShowPopup1P1OfferPack(false, nullptr);
}
