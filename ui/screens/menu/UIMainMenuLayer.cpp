#include "ui/screens/menu/UIMainMenuLayer.h"

void UIMainMenuLayer::Start() { OnLayerInit.Invoke(); }

void UIMainMenuLayer::InitData() {
  LayerBase::InitData();
  OnLayerInit.Invoke();
}
