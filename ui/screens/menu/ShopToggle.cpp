/*
 * Opens the shop on its default tab and publishes the tab's rectangle for others to aim at.
 */
#include "ui/screens/menu/ShopToggle.h"

#include "engine/ui/RectTransform.h"
#include "ui/framework/LayerManager.h"
#include "ui/screens/shop/UIShopTab.h"

void ShopToggle::Awake() {
  BottomNavToggle::Awake();
  // Null if the transform is not a rectangle.
  RectTransform = dynamic_cast<eng::RectTransform*>(transform());
}

void ShopToggle::OnClick() {
  if (LayerManager* layers = LayerManager::Instance()) layers->ShowShopLayer(UIShopTab::Default);
}
