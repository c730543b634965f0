#pragma once
// A canvas with the layer root whose manager reads the shipped templates of the given layers:
// what the layer benchmarks stand their screens on.
#include <initializer_list>
#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/EnumTable.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/events/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "ui/framework/LayerManager.h"
#include "ui/framework/LayerReferenceSO.h"

inline LayerManager* MakeLayerRoot(std::initializer_list<LayerType> types) {
  eng::GameObject* canvasGo = eng::GameObject::CreateWith<eng::RectTransform>("Canvas");
  canvasGo->AddComponent<eng::Canvas>();
  canvasGo->AddComponent<eng::GraphicRaycaster>();
  eng::GameObject* root = eng::GameObject::CreateWith<eng::RectTransform>("Layers", canvasGo->transform());
  root->SetActive(false);
  LayerManager* manager = root->AddComponent<LayerManager>().Get();
  auto so = std::make_shared<LayerReferenceSO>();
  for (LayerType type : types)
    so->layerReferenceList.push_back({type, AssetAddress{"ui/layers/" + std::string(eng::EnumName(type))}});
  manager->layerReferenceSO = so;
  root->SetActive(true);
  return manager;
}
