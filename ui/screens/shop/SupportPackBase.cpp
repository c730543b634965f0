/*
 * Decides whether a support pack is offered and keeps its tab marker and fade in step with that.
 * CheckShow makes the decision and runs again after a purchase, so a pack can disappear as soon as
 * its requirements are met.
 */
#include "ui/screens/shop/SupportPackBase.h"

#include <algorithm>

#include "data/service/DataManager.h"
#include "engine/core/GameObject.h"
#include "engine/reflect/FieldCodecs.h"
#include "framework/shell/GameEventBus.h"
#include "ui/framework/LayerManager.h"
#include "ui/screens/shop/offers/OfferPackManager.h"

void SupportPackBase::Fields(eng::FieldTable<SupportPackBase>& t) {
  t.Base<ProductBundleBase>();
  ENG_FIELD_LIST(t, canvasGroup, TabElement);
}

// Null when the object has a plain transform.
eng::RectTransform* SupportPackBase::RectTransform() const { return dynamic_cast<eng::RectTransform*>(transform()); }

void SupportPackBase::OnEnable() {
  if (TabElement) TabElement->gameObject()->SetActive(true);
}

void SupportPackBase::OnDisable() {
  if (TabElement) TabElement->gameObject()->SetActive(false);
}

void SupportPackBase::SetShown(bool shown) {
  gameObject()->SetActive(shown);
  if (TabElement) TabElement->gameObject()->SetActive(shown);
}

bool SupportPackBase::CheckShow() {
  InitData();
  if (ProductIDRequiredExtend.empty()) {
    SetShown(true);
    return true;
  }
  // All required products must be owned to hide the pack, whereas ShopPremiumPack hides on any one
  // of them.
  if (DataManager::HasPurchaseAll(ProductIDRequiredExtend) && !productRequired.empty()) {
    SetShown(false);
    return false;
  }
  OfferPackManager* offers = OfferPackManager::Existing();
  const OfferPackData* offer = offers ? offers->GetOfferPackData(category) : nullptr;
  // A missing manager or missing offer data doesn't block the pack; only an offer that refuses
  // display does.
  const bool shown = offer == nullptr || offer->CanDisplay();
  SetShown(shown);
  return shown;
}

void SupportPackBase::ActionRewardIAPComplete() {
  ProductBundleBase::ActionRewardIAPComplete();
  if (LayerManager* layers = LayerManager::Existing()) {
    if (layers->GetLastGroupShowingLayerTypes().count(LayerType::PopupPreLose) != 0) {
      GameEventBus::ActiveHelperItem.Invoke();
      layers->CloseLastLayerGroup();
    }
  }
  CheckShow();
}

void SupportPackBase::UpdateVisible(bool selected) {
  if (TabElement) TabElement->SetupState(selected ? 1 : 0);
}

void SupportPackBase::UpdateAlpha(float alpha, bool visible) {
  if (!canvasGroup) return;
  const float a = std::clamp(alpha, 0.f, 1.f);
  canvasGroup->SetAlpha(visible ? a : 0.f);
  // Touches need more than half opacity: 0.6 accepts them, 0.5 doesn't, and an invisible pack gets
  // alpha 0 and none.
  const bool touches = visible && a > 0.5f;
  canvasGroup->SetInteractable(touches);
  canvasGroup->SetBlocksRaycasts(touches);
}
