#include "ui/framework/UiLayerTypes.h"

#include "engine/reflect/ComponentRegistry.h"
#include "ui/framework/LayerBase.h"
#include "ui/framework/LayerManager.h"
#include "ui/framework/LayerManagerDebugTracker.h"
#include "ui/framework/UIEventManager.h"
#include "ui/screens/menu/UIMainMenuLayer.h"
#include "ui/screens/popups/UIPopupConfirmLayer.h"
#include "ui/screens/popups/UIPopupFeedbackLayer.h"
#include "ui/screens/popups/UIPopupPreLose.h"

void UiLayerTypes::Register() {
  eng::RegisterComponent<LayerBase>("LayerBase");
  eng::RegisterComponent<LayerManager>("LayerManager");
  eng::RegisterComponent<UIManager::Editor::LayerManagerDebugTracker>("LayerManagerDebugTracker");
  eng::RegisterComponent<UIEventManager>("UIEventManager");
  eng::RegisterComponent<UIMainMenuLayer>("UIMainMenuLayer");
  eng::RegisterComponent<UIPopupConfirmLayer>("UIPopupConfirmLayer");
  eng::RegisterComponent<UIPopupFeedbackLayer>("UIPopupFeedbackLayer");
  eng::RegisterComponent<UIPopupPreLose>("UIPopupPreLose");
}
