/*
 * Sets the pet bundle up afresh in InitData: product, listeners, completion handler, price and
 * reward lines. A purchase tap hands the product id to PurchaseManager, and the grant returns
 * through OnPurchaseComplete, which closes the last layer group if the popup is among the showing
 * layers.
 */
#include "ui/screens/shop/offers/UIPopupPetOffer.h"

#include "engine/reflect/FieldCodecs.h"
#include "ui/framework/LayerManager.h"
#include "ui/screens/PurchaseManager.h"

void UIPopupPetOffer::Fields(eng::FieldTable<UIPopupPetOffer>& t) {
  t.Base<LayerBase>();
  ENG_FIELD_LIST(t, iapCategory, offerPackDataDict, titleText, ageText, backgroundImage, offerPackItems, priceText,
                 purchaseButton, closeButtons, iapProductSO, rewardItemSO);
}

void UIPopupPetOffer::InitData() {
  LayerBase::InitData();
  const IAPProduct* product = OfferPopupParts::ProductOf(iapCategory);
  productId = product ? product->ProductID : std::string();

  // Kept for the session and set up at every showing: one set of listeners and one handler.
  wiring_.UnbindButtons();
  wiring_.Bind(purchaseButton, this, [this] { OnPurchase(); });
  for (const auto& b : closeButtons)
    wiring_.Bind(b, this, [] {
      if (LayerManager* layers = LayerManager::Existing()) layers->CloseLastLayerGroup();
    });
  wiring_.Register(productId, this, &UIPopupPetOffer::OnPurchaseComplete);

  if (priceText) priceText->SetText(OfferPopupParts::PriceOf(iapCategory));
  const IAPProductSO* catalogue = OfferPopupParts::Catalogue(iapProductSO);
  // A catalogue's answer is used even when it is null; the product found above stands in only
  // without a catalogue. The final true asks for each line's own pet icon, where the hero and era
  // offers pass false.
  OfferPopupParts::FillLines(offerPackItems, catalogue ? catalogue->GetIAPProductByCategory(iapCategory) : product,
                             OfferPopupParts::RewardIcons(rewardItemSO), true);
}

void UIPopupPetOffer::OnPurchase() {
  // The id is empty when the category has no product, and the tap then does nothing.
  if (productId.empty()) return;
  if (PurchaseManager* pm = PurchaseManager::Existing()) pm->BuyProduct(productId);
}

void UIPopupPetOffer::OnPurchaseComplete() {
  LayerManager* layers = LayerManager::Existing();
  if (layers && layers->GetShowingLayerTypes().count(LayerType::PopupPetOffer) != 0) layers->CloseLastLayerGroup();
}

void UIPopupPetOffer::OnDestroy() {
  wiring_.UnbindButtons();
  wiring_.Unregister(this, &UIPopupPetOffer::OnPurchaseComplete);
  LayerBase::OnDestroy();
}
