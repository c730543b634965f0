/*
 * Builds a small UI root for demo scenes, with a blank page registered as the main menu layer.
 * MakeStage creates the canvas, the background and a sleeping layer root, and Add hangs the page
 * under it and lists it in the manager's preloads. Open then wakes the root. The page has to be in
 * that list before the manager wakes.
 */
#include "tools/gallery/DemoMenuPage.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/events/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "engine/ui/widgets/Button.h"
#include "engine/ui/RectTransform.h"
#include "tools/gallery/DemoStage.h"
#include "ui/framework/LayerBase.h"
#include "ui/framework/LayerManager.h"

using namespace eng;

RectTransform* DemoMenuPage::Add(LayerManager& layers, RectTransform* layersRect) {
  RectTransform* page = RectTransform::CreateChild("DemoMenu", layersRect, {0, 0}, {1, 1}, {0, 0}, {0, 0});
  // Switched off before its components are added, so the layer does not wake before its canvas and
  // canvasGroup are assigned below.
  page->gameObject()->SetActive(false);
  Canvas* pageCanvas = page->gameObject()->AddComponent<Canvas>();
  pageCanvas->SetOverrideSorting(true);
  page->gameObject()->AddComponent<GraphicRaycaster>();
  CanvasGroup* pageGroup = page->gameObject()->AddComponent<CanvasGroup>();
  LayerBase* pageLayer = page->gameObject()->AddComponent<LayerBase>();
  pageLayer->canvas = Ref<Canvas>(pageCanvas);
  pageLayer->canvasGroup = Ref<CanvasGroup>(pageGroup);
  // Starts the page in the closed state, with the closed sorting order and zero alpha. The order
  // counts because the page's canvas overrides sorting.
  pageCanvas->SetSortingOrder(LayerBase::kClosedOrder);
  pageGroup->SetAlpha(0.f);
  layers.layerPreload.push_back(LayerPreloadData{LayerType::MainMenuLayer, Ref<LayerBase>(pageLayer)});
  return page;
}

void DemoMenuPage::AddButton(Transform* page, const std::string& text, float y, Color color, std::function<void()> onClick) {
  DemoStage::Button(page, text, y, color, std::move(onClick));
}

void DemoMenuPage::Stage::Open() const {
  // A default-made Stage has no layer root, and opening it does nothing.
  if (layersObject) layersObject->SetActive(true);
}

DemoMenuPage::Stage DemoMenuPage::MakeStage(Color background) {
  Stage stage;
  GameObject* canvasGo = GameObject::CreateWith<RectTransform>("UIRoot");
  canvasGo->AddComponent<Canvas>();
  canvasGo->AddComponent<CanvasScaler>()->matchWidthOrHeight = 0.5f;
  canvasGo->AddComponent<GraphicRaycaster>();
  stage.root = canvasGo->transform();
  RectTransform::CreateChild("Background", stage.root, {0, 0}, {1, 1}, {0, 0}, {0, 0})->gameObject()->AddComponent<Graphic>()->SetColor(
      background);
  RectTransform* layersRect = RectTransform::CreateChild("Layers", stage.root, {0, 0}, {1, 1}, {0, 0}, {0, 0});
  stage.layersObject = layersRect->gameObject();
  // Must come before the manager is added: on an active object it would wake with an empty preload
  // list, as Add fills that list two steps later.
  stage.layersObject->SetActive(false);
  stage.layers = stage.layersObject->AddComponent<LayerManager>().Get();
  stage.page = Add(*stage.layers, layersRect);
  return stage;
}

Text* DemoMenuPage::AddStatus(Transform* root, float height, float fontSize) {
  // The anchors span the bottom edge, so the width is relative: -80 on a 1080-wide root gives a
  // 1000-wide line.
  RectTransform* status = RectTransform::CreateChild("Status", root, {0, 0}, {1, 0}, {0, 40}, {-80, height});
  Text* text = status->gameObject()->AddComponent<Text>().Get();
  text->SetFontSize(fontSize);
  text->SetColor(Color::white());
  text->SetHorizontalAlignment(HorizontalAlignment::Center);
  return text;
}

// An empty first line is not written when `last` starts empty. A null status leaves `last`
// unchanged. The text is set before the move, which gives up the contents of `line`.
void DemoMenuPage::SetStatus(Text* status, std::string& last, std::string line) {
  if (!status || line == last) return;
  status->SetText(line);
  last = std::move(line);
}
