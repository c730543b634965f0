/*
 * Sells one fixed pack and shows itself only while the offer rule allows it. Awake does the wiring
 * once; each opening goes through InitLayer, which stores the opener's action and sets canShow_,
 * and ShowLayerAsync applies that flag again. Hiding starts a task that runs the action on the
 * next frame.
 */
#include "ui/screens/shop/offers/UIPopupStarterPack.h"

#include "engine/async/StartTask.h"
#include "engine/async/Waits.h"
#include "engine/reflect/FieldCodecs.h"
#include "framework/shell/GameEventBus.h"
#include "ui/framework/LayerManager.h"
#include "ui/screens/shop/offers/OfferPackManager.h"

void UIPopupStarterPack::Fields(eng::FieldTable<UIPopupStarterPack>& t) {
  t.Base<LayerBase>();
  ENG_FIELD_LIST(t, iapCategory, purchaseButton, priceText, closeButtons);
}

void UIPopupStarterPack::Awake() {
  LayerBase::Awake();
  // The product is fixed for the popup's life; each opening only re-tests the offer rule.
  const IAPProduct* product = OfferPopupParts::ProductOf(iapCategory);
  productId = product ? product->ProductID : std::string();
  // The id is read at the tap, and an empty one, left when the product wasn't found, sends
  // nothing.
  wiring_.Bind(purchaseButton, this, [this] {
    if (!productId.empty()) GameEventBus::OnBuyProduct.Invoke(productId);
  });
  for (const auto& b : closeButtons) wiring_.Bind(b, this, [this] { OnClickClose(); });
  wiring_.Register(productId, this, &UIPopupStarterPack::OnPurchaseComplete);
}

void UIPopupStarterPack::Start() {
  if (priceText) priceText->SetText(OfferPopupParts::PriceOf(iapCategory));
}

void UIPopupStarterPack::InitLayer(Action close) {
  onClose = std::move(close);
  SetupStarterPackData();
}

void UIPopupStarterPack::SetupStarterPackData() {
  OfferPackManager* offers = OfferPackManager::Existing();
  // Without an OfferPackManager the answer is no, so the popup stays hidden.
  canShow_ = offers != nullptr && offers->CanShowPackBundle(iapCategory);
  gameObject()->SetActive(canShow_);
}

void UIPopupStarterPack::ShowLayerAsync() {
  LayerBase::ShowLayerAsync();
  // The stack activates the layer as it shows it: a pack that may not show stays hidden.
  if (!canShow_) gameObject()->SetActive(false);
}

void UIPopupStarterPack::OnClickClose() { OfferPopupParts::CloseWithLastChance(iapCategory); }

void UIPopupStarterPack::OnPurchaseComplete() { OfferPopupParts::CloseOnGrant(this, LayerType::PopupStarterPack); }

void UIPopupStarterPack::HideLayerAsync() {
  LayerBase::HideLayerAsync();
  eng::StartTask(this, CloseAfterHide());
}

eng::Task<void> UIPopupStarterPack::CloseAfterHide() {
  auto wait = eng::NextFrame();
  co_await wait;
  // Emptied before the call: the action runs once, and one stored by a reopening from inside the
  // call survives.
  Action close = std::move(onClose);
  onClose = nullptr;
  if (close) close();
}

void UIPopupStarterPack::OnDestroy() {
  // The wiring made in Awake is undone here and not at hiding, since a later opening doesn't bind
  // again.
  wiring_.UnbindButtons();
  wiring_.Unregister(this, &UIPopupStarterPack::OnPurchaseComplete);
  LayerBase::OnDestroy();
}

void ShowStarterPackButton::OnButtonClicked() {
  if (LayerManager* layers = LayerManager::Instance()) layers->ShowPopupStarterPack(nullptr, nullptr);
}
