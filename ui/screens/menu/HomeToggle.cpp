/*
 * Shows the main menu layer on a click, if a layer manager exists.
 */
#include "ui/screens/menu/HomeToggle.h"

#include "ui/framework/LayerManager.h"

void HomeToggle::OnClick() {
  if (LayerManager* layers = LayerManager::Instance()) layers->ShowMainMenuLayer();
}
