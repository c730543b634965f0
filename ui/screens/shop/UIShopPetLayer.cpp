/*
 * Rewinds the pet shop's list and settles due resets in InitData, which has to run before
 * ShowLayerAsync so that rows refreshing on the show event read counts already reset.
 */
#include "ui/screens/shop/UIShopPetLayer.h"

#include "data/service/DataManager.h"
#include "engine/ui/RectTransform.h"

void UIShopPetLayer::InitData() {
  LayerBase::InitData();
  if (eng::ScrollRect* scroll = scrollRect.Get())
    if (eng::RectTransform* content = scroll->content.Get()) {
      const eng::Vector2 at = content->anchoredPosition();
      content->SetAnchoredPosition({at.x, 0.f});
    }
  DataManager::ValidatePetShopReset();
}

void UIShopPetLayer::ShowLayerAsync() {
  LayerBase::ShowLayerAsync();
  OnShowLayerAsync.Invoke();
}

void UIShopPetLayer::CloseLayerAsync(bool force) {
  LayerBase::CloseLayerAsync(force);
  OnCloseLayerAsync.Invoke();
}
