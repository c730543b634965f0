#include <gtest/gtest.h>

#include <stdexcept>
#include <thread>

#include "engine/core/Log.h"
#include "framework/shell/GameEventBus.h"
#include "framework/shell/GameStateManager.h"
#include "ui/framework/LayerFixture.h"
#include "ui/screens/menu/BottomBarTabType.h"
#include "ui/screens/shop/UIShopData.h"

namespace {

using layer_test::LayerFixture;
using layer_test::Note;
using L = LayerType;
using G = LayerGroupType;
using Journal = std::vector<std::string>;

// The squad screen's part of the set-up: its panel hooks and its data.
class SquadJournal : public LayerBase, public ISquadPanelHooks, public ILayerData<ShowSquadLayerData> {
 public:
  static void Fields(eng::FieldTable<SquadJournal>& t) { t.Base<LayerBase>(); }
  using LayerBase::InitData;
  // Keeps the callbacks instead of running them, so a test can fire the pet panel's hook long
  // after the squad screen was shown.
  void SetPanelActions(std::function<void()> pet, std::function<void()> hero) override {
    onShowPetPanel = std::move(pet);
    onShowHeroPanel = std::move(hero);
  }
  void InitData(ShowSquadLayerData d) override {
    Note("squad panel " + std::to_string(d.PanelIndex) + " item " + std::to_string(d.ItemID));
  }
  std::function<void()> onShowPetPanel, onShowHeroPanel;
};

// A layer whose set-up fails.
class FailingRefillLayer : public LayerBase, public ILayerData<PopupRefillHeartData> {
 public:
  static void Fields(eng::FieldTable<FailingRefillLayer>& t) { t.Base<LayerBase>(); }
  using LayerBase::InitData;
  // Throws while the group is being set up, which lets a test see what the manager does when a
  // show fails halfway.
  void InitData(PopupRefillHeartData) override { throw std::runtime_error("refill popup has no heart config"); }
};

// The shop's three-part set-up.
class ShopJournal : public LayerBase, public ILayerData<UIShopData, bool, UIShopTab> {
 public:
  static void Fields(eng::FieldTable<ShopJournal>& t) { t.Base<LayerBase>(); }
  using LayerBase::InitData;
  void InitData(UIShopData d, bool bar, UIShopTab tab) override {
    Note(std::string("shop full ") + (d.ShopFullScreen ? "yes" : "no") + " bar " + (bar ? "yes" : "no") + " tab " +
         std::string(eng::EnumName(tab)));
  }
};

// Preloads every layer the tests open, with the three special classes above standing in for their
// types and plain journal layers for the rest.
class LayerCatalogueTest : public LayerFixture {
 protected:
  void SetUp() override {
    LayerFixture::SetUp();
    // These names have to be registered before Start, which builds each layer from a template that
    // refers to its component by name.
    eng::RegisterComponent<SquadJournal>("SquadJournal");
    eng::RegisterComponent<FailingRefillLayer>("FailingRefillLayer");
    eng::RegisterComponent<ShopJournal>("ShopJournal");
    Start({L::MainMenuLayer, L::NavigationBarLayer, L::CurrencyLayer, L::HeartLayer, L::MaintainInternetLayer,
           L::EndGameLayer, L::EndChallengeMatchLayer, L::TimeLineLayer, L::SelectAccountLayer, L::SquadLayer,
           L::PopupRefillHeartLayer, L::PopupBuyChallengeToken, L::HeroTutorialManager, L::ShopLayer, L::GamePlayLayer,
           L::CapacityBar},
          {{L::SquadLayer, "SquadJournal"}, {L::PopupRefillHeartLayer, "FailingRefillLayer"}, {L::ShopLayer, "ShopJournal"}});
    TakeJournal();
  }
  void TearDown() override {
    // The event is static and outlives the test, while a handler added by a test may capture that
    // test's local variables. Clearing it keeps a later call from reaching them.
    GameEventBus::SetBottomBarTabActive.Set(nullptr);
    LayerFixture::TearDown();
  }
  // Runs one catalogue call to its completion and returns what the layers were told.
  Journal Run(const std::function<void(LayerManager::OnDone)>& call) {
    TakeJournal();
    bool done = false;
    call([&done](LayerGroup&) { done = true; });
    // Stops at the first frame in which the completion ran, and gives up after six.
    for (int i = 0; i < 6 && !done; ++i) Step();
    EXPECT_TRUE(done);
    Journal out;
    // Drops the visibility entries and keeps the data: after the main menu call
    // "MainMenuLayer:show" goes and "MainMenuLayer:init" stays.
    for (auto& e : TakeJournal())
      if (e.find(":show") == std::string::npos && e.find(":hide") == std::string::npos && e.find(":close") == std::string::npos)
        out.push_back(e);
    return out;
  }
};

// Order matters in the comparison: the journal lists entries as the layers received them, so
// swapping two set-up steps fails the row even when the data is right.
TEST_F(LayerCatalogueTest, EachSetUpStepHandsItsLayersTheirDataInOrder) {
  struct Row {
    const char* name;
    std::function<void(LayerManager*, LayerManager::OnDone)> call;
    Journal told;
  };
  // The rows run one after another on the same manager without closing anything, so each call also
  // has to work on top of what the earlier ones left open.
  const Row rows[] = {
      {"main menu", [](LayerManager* m, auto d) { m->ShowMainMenuLayer(d); },
       {"MainMenuLayer:init", "CurrencyLayer:currencies Cash Gem SkipAds Trophy BPKey", "HeartLayer:init",
        "MaintainInternetLayer:init"}},
      {"run HUD", [](LayerManager* m, auto d) { m->ShowGamePlayLayer(d); },
       {"GamePlayLayer:init", "CapacityBar:init", "CurrencyLayer:currencies Gem Cash BPKey Trophy",
        "MaintainInternetLayer:init"}},
      {"end of level: the bar gets nothing", [](LayerManager* m, auto d) { m->ShowEndGameLayer(UIEndGameData{true, 75.f}, d); },
       {"EndGameLayer:end win 75"}},
      {"end of challenge: the bar is only re-checked",
       [](LayerManager* m, auto d) { m->ShowEndChallengeMatchLayer(UIEndGameData{false, 0.f}, d); },
       {"EndChallengeMatchLayer:end lose 0", "CurrencyLayer:check 1"}},
      {"timeline from the end screen", [](LayerManager* m, auto d) { m->ShowTimeLineLayer(true, d); },
       {"TimeLineLayer:layer true", "TimeLineLayer:init"}},
      {"shop from the menu", [](LayerManager* m, auto d) { m->ShowShopLayer(UIShopTab::Gems, d); },
       {"shop full no bar yes tab Gems", "CurrencyLayer:currencies Cash Gem SkipAds"}},
      {"shop in a run", [](LayerManager* m, auto d) { m->ShowShopInGameLayer(d); }, {"shop full yes bar no tab Default"}},
      {"squad without data: default data, hero bar", [](LayerManager* m, auto d) { m->ShowSquadLayer(nullptr, d); },
       {"squad panel 0 item -1", "CurrencyLayer:currencies Gem Trophy Cash SkipAds"}},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    EXPECT_EQ(Run([&](LayerManager::OnDone d) { r.call(manager, d); }), r.told);
  }
  // The squad screen's pet panel later asks for the pet currencies through its hook.
  auto* squad = static_cast<SquadJournal*>(Layer(L::SquadLayer));
  ASSERT_TRUE(squad->onShowPetPanel);
  // The panel's hook is still usable after the show has completed, and it reaches only the
  // currency bar.
  squad->onShowPetPanel();
  EXPECT_EQ(TakeJournal(), (Journal{"CurrencyLayer:currencies Gem PetFeed"}));
}

// The group type passed to a later call has no effect on a cached request: the second call asks
// for FullScreen, yet the same object comes back with its ID, Popup type and HideAllOtherLayer
// unchanged.
TEST_F(LayerCatalogueTest, ARequestIsBuiltAtTheFirstCallAndReusedWithItsFirstGroupType) {
  Run([&](auto d) { manager->ShowSelectAccountLayer(G::Popup, d); });
  auto first = manager->CachedRequest("ShowSelectAccountLayer");
  ASSERT_TRUE(first);
  const int id = first->ID;
  manager->CloseLastLayerGroup();
  Run([&](auto d) { manager->ShowSelectAccountLayer(G::FullScreen, d); });
  EXPECT_EQ(manager->CachedRequest("ShowSelectAccountLayer"), first);
  EXPECT_EQ(first->ID, id);
  EXPECT_EQ(first->LayerGroupType, G::Popup);
  EXPECT_FALSE(first->HideAllOtherLayer);
  EXPECT_EQ(manager->CachedRequest("ShowPopupDailyGift"), nullptr);  // never called
}

// Both calls write to the one cached request before it is processed, and it is queued twice. The
// second call's data and completion replace the first's, so both passes deliver "lose 90", the
// first completion never runs and the second runs twice.
TEST_F(LayerCatalogueTest, TwoCallsBeforeThePassShareOneRequestAndTheLaterCallWins) {
  Journal warnings;
  const int watcher = eng::Log::AddWatcher([&](eng::LogLevel level, std::string_view m) {
    if (level == eng::LogLevel::Warning) warnings.emplace_back(m);
  });
  int firstDone = 0, secondDone = 0;
  manager->ShowEndGameLayer(UIEndGameData{true, 10.f}, [&](LayerGroup&) { ++firstDone; });
  manager->ShowEndGameLayer(UIEndGameData{false, 90.f}, [&](LayerGroup&) { ++secondDone; });
  Step(8);
  // The watcher captures the local warnings list, so it is removed before the test ends.
  eng::Log::RemoveWatcher(watcher);
  // Both passes ran with the later call's data and completion.
  EXPECT_EQ(firstDone, 0);
  EXPECT_EQ(secondDone, 2);
  Journal told;
  for (auto& e : TakeJournal())
    if (e.rfind("EndGameLayer:end", 0) == 0) told.push_back(e);
  EXPECT_EQ(told, (Journal{"EndGameLayer:end lose 90", "EndGameLayer:end lose 90"}));
  // One warning for the two calls, and it names the request that was overwritten.
  ASSERT_EQ(warnings.size(), 1u);
  EXPECT_NE(warnings[0].find("ShowEndGameLayer"), std::string::npos);
}

// The flag is set by the call itself, before any frame runs, so a double tap within one frame
// queues the popup once. It is still set after two frames and cleared by the third, after which
// the popup may be opened again.
TEST_F(LayerCatalogueTest, AGuardedPopupIgnoresCallsUntilOneFrameAfterItIsShown) {
  int shown = 0;
  manager->ShowPopupBuyChallengeToken([&](LayerGroup&) { ++shown; });
  manager->ShowPopupBuyChallengeToken([&](LayerGroup&) { ++shown; });  // ignored
  EXPECT_TRUE(manager->buyChallengeTokenOpening);
  Step(2);
  manager->ShowPopupBuyChallengeToken([&](LayerGroup&) { ++shown; });  // still opening: ignored
  Step(1);
  EXPECT_EQ(shown, 1);
  EXPECT_FALSE(manager->buyChallengeTokenOpening);
  manager->ShowPopupBuyChallengeToken([&](LayerGroup&) { ++shown; });  // open again, on top of itself
  Step(3);
  EXPECT_EQ(shown, 2);
  EXPECT_EQ(manager->GroupStack().size(), 2u);  // a popup stacks over its own earlier entry
}

// The refill layer throws during its set-up. The guard must still be released, or the popup could
// not be opened again, and IsShowing must drop.
TEST_F(LayerCatalogueTest, AGuardIsClearedWhenItsPopupFailsToShow) {
  // Starts the count at zero, so the single report below belongs to this failure.
  eng::CrashReports::Clear();
  manager->ShowPopupRefillHeartLayer(PopupRefillHeartData{PopupRefillHeartPlacement::MENU_PLAY, nullptr});
  Step(3);
  EXPECT_FALSE(manager->refillHeartOpening);  // the popup can be asked for again
  EXPECT_EQ(eng::CrashReports::All().size(), 1u);
  EXPECT_FALSE(manager->IsShowing);
}

// The same call behaves differently by game state. In a run the shop covers the HUD and no tab
// event is sent; in the menu it becomes the new root and sends one event for the Shop tab.
TEST_F(LayerCatalogueTest, TheShopFromAnywhereOpensAsRootInTheMenuAndFullScreenInARun) {
  std::vector<std::pair<BottomBarTabType, bool>> tabs;
  GameEventBus::SetBottomBarTabActive.Add(kUnowned, [&](BottomBarTabType t, bool open) { tabs.emplace_back(t, open); });
  auto* states = GameStateManager::Instance();

  states->SetGameState(GameState::InGame);
  Run([&](auto d) { manager->ShowGamePlayLayer(d); });
  manager->ShowShopMore(UIShopTab::Gems);
  Step(4);
  EXPECT_FALSE(Visible(L::GamePlayLayer));  // hidden under the full-screen shop
  EXPECT_TRUE(Visible(L::ShopLayer));
  EXPECT_TRUE(tabs.empty());

  states->SetGameState(GameState::MainMenu);
  Run([&](auto d) { manager->ShowMainMenuLayer(d); });
  manager->ShowShopMore(UIShopTab::Gems);
  Step(4);
  EXPECT_FALSE(Visible(L::MainMenuLayer));  // the shop's root replaced the menu's
  // A single entry shows that the menu's group was replaced, not covered.
  EXPECT_EQ(manager->GroupStack().size(), 1u);
  EXPECT_EQ(tabs, (std::vector<std::pair<BottomBarTabType, bool>>{{BottomBarTabType::Shop, false}}));
}

// The end-of-level layer covers the run: a full-screen group that hides the HUD (not closed)
// until it goes.
TEST_F(LayerCatalogueTest, TheEndOfLevelLayerOpensAsAFullScreenGroupOverTheRun) {
  Run([&](auto d) { manager->ShowGamePlayLayer(d); });
  Run([&](auto d) { manager->ShowEndGameLayer(UIEndGameData{false, 50.f}, d); });
  auto request = manager->CachedRequest("ShowEndGameLayer");
  ASSERT_TRUE(request);
  EXPECT_EQ(request->LayerGroupType, G::FullScreen);
  EXPECT_TRUE(request->HideAllOtherLayer);
  EXPECT_TRUE(Visible(L::EndGameLayer));
  EXPECT_FALSE(Visible(L::GamePlayLayer));
  // Hidden is not closed: the HUD still counts as showing, which is why closing the top group
  // brings it back without another show call.
  EXPECT_TRUE(manager->GetShowingLayerTypes().count(L::GamePlayLayer));
  manager->CloseLastLayerGroup();
  EXPECT_TRUE(Visible(L::GamePlayLayer));
}

// Two groups are opened around the tutorial and two closes follow, which would take it down if it
// were on the stack. It stays visible and is missing from the showing types, so code that relies
// on those types will not find it.
TEST_F(LayerCatalogueTest, TheHeroTutorialIsNeitherStackedNorClosedByLaterRequests) {
  Run([&](auto d) { manager->ShowMainMenuLayer(d); });
  Run([&](auto d) { manager->ShowHeroTutorialManager(d); });
  Run([&](auto d) { manager->ShowEndGameLayer(UIEndGameData{}, d); });
  manager->CloseLastLayerGroup();
  manager->CloseLastLayerGroup();
  EXPECT_TRUE(Visible(L::HeroTutorialManager));
  EXPECT_EQ(manager->GetShowingLayerTypes().count(L::HeroTutorialManager), 0u);
}

}  // namespace

namespace {

// The ad service calls the catalogue from its own threads.
TEST_F(LayerCatalogueTest, CatalogueCallsFromOtherThreadsRunOnTheMainThread) {
  // The three calls cover a plain popup, a call that carries data and a guarded popup.
  std::thread worker([this] {
    manager->ShowPopupNoInternet();
    manager->ShowEndGameLayer(UIEndGameData{true, 50.f});
    manager->ShowPopupBuyChallengeToken();
  });
  // After the join the worker is done but no frame has run, so the next two checks see the calls
  // merely waiting: no request built and no guard set.
  worker.join();
  EXPECT_EQ(manager->CachedRequest("ShowEndGameLayer"), nullptr);  // nothing built off the main thread
  EXPECT_FALSE(manager->buyChallengeTokenOpening);
  // Enough frames for the three waiting calls to be picked up on the main thread and shown one
  // after another.
  Step(12);
  EXPECT_TRUE(manager->CachedRequest("ShowPopupFeedbackLayer"));  // shown, then closed by the next request
  EXPECT_TRUE(Visible(L::EndGameLayer));
  EXPECT_TRUE(Visible(L::PopupBuyChallengeToken));
  EXPECT_FALSE(manager->buyChallengeTokenOpening);
}

}  // namespace
