/*
 * Opens the daily gift popup, if a layer manager exists.
 */
#include "ui/screens/menu/ShowDailyGiftButton.h"

#include "ui/framework/LayerManager.h"

void ShowDailyGiftButton::OnButtonClicked() {
  if (LayerManager* layers = LayerManager::Instance()) layers->ShowPopupDailyGift();
}
