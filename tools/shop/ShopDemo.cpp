/*
 * Sets up the player data, the managers and a page of buttons, then leaves the shop itself to
 * LayerManager. Start begins loading the store's products and opens the shop, the buttons reopen
 * it or one of its popups, and Update writes the wallet and purchase counts to the status line.
 * Wallet figures come from DataManager and the unconfirmed count from the store service, so the
 * line sets both sides of a purchase next to each other.
 */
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
#include "framework/shell/GameEventBus.h"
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
  // The stage's bare page stands in for the main menu under the shop; its buttons (reached
  // through the bar's Home tab) open the shop again and its popups.
  auto layers = [](void (*open)(LayerManager&)) {
    // Wraps a plain function as a click handler and looks the LayerManager up at click time, so
    // none has to exist while the page is built. Because open is a function pointer, the lambdas
    // passed in must not capture anything.
    return [open] {
      if (LayerManager* m = LayerManager::Instance()) open(*m);
    };
  };
  RectTransform* page = stage.page;
  // The position argument drops by 130 from one button to the next, from -300 to -1210; a further
  // button would continue at -1340.
  DemoStage::Button(page, "Shop", -300, Color(0.30f, 0.60f, 0.35f),
                    layers([](LayerManager& m) { m.ShowShopLayer(UIShopTab::Default); }));
  DemoStage::Button(page, "Fill the energy jar", -430, Color(0.70f, 0.45f, 0.25f), layers([](LayerManager& m) {
    // Full: the jar holds its product's first reward.
    const IAPProduct* jar = GameEventBus::GetIAPProductByCategory.Ask(IAPCategory::EnergyJarPack);
    // The count is set before the popup opens, so that it can show the filled jar. If the first
    // reward's quantity is 500, the count becomes 500; with no product or an empty reward list it
    // becomes 0.
    DataManager::SetEnergyJarCount(jar && !jar->Rewards.empty() ? jar->Rewards.front().Quantity : 0);
    m.ShowPopupEnergyJar();
  }));
  DemoStage::Button(page, "Ads introduction", -560, Color(0.25f, 0.40f, 0.70f),
                    layers([](LayerManager& m) { m.ShowPopupAdsIntroduction(); }));
  DemoStage::Button(page, "Remove ads", -690, Color(0.25f, 0.40f, 0.70f), layers([](LayerManager& m) { m.ShowPopupRemoveAds(); }));
  DemoStage::Button(page, "Refill gems", -820, Color(0.25f, 0.40f, 0.70f),
                    layers([](LayerManager& m) { m.ShowPopupRefillGemLayer(); }));
  DemoStage::Button(page, "Challenge tokens", -950, Color(0.40f, 0.40f, 0.45f),
                    layers([](LayerManager& m) { m.ShowPopupBuyChallengeToken(); }));
  DemoStage::Button(page, "Challenge tickets", -1080, Color(0.40f, 0.40f, 0.45f),
                    layers([](LayerManager& m) { m.ShowPopupChallengeTicketShop(); }));
  DemoStage::Button(page, "Premium offer", -1210, Color(0.40f, 0.40f, 0.45f),
                    layers([](LayerManager& m) { m.ShowPopupPremiumOfferPack(); }));

  ShopDemo* demo = GameObject::Create("ShopDemo")->AddComponent<ShopDemo>();
  demo->status_ = DemoMenuPage::AddStatus(stage.root, 120, 34);
  stage.Open();

  DemoStage::LoadOverlays("shop_demo");
}

void ShopDemo::Start() {
  // Product loading is started before the shop is requested, since the shop's cards take their
  // prices from the store.
  if (PurchaseManager* pm = PurchaseManager::Existing()) pm->StartInitIAPProduct();
  if (LayerManager* layers = LayerManager::Instance()) {
    layers->ShowMainMenuLayer();
    // As the gem "+" opens it: the bar's shop tab selected, so Home leads back to the page.
    layers->ShowShopMore(UIShopTab::Gems);
  }
}

void ShopDemo::Update() {
  const auto& p = DataManager::PlayerData;
  if (!p || !p->Currency || status_ == nullptr) return;
  // Asked afresh each frame, so the number follows purchases as the store takes them in and has
  // them confirmed.
  const auto pending = World::Current().Service<sdk::LocalPlatformStore>().Unconfirmed().size();
  const std::string line = fmt::format("gems {}  energy {}  jar {}  purchases {}  unconfirmed in the store {}", p->Currency->Gem,
                                       p->CurrentEnergy, DataManager::GetEnergyJarCount(), p->TransactionDataList ? p->TransactionDataList->size() : 0,
                                       pending);
  DemoMenuPage::SetStatus(status_, last_, line);
}
