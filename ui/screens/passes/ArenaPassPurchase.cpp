// The arena pass's two purchase entries (the screen's button and the popup) and its opener.
// Each registers its grant action once, bound to itself, and takes it away when it goes.
#include "data/service/DataManager.h"
#include "engine/core/GameObject.h"
#include "framework/shell/GameEventBus.h"
#include "ui/framework/LayerManager.h"
#include "ui/screens/PurchaseManager.h"
#include "ui/screens/passes/ShowArenaPassButton.h"
#include "ui/screens/passes/UIActivePremiumAPButton.h"
#include "ui/screens/passes/UIPopupArenaPassActive.h"

namespace {

// An empty id stands for "no product found"; callers then register nothing and their buy clicks do
// nothing.
std::string ProductIdOf(IAPCategory category) {
  const IAPProduct* product = GameEventBus::GetIAPProductByCategory.Ask(category);
  return product ? product->ProductID : std::string();
}

// Moves `owner`'s one registration to `productId`.
template <typename T>
void RegisterOnce(T* owner, std::string& registered, const std::string& productId) {
  PurchaseManager* purchases = PurchaseManager::Existing();
  // `registered` is left alone here, because without a manager no registration has been moved.
  if (!purchases) return;
  // The old entry goes first, so a second call with the same id still leaves one registration and
  // one callback per purchase.
  if (!registered.empty()) purchases->UnRegisterActionRewardIAPComplete(registered, owner, &T::OnPurchaseSuccessCallback);
  registered.clear();
  // With no new id the owner ends up unregistered, and the cleared string makes a later Unregister
  // return at once.
  if (productId.empty()) return;
  purchases->RegisterActionRewardIAPComplete(productId, owner, &T::OnPurchaseSuccessCallback);
  registered = productId;
}

// Uses the id the callback was registered under, which is kept apart from productId. Called from
// OnDestroy so the manager does not hold a callback into a destroyed object; the string is cleared
// even when the manager is already gone, so a repeated call does nothing.
template <typename T>
void Unregister(T* owner, std::string& registered) {
  if (registered.empty()) return;
  if (PurchaseManager* purchases = PurchaseManager::Existing())
    purchases->UnRegisterActionRewardIAPComplete(registered, owner, &T::OnPurchaseSuccessCallback);
  registered.clear();
}

}  // namespace

void UIActivePremiumAPButton::Start() {
  productId = ProductIdOf(_currentIAPCategory);
  // An owned pass hides the button before anything is registered, so registeredId_ stays empty and
  // OnDestroy has no registration to remove. An empty id skips the ownership test and leaves the
  // button visible.
  if (!productId.empty() && DataManager::HasPurchaseAny({productId})) {
    gameObject()->SetActive(false);
    return;
  }
  RegisterOnce(this, registeredId_, productId);
  InitData();
}

void UIActivePremiumAPButton::OnDestroy() {
  Unregister(this, registeredId_);
  ButtonBase::OnDestroy();
}

void UIActivePremiumAPButton::InitData() {
  if (priceText) priceText->SetText(GameEventBus::GetProductPriceByProductCategory.Ask(_currentIAPCategory));
}

void UIActivePremiumAPButton::OnPurchaseButtonClicked() {
  // Only requests the purchase. The result comes back through the action registered with
  // PurchaseManager, not from this call.
  if (!productId.empty()) GameEventBus::OnBuyProduct.Invoke(productId);
}

void UIActivePremiumAPButton::OnPurchaseSuccessCallback() { gameObject()->SetActive(false); }

// Registers with whatever id is known at this moment; if the product cannot be found yet, InitData
// tries again when the popup is filled.
void UIPopupArenaPassActive::Awake() {
  productId = ProductIdOf(_currentIAPCategory);
  if (eng::Button* b = purchaseButton.Get()) clickHandle_ = b->onClick.AddListener(this, [this] { OnPurchaseButtonClicked(); });
  RegisterOnce(this, registeredId_, productId);
}

void UIPopupArenaPassActive::OnDestroy() {
  Unregister(this, registeredId_);
  if (eng::Button* b = purchaseButton.Get()) b->onClick.RemoveListener(clickHandle_);
}

void UIPopupArenaPassActive::InitData() {
  LayerBase::InitData();
  // The store may have answered since the popup was made.
  if (productId.empty()) {
    productId = ProductIdOf(_currentIAPCategory);
    RegisterOnce(this, registeredId_, productId);
  }
  // Asked again at each InitData, so the text follows the current answer, while the id is kept
  // once it has been found.
  if (priceText) priceText->SetText(GameEventBus::GetProductPriceByProductCategory.Ask(_currentIAPCategory));
}

void UIPopupArenaPassActive::OnPurchaseButtonClicked() {
  if (!productId.empty()) GameEventBus::OnBuyProduct.Invoke(productId);
}

// Closes the popup's own group only (a late grant must not close another screen).
void UIPopupArenaPassActive::OnPurchaseSuccessCallback() {
  LayerManager* layers = LayerManager::Existing();
  // The group on top is tested for this popup's type because CloseLastLayerGroup takes no target.
  if (layers && layers->GetLastGroupShowingLayerTypes().count(LayerType::PopupArenaPassActive)) layers->CloseLastLayerGroup();
}

void ShowArenaPassButton::OnButtonClicked() {
  if (LayerManager* layers = LayerManager::Existing()) layers->ShowArenaPassLayer();
}
