/*
 * Passes a click on to the layer manager; without one, nothing happens.
 */
#include "ui/framework/CloseLastGroupLayerButton.h"

#include "ui/framework/LayerManager.h"

void CloseLastGroupLayerButton::OnButtonClicked() {
  if (LayerManager* manager = LayerManager::Instance()) manager->CloseLastLayerGroup();
}
