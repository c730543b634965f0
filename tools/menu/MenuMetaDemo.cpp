/*
 * Loads the main menu from its layout file and puts a page of its own above it, whose buttons set
 * off single effects inside that menu. The effects are found by object path when a button is
 * pressed, so nothing here holds on to menu components. The demo also answers the event bus when
 * the position of the capacity bar is asked for, which gives the flight a target without the bar
 * of a real run.
 */
#include "tools/menu/MenuMetaDemo.h"

#include <algorithm>
#include <functional>
#include <string>

#include "data/service/DataManager.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/reflect/Template.h"
#include "engine/ui/widgets/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/events/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/shell/GameEventBus.h"
#include "framework/shell/GameStateManager.h"
#include "framework/shell/GameTimeManager.h"
#include "tools/gallery/DemoStage.h"
#include "ui/screens/menu/UIBoostCardButton.h"
#include "ui/screens/menu/UICapacityButton.h"
#include "ui/screens/menu/UICapacityButtonEffect.h"
#include "ui/screens/menu/UIMainMenuLayer.h"

using namespace eng;

namespace {

// Finds a component by the path of its object below the menu's root. The result is null when there
// is no menu, no object at that path or no T on it, so callers test it. Renaming an object in the
// layout file makes the matching button do nothing.
template <typename T>
T* InMenu(const char* path) {
  UIMainMenuLayer* menu = FindFirstObjectByType<UIMainMenuLayer>();
  Transform* t = menu ? menu->transform()->Find(path) : nullptr;
  return t ? t->gameObject()->GetComponent<T>() : nullptr;
}

}  // namespace

void MenuMetaDemo::Register() {
  SceneManager::RegisterScene("menu_meta_demo", [](Scene&) { Build(); });
}

void MenuMetaDemo::Build() {
  if (!DataManager::PlayerData) DataManager::InitPlayerDataLocal();
  // Tops the cash up to 20000 and leaves a larger amount alone.
  if (auto& p = DataManager::PlayerData; p && p->Currency) p->Currency->Cash = std::max(p->Currency->Cash, 20000);
  GameObject::Create("GameTime")->AddComponent<GameTimeManager>();
  GameStateManager::Instance()->CurrentGameState = GameState::MainMenu;

  GameObject* canvasGo = GameObject::CreateWith<RectTransform>("Canvas");
  canvasGo->AddComponent<Canvas>();
  canvasGo->AddComponent<CanvasScaler>()->matchWidthOrHeight = 0.5f;
  canvasGo->AddComponent<GraphicRaycaster>();
  Transform* root = canvasGo->transform();
  RectTransform::CreateChild("Background", root, {0, 0}, {1, 1}, {0, 0}, {0, 0})->gameObject()->AddComponent<Graphic>()->SetColor(
      Color(0.25f, 0.42f, 0.25f));

  std::string error;
  auto t = Template::Load((Application::assetsPath() / "ui/layers/MainMenuLayer.json").string(), &error);
  // On a failed load only the canvas with its background remains: the buttons and the demo
  // component are created further down.
  if (!t) {
    Log::Error("menu_meta_demo: {}", error);
    return;
  }
  GameObject* menu = Instantiate(*t, root).Get();
  // Made visible by hand, since no layer manager opens the menu in this scene: the object is
  // activated, and its group is set opaque and open to input.
  menu->SetActive(true);
  if (auto* c = menu->GetComponent<Canvas>()) c->SetSortingOrder(1);
  if (auto* g = menu->GetComponent<CanvasGroup>()) {
    g->SetAlpha(1.f);
    g->SetInteractable(true);
    g->SetBlocksRaycasts(true);
  }

  // The demo's own page over the menu's middle, where the run's wheel would wait.
  GameObject* pageGo = RectTransform::CreateChild("Demo", root, {0, 0}, {1, 1}, {0, 0}, {0, 0})->gameObject();
  pageGo->AddComponent<Canvas>()->SetOverrideSorting(true);
  // One above the menu's order of 1, so the buttons are drawn over it.
  pageGo->GetComponent<Canvas>()->SetSortingOrder(2);
  pageGo->AddComponent<GraphicRaycaster>();
  MenuMetaDemo* demo = pageGo->AddComponent<MenuMetaDemo>();
  Ref<MenuMetaDemo> ref = demo;
  // Wraps a method as a click handler that does nothing once the component is gone.
  auto on = [ref](void (MenuMetaDemo::*fn)()) {
    return [ref, fn] {
      if (MenuMetaDemo* d = ref.Get()) (d->*fn)();
    };
  };
  Transform* page = pageGo->transform();
  DemoStage::Button(page, "Fly to the capacity bar", -700, Color(0.30f, 0.60f, 0.35f), on(&MenuMetaDemo::Fly));
  DemoStage::Button(page, "Capacity icon show", -830, Color(0.25f, 0.40f, 0.70f), on(&MenuMetaDemo::IconShow));
  DemoStage::Button(page, "Boost particles", -960, Color(0.70f, 0.45f, 0.25f), on(&MenuMetaDemo::BoostParticles));
  // The stand-in capacity bar the flight aims at, top left.
  RectTransform* bar = RectTransform::CreateChild("CapacityBar", page, {0, 1}, {0, 1}, {150, -620}, {60, 260});
  bar->gameObject()->AddComponent<Graphic>()->SetColor(Color(0.48f, 0.83f, 0.29f));
  // BarPosition reads this reference; until it is set, the answer is the origin.
  demo->bar = Ref<RectTransform>(bar);
}

// Registers the demo as the one that answers where the bar is, before a press of the flight button
// needs it.
void MenuMetaDemo::Start() { GameEventBus::GetCapacityBarPosition.Add(this, &MenuMetaDemo::BarPosition); }

// Reads the position on each call, so a bar that was moved is still hit.
Vector3 MenuMetaDemo::BarPosition() { return bar ? bar->position() : Vector3(0.f); }

void MenuMetaDemo::Fly() {
  Log::Info("menu_meta_demo: flight to the capacity bar");
  if (auto* b = InMenu<UICapacityButton>("Upgrades/CapacityButton")) b->DoFlyToCapacityBarEffect();
}

void MenuMetaDemo::IconShow() {
  Log::Info("menu_meta_demo: capacity icon show");
  if (auto* e = InMenu<UICapacityButtonEffect>("Upgrades/CapacityButton/Icon")) e->PlayEffect();
}

void MenuMetaDemo::BoostParticles() {
  Log::Info("menu_meta_demo: boost particles");
  if (auto* b = InMenu<UIBoostCardButton>("Upgrades/BoostCardButton")) b->PlayUpgradeAnimation();
}
