#include "tools/shop/ShopDemo.h"

#include <fmt/format.h>

#include "data/service/DataManager.h"
#include "engine/core/Application.h"
#include "tools/gallery/DemoMenuPage.h"
#include "tools/gallery/DemoStage.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/reflect/Template.h"
#include "engine/sdk/LocalPlatformStore.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/events/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/shell/GameStateManager.h"
#include "framework/shell/GameTimeManager.h"
#include "ui/framework/LayerBase.h"
#include "ui/framework/LayerManager.h"
#include "ui/screens/PurchaseManager.h"

using namespace eng;

void ShopDemo::Register() {
  SceneManager::RegisterScene("shop_demo", [](Scene&) { Build(); });
}

void ShopDemo::Build() {
  if (!DataManager::PlayerData) DataManager::InitPlayerDataLocal();
  if (auto& p = DataManager::PlayerData; p && p->LevelSaveData) {
    // The shop unlocks at timeline 1, era 2.
    p->LevelSaveData->TimeLineIdDisplay = std::max(p->LevelSaveData->TimeLineIdDisplay, 2);
  }
  GameObject::Create("GameTime")->AddComponent<GameTimeManager>();
  GameStateManager::Instance()->CurrentGameState = GameState::MainMenu;
  GameObject::Create("Purchase")->AddComponent<PurchaseManager>();

  GameObject* canvasGo = GameObject::CreateWith<RectTransform>("UIRoot");
  canvasGo->AddComponent<Canvas>();
  canvasGo->AddComponent<CanvasScaler>()->matchWidthOrHeight = 0.5f;
  canvasGo->AddComponent<GraphicRaycaster>();
  Transform* root = canvasGo->transform();
  RectTransform::CreateChild("Background", root, {0, 0}, {1, 1}, {0, 0}, {0, 0})->gameObject()->AddComponent<Graphic>()->SetColor(
      Color(0.07f, 0.08f, 0.11f));
  RectTransform* layersRect = RectTransform::CreateChild("Layers", root, {0, 0}, {1, 1}, {0, 0}, {0, 0});
  GameObject* layersGo = layersRect->gameObject();
  layersGo->SetActive(false);
  LayerManager* layers = layersGo->AddComponent<LayerManager>();
  // A bare page stands in for the main menu under the shop.
  DemoMenuPage::Add(*layers, layersRect);

  ShopDemo* demo = GameObject::Create("ShopDemo")->AddComponent<ShopDemo>();
  RectTransform* status = RectTransform::CreateChild("Status", root, {0, 0}, {1, 0}, {0, 40}, {-80, 120});
  demo->status_ = status->gameObject()->AddComponent<Text>();
  demo->status_->SetFontSize(34);
  demo->status_->SetColor(Color::white());
  demo->status_->SetHorizontalAlignment(HorizontalAlignment::Center);
  layersGo->SetActive(true);

  DemoStage::LoadOverlays("shop_demo");
}

void ShopDemo::Start() {
  if (PurchaseManager* pm = PurchaseManager::Existing()) pm->StartInitIAPProduct();
  if (LayerManager* layers = LayerManager::Instance()) {
    layers->ShowMainMenuLayer();
    layers->ShowShopLayer(UIShopTab::Gems);
  }
}

void ShopDemo::Update() {
  const auto& p = DataManager::PlayerData;
  if (!p || !p->Currency || status_ == nullptr) return;
  const auto pending = World::Current().Service<sdk::LocalPlatformStore>().Unconfirmed().size();
  const std::string line = fmt::format("gems {}  energy {}  purchases {}  unconfirmed in the store {}", p->Currency->Gem,
                                       p->CurrentEnergy, p->TransactionDataList ? p->TransactionDataList->size() : 0,
                                       pending);
  if (line != last_) {
    status_->SetText(line);
    last_ = line;
  }
}
