/*
 * Registers a scene that seeds the shared player record, creates the manager objects and lays out
 * a page of buttons that open hero screens through the LayerManager. Build does all of this once,
 * with the data first so that the managers start on a filled record. Start then begins the product
 * setup and shows the main menu layer. Update polls the same record, so gems spent or heroes
 * gained in a screen reach the status line without any event between them.
 */
#include "tools/heroes/HeroesDemo.h"

#include <algorithm>
#include <functional>
#include <memory>

#include <fmt/format.h>

#include "data/service/DataManager.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/reflect/Template.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/widgets/Button.h"
#include "framework/shell/GameStateManager.h"
#include "framework/shell/GameTimeManager.h"
#include "tools/gallery/DemoMenuPage.h"
#include "ui/framework/LayerManager.h"
#include "ui/screens/heroes/HeroShopRules.h"
#include "ui/screens/heroes/HeroTrialManager.h"
#include "ui/screens/PurchaseManager.h"

using namespace eng;

namespace {

// Looks the manager up at the moment of the click rather than when the page is built; with no
// manager the click does nothing.
void WithLayers(const std::function<void(LayerManager&)>& fn) {
  if (LayerManager* layers = LayerManager::Instance()) fn(*layers);
}

}  // namespace

void HeroesDemo::Register() {
  SceneManager::RegisterScene("heroes_demo", [](Scene&) { Build(); });
}

void HeroesDemo::Build() {
  if (!DataManager::PlayerData) DataManager::InitPlayerDataLocal();
  if (auto& p = DataManager::PlayerData; p && p->LevelSaveData && p->Currency) {
    // Past the hero shop's unlock (timeline 1, era 3), with gems and trophies to spend.
    auto& l = *p->LevelSaveData;
    // The values are only raised, never lowered: a record at timeline 1 becomes 2, one at timeline
    // 5 stays at 5. The same holds for the era, the gems and the trophies.
    l.TimeLineId = std::max(l.TimeLineId, 2);
    l.TimeLineIdDisplay = std::max(l.TimeLineIdDisplay, 2);
    l.EraId = std::max(l.EraId, 2);
    p->Currency->Gem = std::max(p->Currency->Gem, 2000);
    p->Currency->Trophy = std::max(p->Currency->Trophy, 100);
    // Added only when missing, so a default hero that is already owned keeps its level.
    if (!DataManager::HasHero(DataManager::HeroDefaultId)) {
      auto hero = std::make_shared<HeroSaveData>();
      hero->HeroId = DataManager::HeroDefaultId;
      hero->Level = 1;
      p->OwnedHeroList->insert_or_assign(hero->HeroId, hero);
    }
  }
  GameObject::Create("GameTime")->AddComponent<GameTimeManager>();
  GameObject::Create("HeroTrial")->AddComponent<HeroTrialManager>();
  // The store stand-in prices the hero offers and delivers their purchases.
  GameObject::Create("Purchase")->AddComponent<PurchaseManager>();
  GameStateManager::Instance()->CurrentGameState = GameState::MainMenu;

  const DemoMenuPage::Stage stage = DemoMenuPage::MakeStage(Color(0.09f, 0.11f, 0.16f));
  RectTransform* page = stage.page;

  DemoMenuPage::AddButton(page, "Squad screen", -300, Color(0.30f, 0.60f, 0.35f), [] {
    WithLayers([](LayerManager& l) { l.ShowSquadLayer(nullptr); });
  });
  DemoMenuPage::AddButton(page, "Hero shop", -430, Color(0.25f, 0.40f, 0.70f), [] { WithLayers([](LayerManager& l) { l.ShowHeroLayer(); }); });
  DemoMenuPage::AddButton(page, "Hero trial popup", -560, Color(0.70f, 0.45f, 0.25f), [] {
    WithLayers([](LayerManager& l) { l.ShowPopupHeroTrialLayer(HeroShopRules::Hero(1)); });
  });
  DemoMenuPage::AddButton(page, "Unlock with ads popup", -690, Color(0.55f, 0.30f, 0.65f), [] {
    WithLayers([](LayerManager& l) { l.ShowPopupUnlockHeroWithAds(2); });
  });

  HeroesDemo* demo = GameObject::Create("HeroesDemo")->AddComponent<HeroesDemo>().Get();
  demo->status_ = DemoMenuPage::AddStatus(stage.root, 120, 34);
  stage.Open();
}

void HeroesDemo::Start() {
  if (PurchaseManager* pm = PurchaseManager::Existing()) pm->StartInitIAPProduct();
  if (LayerManager* layers = LayerManager::Instance()) layers->ShowMainMenuLayer();
}

void HeroesDemo::Update() {
  const auto& p = DataManager::PlayerData;
  // Covers the time before the record exists or Build has handed over the text.
  if (!p || !p->Currency || status_ == nullptr) return;
  std::string owned;
  // Joins the heroes with single spaces: id 1 at level 1 and id 3 at level 4 give "1(Lv.1)
  // 3(Lv.4)". An entry without data shows level 0, and no list at all leaves the part empty.
  if (p->OwnedHeroList)
    for (const auto& [id, hero] : *p->OwnedHeroList)
      owned += fmt::format("{}{}(Lv.{})", owned.empty() ? "" : " ", id, hero ? hero->Level : 0);
  const std::string line = fmt::format("gems {}  trophies {}  heroes {}", p->Currency->Gem, p->Currency->Trophy, owned);
  DemoMenuPage::SetStatus(status_, last_, line);
}
