/*
 * Adds a purchase limit to a store item: it counts each successful purchase of its product in the
 * player record and turns the button off at the limit. The store's purchase event leads to the
 * count, the save and a pet shop event, and that second event, not the first, redraws the row.
 * StoreItem's own set-up runs first and its teardown last.
 */
#include "ui/screens/shop/UIPetOfferElement.h"

#include "data/config/ConfigHolder.h"
#include "data/config/IAPProductSO.h"
#include "data/service/DataManager.h"
#include "engine/core/EnumTable.h"
#include "engine/core/Log.h"
#include "engine/text/TextFormat.h"
#include "framework/shell/GameEventBus.h"
#include "ui/screens/shop/UIShopPetLayer.h"

void UIPetOfferElement::Awake() {
  StoreItem::Awake();
  GameEventBus::OnPurchaseSuccess.Add(this, &UIPetOfferElement::OnPurchaseSuccess);
  GameEventBus::OnPetShopPurchaseSuccess.Add(this, &UIPetOfferElement::OnPetShopPurchase);
  UIShopPetLayer::OnShowLayerAsync.Register(this, &UIPetOfferElement::Refresh);
}

void UIPetOfferElement::OnDestroy() {
  UIShopPetLayer::OnShowLayerAsync.UnRegister(this, &UIPetOfferElement::Refresh);
  GameEventBus::OnPetShopPurchaseSuccess.Remove(this, &UIPetOfferElement::OnPetShopPurchase);
  GameEventBus::OnPurchaseSuccess.Remove(this, &UIPetOfferElement::OnPurchaseSuccess);
  StoreItem::OnDestroy();
}

void UIPetOfferElement::SetupData() {
  StoreItem::SetupData();
  Refresh();
}

// Shows what was bought, so 2 of 5 reads 2/5. A category without a pack blanks the text and leaves
// the button and overlay as they are.
void UIPetOfferElement::Refresh() {
  ConfigHolder* holder = ConfigHolder::Instance();
  packData = holder && holder->PetShopConfigSO ? holder->PetShopConfigSO->GetPackData(petCategory) : nullptr;
  if (!packData) {
    if (eng::Text* count = txtPurchaseCount.Get()) count->SetText("");
    return;
  }
  const std::int32_t bought = DataManager::GetPetShopPurchaseAmount(petCategory);
  const std::int32_t max = packData->MaxPurchaseAmount;
  if (eng::Text* count = txtPurchaseCount.Get()) count->SetText(eng::TextFormat::Composite("{0}/{1}", {bought, max}));
  if (eng::Button* b = purchaseButton.Get()) b->SetInteractable(bought < max);
  if (eng::GameObject* overlay = soldOutOverlay.Get()) overlay->SetActive(bought >= max);
}

void UIPetOfferElement::OnPurchaseSuccess(const IAPProduct* product) {
  // The event can carry other products too, so anything but this row's own product is passed over.
  if (!product || !ProductInfo || product->ProductID != ProductInfo->ProductID) return;
  auto& record = DataManager::PlayerData;
  if (!record) return;
  if (!record->PetData) record->PetData = std::make_shared<PetSaveData>();
  auto& counts = record->PetData->PetShopPurchaseCount;
  if (!counts) counts.emplace();
  counts->insert_or_assign(petCategory, DataManager::GetPetShopPurchaseAmount(petCategory) + 1);
  eng::Log::Info("Pet shop: offer {} bought", eng::EnumName(petCategory));
  DataManager::SavePlayerData().Forget();
  // Raised after the count is written, because this row reads it back while it redraws.
  GameEventBus::OnPetShopPurchaseSuccess.Invoke(petCategory);
}

void UIPetOfferElement::OnPetShopPurchase(PetShopCategory category) {
  if (category == petCategory) Refresh();
}
