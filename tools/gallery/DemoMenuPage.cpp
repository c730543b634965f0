#include "tools/gallery/DemoMenuPage.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/events/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "ui/framework/LayerBase.h"
#include "ui/framework/LayerManager.h"

using namespace eng;

RectTransform* DemoMenuPage::Add(LayerManager& layers, RectTransform* layersRect) {
  RectTransform* page = RectTransform::CreateChild("DemoMenu", layersRect, {0, 0}, {1, 1}, {0, 0}, {0, 0});
  page->gameObject()->SetActive(false);
  Canvas* pageCanvas = page->gameObject()->AddComponent<Canvas>();
  pageCanvas->SetOverrideSorting(true);
  page->gameObject()->AddComponent<GraphicRaycaster>();
  CanvasGroup* pageGroup = page->gameObject()->AddComponent<CanvasGroup>();
  LayerBase* pageLayer = page->gameObject()->AddComponent<LayerBase>();
  pageLayer->canvas = Ref<Canvas>(pageCanvas);
  pageLayer->canvasGroup = Ref<CanvasGroup>(pageGroup);
  pageCanvas->SetSortingOrder(LayerBase::kClosedOrder);
  pageGroup->SetAlpha(0.f);
  layers.layerPreload.push_back(LayerPreloadData{LayerType::MainMenuLayer, Ref<LayerBase>(pageLayer)});
  return page;
}
