/*
 * Gates the automatic special offer popup by the offer's time window, the campaign progress, the
 * unclaimed steps and the levels gained since the last showing. Play records the level that the
 * next CheckRequire compares against.
 */
#include "ui/screens/shop/offers/CheckShowOfferChainPack.h"

#include "data/config/ConfigHolder.h"
#include "data/service/DataManager.h"
#include "engine/reflect/FieldCodecs.h"
#include "ui/framework/LayerManager.h"
#include "ui/screens/shop/offers/OfferProgress.h"
#include "ui/screens/shop/offers/OfferChainPackHelper.h"

void CheckShowSpecialOfferPack::Fields(eng::FieldTable<CheckShowSpecialOfferPack>& t) {
  t.Base<UIEventBase>();
  ENG_FIELD_LIST(t, specialOfferPackConfigSO, LevelDuration);
}

void CheckShowSpecialOfferPack::Awake() {
  UIEventBase::Awake();
  if (!specialOfferPackConfigSO)
    specialOfferPackConfigSO = eng::World::Current().Service<ConfigService>().FirstLoaded<SpecialOfferPackConfigSO>();
}

eng::Task<bool> CheckShowSpecialOfferPack::CheckRequire() {
  const SpecialOfferPackConfigSO* config = specialOfferPackConfigSO.get();
  // An expired offer is turned away before its time is initialised, so a check after the window
  // ends goes no further.
  if (config == nullptr || SpecialOfferPackHelper::IsOfferExpired()) co_return false;
  SpecialOfferPackHelper::InitializeOfferTime(config->offerDurationHours);
  const int level = DataManager::PlayerData ? DataManager::PlayerData->LevelDisplay : 0;
  // A lastShownLevel below 1 means not shown yet by this object. With LevelDuration at 5, a popup
  // shown at level 12 can return at level 17.
  co_return SpecialOfferPackHelper::CanShowSpecialOfferPack() &&
            OfferProgress::Reached(config->unlockTimeLine, config->unlockEra) &&
            !SpecialOfferPackHelper::HasClaimedAllItems(static_cast<std::int32_t>(config->specialOfferPackConfigData.size())) &&
            (lastShownLevel < 1 || level - lastShownLevel >= LevelDuration);
}

void CheckShowSpecialOfferPack::Play() {
  lastShownLevel = DataManager::PlayerData ? DataManager::PlayerData->LevelDisplay : 0;
  if (LayerManager* layers = LayerManager::Instance()) layers->ShowPopupSpecialOfferPack();
}
