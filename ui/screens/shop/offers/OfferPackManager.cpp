/*
 * Offers packs from a config table one popup at a time, and answers lookups on that table by
 * category. ShowOfferPack rebuilds the queue of valid packs not yet recorded, opens the first that
 * can be shown and returns; the popup's close callback calls it again for the next. The record of
 * shown packs is what moves the chain forward, so a pack has to be recorded before the next step
 * runs. When the queue runs dry, the closed event is raised.
 */
#include "ui/screens/shop/offers/OfferPackManager.h"

#include <algorithm>

#include "data/config/ConfigHolder.h"
#include "data/service/DataManager.h"
#include "engine/core/Log.h"
#include "engine/reflect/FieldCodecs.h"
#include "framework/shell/GameEventBus.h"
#include "ui/framework/LayerManager.h"

void OfferPackManager::Fields(eng::FieldTable<OfferPackManager>& t) { ENG_FIELD_LIST(t, offerPackSO); }

void OfferPackManager::Awake() {
  MonoSingleton::Awake();
  // A table set in the scene wins, then the holder's, then the first one the config service has
  // loaded. If none is found the pointer stays null: lookups give null, the list is empty and
  // ShowOfferPack goes straight to the closed event.
  if (!offerPackSO) {
    if (ConfigHolder* holder = ConfigHolder::Instance(); holder && holder->OfferPackSO) offerPackSO = holder->OfferPackSO;
    else offerPackSO = eng::World::Current().Service<ConfigService>().FirstLoaded<OfferPackSO>();
  }
}

const OfferPackSO* OfferPackManager::Table() const { return offerPackSO.get(); }

const OfferPackData* OfferPackManager::GetOfferPackData(IAPCategory category) const {
  const OfferPackSO* table = Table();
  return table ? table->GetOfferPackDataByCategory(category) : nullptr;
}

std::vector<const OfferPackData*> OfferPackManager::GetValidOfferPacks() const {
  const OfferPackSO* table = Table();
  if (!table) return {};
  return table->GetValidOfferPacks();
}

bool OfferPackManager::CanShowPackBundle(IAPCategory category) const {
  const OfferPackData* pack = GetOfferPackData(category);
  return pack && pack->CanDisplay();
}

bool OfferPackManager::IsShowLastTime(IAPCategory category) const {
  const OfferPackData* pack = GetOfferPackData(category);
  return pack && pack->IsShowLastTime();
}

void OfferPackManager::RecordShown(const OfferPackData* pack) {
  shownOffers.push_back(pack);
  GameEventBus::OnOfferPackOpened.Invoke(pack->iapCategory);
  DataManager::TrackPackAppearance(pack->iapCategory);
}

void OfferPackManager::ShowOfferPack(bool isReset) {
  // Rows point into the table: a replaced table leaves nothing of the old chain to compare.
  if (isReset || rowsOf_ != Table()) shownOffers.clear();
  rowsOf_ = Table();

  // Validity is asked again at this step, so a pack that lapsed during the last popup drops out.
  // With A, B and C valid and A recorded, the queue is B, C.
  pendingOffers.clear();
  for (const OfferPackData* pack : GetValidOfferPacks())
    if (std::find(shownOffers.begin(), shownOffers.end(), pack) == shownOffers.end()) pendingOffers.push_back(pack);

  while (!pendingOffers.empty()) {
    const OfferPackData* pack = pendingOffers.front();
    pendingOffers.pop_front();
    const IAPProduct* product = GameEventBus::GetIAPProductByCategory.Ask(pack->iapCategory);
    if (product == nullptr) {
      // Nothing to sell: not recorded, so the table's next packs still get their turn.
      eng::Log::Warning("offer pack {} has no store product; passed over", eng::EnumToString(pack->iapCategory));
      continue;
    }
    if (product->ProductType != IAPProductType::OfferPack) {
      RecordShown(pack);
      continue;
    }
    // The limited-time window starts the first time the pack is ever offered.
    if (!DataManager::GetPackAppearanceDataInfo(pack->iapCategory)) DataManager::SetPackCooldownStartTime(pack->iapCategory);
    LayerManager* layers = LayerManager::Instance();
    eng::Ref<OfferPackManager> self(this);
    // Recorded before the popup opens: its close callback rebuilds the queue, and a pack left
    // unrecorded would be queued again.
    RecordShown(pack);
    if (layers) {
      layers->ShowPopupOfferPack(pack->iapCategory, [self] {
        if (OfferPackManager* m = self.Get()) m->ShowOfferPack(false);
      });
      return;
    }
    eng::Log::Error("offer pack {}: no layer manager to show it", eng::EnumToString(pack->iapCategory));
  }
  GameEventBus::OnOfferPackClosed.Invoke();
}
