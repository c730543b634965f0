/*
 * Prepares a local player profile, creates the time, purchase and growth fund managers, and lays
 * out the buttons; Start then does what has to wait for the configuration and shows the main menu
 * layer. The button handlers either ask LayerManager for a screen or change the data behind
 * DataManager, and Update reads that data back into the status text every frame. The handlers
 * therefore never touch the status text themselves.
 */
#include "tools/passes/PassesDemo.h"

#include <fmt/format.h>

#include "data/service/DataManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/shell/GameEventBus.h"
#include "framework/shell/GameStateManager.h"
#include "framework/shell/GameTimeManager.h"
#include "tools/gallery/DemoMenuPage.h"
#include "tools/gallery/DemoStage.h"
#include "ui/framework/LayerManager.h"
#include "ui/screens/PurchaseManager.h"
#include "ui/screens/passes/GrowthFundManager.h"

using namespace eng;

void PassesDemo::Register() {
  SceneManager::RegisterScene("passes_demo", [](Scene&) { Build(); });
}

void PassesDemo::Build() {
  if (!DataManager::PlayerData) DataManager::InitPlayerDataLocal();
  if (auto& p = DataManager::PlayerData; p && p->LevelSaveData) {
    // Timeline and era are set outright, so a profile that is further along is moved back, while
    // LevelDisplay is only raised: 7 becomes 41 and 50 stays 50.
    p->LevelSaveData->TimeLineId = p->LevelSaveData->TimeLineIdDisplay = 2;
    p->LevelSaveData->EraId = 1;
    p->LevelDisplay = std::max(p->LevelDisplay, 41);
  }
  GameObject::Create("GameTime")->AddComponent<GameTimeManager>();
  GameStateManager::Instance()->CurrentGameState = GameState::MainMenu;
  GameObject::Create("Purchase")->AddComponent<PurchaseManager>();
  GrowthFundManager* funds = GameObject::Create("Funds")->AddComponent<GrowthFundManager>();
  funds->Initialize();

  const DemoMenuPage::Stage stage = DemoMenuPage::MakeStage(Color(0.07f, 0.08f, 0.11f));
  RectTransform* page = stage.page;
  PassesDemo* demo = GameObject::Create("PassesDemo")->AddComponent<PassesDemo>();
  Ref<PassesDemo> ref = demo;
  // Turns a member function into a click handler without arguments. It captures by value because
  // Build has returned by the time of a click, and holds a Ref instead of a plain pointer so that
  // a click after the component is destroyed finds null and does nothing.
  auto on = [ref](void (PassesDemo::*fn)()) {
    return [ref, fn] {
      if (PassesDemo* d = ref.Get()) (d->*fn)();
    };
  };
  DemoStage::Button(page, "Battle pass", -300, Color(0.30f, 0.60f, 0.35f), on(&PassesDemo::ShowBattlePass));
  DemoStage::Button(page, "+20 pass keys", -430, Color(0.70f, 0.55f, 0.20f), on(&PassesDemo::GrantKeys));
  DemoStage::Button(page, "Premium pass offer", -560, Color(0.70f, 0.45f, 0.25f), on(&PassesDemo::ShowPremiumPass));
  DemoStage::Button(page, "Arena pass", -690, Color(0.25f, 0.40f, 0.70f), on(&PassesDemo::ShowArenaPass));
  DemoStage::Button(page, "Tower floor +1", -820, Color(0.40f, 0.40f, 0.45f), on(&PassesDemo::ClimbFloor));
  DemoStage::Button(page, "Growth funds", -950, Color(0.55f, 0.30f, 0.60f), on(&PassesDemo::ShowFunds));
  demo->status_ = DemoMenuPage::AddStatus(stage.root, 160, 32);
  stage.Open();
  DemoStage::LoadOverlays("passes_demo");
}

void PassesDemo::Start() {
  if (PurchaseManager* pm = PurchaseManager::Existing()) pm->StartInitIAPProduct();
  // The configuration is loaded by now (it was not when the scene was built).
  if (GrowthFundManager* funds = GrowthFundManager::Existing(); funds && !funds->config) funds->Initialize();
  if (LayerManager* layers = LayerManager::Instance()) layers->ShowMainMenuLayer();
}

void PassesDemo::ShowBattlePass() {
  if (LayerManager* layers = LayerManager::Instance()) layers->ShowBattlePassLayer();
}

// The keys fly the next time the pass screen initialises.
void PassesDemo::GrantKeys() {
  DataManager::ChangeBPKey(20, true, true);
  // A pass screen that is already open is initialised again at once; a closed one is left alone
  // and picks the keys up when it is next opened.
  if (LayerManager* layers = LayerManager::Instance())
    if (LayerBase* pass = layers->GetLayerBase(LayerType::BattlePassLayer); pass && pass->IsActive()) pass->InitData();
}

void PassesDemo::ShowPremiumPass() {
  if (LayerManager* layers = LayerManager::Instance()) layers->ShowPopupBattlePassActive();
}

void PassesDemo::ShowArenaPass() {
  if (LayerManager* layers = LayerManager::Instance()) layers->ShowArenaPassLayer();
}

void PassesDemo::ClimbFloor() {
  // The floor changes before the event goes out, so a listener that reads it while reloading gets
  // the new value.
  DataManager::ChangeLevelTowerAttack(true);
  GameEventBus::OnReloadArenaPassContent.Invoke();
}

void PassesDemo::ShowFunds() {
  if (LayerManager* layers = LayerManager::Instance()) layers->ShowGrowthFundLayer();
}

void PassesDemo::Update() {
  const auto& p = DataManager::PlayerData;
  if (!p || status_ == nullptr) return;
  // Either pass record may be absent, and so may the currency and tower data; their values then
  // show as 0 or false. The raw pointers are borrowed from the player data and used within this
  // call only.
  const BattlePassSaveData* bp = p->BattlePassData.get();
  const ArenaPassSaveData* ap = p->ArenaPassData.get();
  const std::string line = fmt::format(
      "battle pass: season {} level {} exp {} keys {} premium {}\narena pass: floor {} premium {}",
      bp ? bp->CurrentSession : 0, bp ? bp->Level : 0, bp ? bp->Exp : 0, p->Currency ? p->Currency->BPKey : 0,
      bp && bp->IsPremium, p->TowerAttackData ? p->TowerAttackData->LevelDisplay : 0, ap && ap->IsPremium);
  DemoMenuPage::SetStatus(status_, last_, line);
}
