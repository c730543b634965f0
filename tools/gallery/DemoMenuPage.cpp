#include "tools/gallery/DemoMenuPage.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/events/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "engine/ui/widgets/Button.h"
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

void DemoMenuPage::AddButton(Transform* page, const std::string& text, float y, Color color, std::function<void()> onClick) {
  RectTransform* r = RectTransform::CreateChild(text, page, {0.5f, 1}, {0.5f, 1}, {0, y}, {620, 110});
  r->gameObject()->AddComponent<Graphic>()->SetColor(color);
  r->gameObject()->AddComponent<Button>()->onClick.AddListener(std::move(onClick));
  RectTransform* l = RectTransform::CreateChild("Label", r, {0, 0}, {1, 1}, {0, 0}, {0, 0});
  Text* t = l->gameObject()->AddComponent<Text>();
  t->SetText(text);
  t->SetFontSize(42);
  t->SetColor(Color::white());
  t->SetHorizontalAlignment(HorizontalAlignment::Center);
  t->SetVerticalAlignment(VerticalAlignment::Middle);
}
