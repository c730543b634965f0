/*
 * Raises OnLayerInit at Start and again at each InitData, after the base layer has set itself up.
 * Showing the layer also switches the cameras to the CameraFollow placement.
 */
#include "ui/screens/menu/UIMainMenuLayer.h"

#include "data/service/DataManager.h"
#include "engine/core/GameObject.h"
#include "engine/reflect/FieldCodecs.h"
#include "gameplay/camera/CameraManager.h"

void UIMainMenuLayer::Fields(eng::FieldTable<UIMainMenuLayer>& t) {
  t.Base<LayerBase>();
  ENG_FIELD_LIST(t, handPlayButton);
}

void UIMainMenuLayer::Start() { OnLayerInit.Invoke(); }

void UIMainMenuLayer::InitData() {
  LayerBase::InitData();
  OnLayerInit.Invoke();
  // Without player data the hand is hidden.
  if (handPlayButton) handPlayButton->SetActive(DataManager::PlayerData && DataManager::PlayerData->LevelDisplay == 1);
}

void UIMainMenuLayer::ShowLayerAsync() {
  LayerBase::ShowLayerAsync();
  if (CameraManager* cameras = CameraManager::Instance()) cameras->ShowCameraPlacement(CameraPlacement::CameraFollow, true);
}
