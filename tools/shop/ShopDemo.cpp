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
#include "engine/ui/CanvasGroup.h"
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

  const DemoMenuPage::Stage stage = DemoMenuPage::MakeStage(Color(0.07f, 0.08f, 0.11f));
  // The stage's bare page stands in for the main menu under the shop.

  ShopDemo* demo = GameObject::Create("ShopDemo")->AddComponent<ShopDemo>();
  demo->status_ = DemoMenuPage::AddStatus(stage.root, 120, 34);
  stage.Open();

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
  DemoMenuPage::SetStatus(status_, last_, line);
}
