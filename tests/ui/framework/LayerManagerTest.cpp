#include "ui/framework/LayerManager.h"

#include <gtest/gtest.h>

#include <random>
#include <stdexcept>
#include <thread>

#include "engine/core/Log.h"
#include "framework/shell/GameEventBus.h"
#include "ui/framework/LayerFixture.h"
#include "ui/framework/LayerGroupBuilder.h"

namespace {

using layer_test::LayerFixture;
using L = LayerType;
using G = LayerGroupType;
using Journal = std::vector<std::string>;

class LayerManagerTest : public LayerFixture {
 protected:
  void SetUp() override {
    LayerFixture::SetUp();
    Start({L::MainMenuLayer, L::NavigationBarLayer, L::CurrencyLayer, L::HeartLayer, L::ShopLayer, L::HeroLayer,
           L::BannerAdsLayer});
    TakeJournal();
  }
  int Frame() const { return eng::Time::frameCount(); }
};

TEST_F(LayerManagerTest, ARequestTakesThreeFramesAndTheNextIsBuiltOnlyAfterTheFirstCompletes) {
  Journal frames;
  auto track = [&](const char* name, ShowLayerGroupDataPtr r) {
    const int start = Frame();
    r->OnInitData = [&frames, name, start, this](LayerGroup& g) {
      frames.push_back(std::string(name) + " init +" + std::to_string(Frame() - start) + " layers " + std::to_string(g.size()));
    };
    r->OnShowComplete = [&frames, name, start, this](LayerGroup&) {
      frames.push_back(std::string(name) + " done +" + std::to_string(Frame() - start));
    };
  };
  auto a = LayerGroupBuilder::Build(G::Root, std::vector<L>{L::MainMenuLayer, L::CurrencyLayer});
  auto b = LayerGroupBuilder::Build(G::Popup, L::ShopLayer);
  track("a", a);
  track("b", b);
  manager->ShowGroupLayerAsync(a);
  manager->ShowGroupLayerAsync(b);
  EXPECT_TRUE(manager->IsShowing);
  for (int i = 0; i < 8; ++i) {
    Step();
    // Shown in the frame before its completion, not earlier.
    if (frames.empty()) { EXPECT_FALSE(Visible(L::MainMenuLayer)); }
  }
  EXPECT_EQ(frames, (Journal{"a init +1 layers 2", "a done +3", "b init +4 layers 1", "b done +6"}));
  EXPECT_FALSE(manager->IsShowing);
  EXPECT_EQ(manager->PendingCount(), 0u);
}

TEST_F(LayerManagerTest, APopupOverARootSortsAboveItAndClosingItLeavesTheRootAlone) {
  Show(G::Root, {L::MainMenuLayer, L::NavigationBarLayer, L::CurrencyLayer});
  EXPECT_EQ(Order(L::MainMenuLayer), 101);
  EXPECT_EQ(Order(L::NavigationBarLayer), 102);
  EXPECT_EQ(Order(L::CurrencyLayer), 103);
  Show(G::Popup, {L::ShopLayer});
  EXPECT_EQ(Order(L::ShopLayer), 201);
  EXPECT_EQ(manager->GetLastGroupShowingLayerTypes(), (std::set<L>{L::ShopLayer}));
  TakeJournal();

  manager->CloseLastLayerGroup();
  EXPECT_EQ(Order(L::ShopLayer), -10000);
  EXPECT_FALSE(Visible(L::ShopLayer));
  EXPECT_EQ(Order(L::MainMenuLayer), 101);
  EXPECT_EQ(Order(L::CurrencyLayer), 103);
  EXPECT_EQ(TakeJournal(), (Journal{"ShopLayer:hide", "ShopLayer:close"}));
  EXPECT_EQ(manager->GetShowingLayerTypes(), (std::set<L>{L::MainMenuLayer, L::NavigationBarLayer, L::CurrencyLayer}));

  // The root stays while it is the root; without one it closes too.
  manager->CloseLastLayerGroup();
  EXPECT_TRUE(Visible(L::MainMenuLayer));
  manager->hasLayerRoot = false;
  manager->CloseLastLayerGroup();
  EXPECT_FALSE(Visible(L::MainMenuLayer));
  EXPECT_EQ(Order(L::NavigationBarLayer), -10000);
  EXPECT_TRUE(manager->GetShowingLayerTypes().empty());
}

TEST_F(LayerManagerTest, AFullScreenGroupHidesTheRootAndClosingItBringsItBackWithoutShowEvents) {
  Show(G::Root, {L::MainMenuLayer, L::CurrencyLayer});
  TakeJournal();
  Show(G::FullScreen, {L::ShopLayer, L::CurrencyLayer});
  EXPECT_FALSE(Visible(L::MainMenuLayer));
  EXPECT_EQ(Order(L::MainMenuLayer), 101);  // hidden, not closed
  EXPECT_EQ(Order(L::ShopLayer), 201);
  EXPECT_EQ(Order(L::CurrencyLayer), 202);  // the shared bar moves up with the full screen
  EXPECT_EQ(TakeJournal(), (Journal{"MainMenuLayer:hide", "ShopLayer:show", "CurrencyLayer:show"}));

  manager->CloseLastLayerGroup();
  EXPECT_TRUE(Visible(L::MainMenuLayer));
  EXPECT_TRUE(Visible(L::CurrencyLayer));
  EXPECT_EQ(Order(L::CurrencyLayer), 102);  // back to the root's order
  EXPECT_EQ(Order(L::MainMenuLayer), 101);
  EXPECT_EQ(TakeJournal(), (Journal{"ShopLayer:hide", "ShopLayer:close", "CurrencyLayer:close"}));
  EXPECT_EQ(manager->GetShowingLayerTypes(), (std::set<L>{L::MainMenuLayer, L::CurrencyLayer}));
}

TEST_F(LayerManagerTest, ANotifyGroupIsClosedByTheNextRequestAndNeverCounted) {
  Show(G::Root, {L::MainMenuLayer});
  Show(G::Notify, {L::HeartLayer});
  EXPECT_EQ(Order(L::HeartLayer), 201);
  EXPECT_EQ(manager->GroupStack().size(), 1u);
  manager->CloseLastLayerGroup();  // a notify is not on the stack: nothing to close
  EXPECT_TRUE(Visible(L::HeartLayer));

  Show(G::Fixed, {L::BannerAdsLayer});
  EXPECT_FALSE(Visible(L::HeartLayer));  // closed by the next request, whatever its kind
  EXPECT_EQ(Order(L::BannerAdsLayer), 201);  // neither notify nor fixed layers count in sorting
  Show(G::Popup, {L::ShopLayer});
  EXPECT_EQ(Order(L::ShopLayer), 201);
  EXPECT_TRUE(Visible(L::BannerAdsLayer));  // a fixed group stays until closed directly
  manager->CloseLastLayerGroup();
  manager->CloseLastLayerGroup();
  EXPECT_TRUE(Visible(L::BannerAdsLayer));
  manager->CloseLayerAsync(L::BannerAdsLayer, false);
  EXPECT_FALSE(Visible(L::BannerAdsLayer));
}

TEST_F(LayerManagerTest, ShowingAStackedGroupAgainClosesWhatIsAboveItAndItsEarlierEntry) {
  Show(G::Root, {L::MainMenuLayer});
  auto full = Show(G::FullScreen, {L::ShopLayer, L::CurrencyLayer});
  Show(G::Popup, {L::HeartLayer});
  Show(G::Popup, {L::NavigationBarLayer});
  EXPECT_EQ(Order(L::NavigationBarLayer), 401);
  TakeJournal();

  // A new request with the same list matches element by element, like the same request.
  auto again = LayerGroupBuilder::Build(G::FullScreen, std::vector<L>{L::ShopLayer, L::CurrencyLayer});
  bool done = false;
  again->OnShowComplete = [&](LayerGroup&) { done = true; };
  manager->ShowGroupLayerAsync(again);
  Step(3);
  ASSERT_TRUE(done);
  EXPECT_FALSE(Visible(L::NavigationBarLayer));
  EXPECT_FALSE(Visible(L::HeartLayer));
  EXPECT_TRUE(Visible(L::ShopLayer));  // its own layers stay open
  EXPECT_EQ(Order(L::ShopLayer), 201);
  EXPECT_EQ(layers[L::ShopLayer]->sortOrderStack(), (std::vector<int>{201}));
  ASSERT_EQ(manager->GroupStack().size(), 2u);
  EXPECT_EQ(manager->GroupStack().back(), again);
  EXPECT_EQ(manager->GetShowingLayerTypes(), (std::set<L>{L::MainMenuLayer, L::ShopLayer, L::CurrencyLayer}));
  (void)full;
}

TEST_F(LayerManagerTest, ARootShownAgainDropsTheLevelsOfTheGroupsItClosedFromSharedLayers) {
  auto root = Show(G::Root, {L::MainMenuLayer, L::CurrencyLayer});
  Show(G::Popup, {L::HeroLayer, L::CurrencyLayer});
  EXPECT_EQ(Order(L::CurrencyLayer), 202);
  manager->ShowGroupLayerAsync(root);
  Step(3);
  // The bar stayed open through the root's close-all; the popup's level went with the popup.
  EXPECT_EQ(layers[L::CurrencyLayer]->sortOrderStack(), (std::vector<int>{102}));
  Show(G::Popup, {L::HeartLayer});
  EXPECT_EQ(Order(L::HeartLayer), 201);
}

TEST_F(LayerManagerTest, AFullScreenGroupClosesEveryStackedPopup) {
  Show(G::Root, {L::MainMenuLayer});
  Show(G::Popup, {L::HeartLayer});
  Show(G::Popup, {L::NavigationBarLayer});
  Show(G::FullScreen, {L::ShopLayer});
  EXPECT_FALSE(Visible(L::HeartLayer));
  EXPECT_FALSE(Visible(L::NavigationBarLayer));
  EXPECT_EQ(layers[L::HeartLayer]->GetSortingOrder(), 0);
  ASSERT_EQ(manager->GroupStack().size(), 2u);
  EXPECT_EQ(manager->GroupStack()[0]->LayerGroupType, G::Root);
  // Closing the full screen goes straight back to the root.
  manager->CloseLastLayerGroup();
  EXPECT_TRUE(Visible(L::MainMenuLayer));
  EXPECT_FALSE(Visible(L::HeartLayer));
}

TEST_F(LayerManagerTest, AFailingRequestIsReportedAndDroppedWhileTheQueueGoesOn) {
  eng::CrashReports::Clear();
  auto twice = LayerGroupBuilder::Build(G::Popup, std::vector<L>{L::ShopLayer, L::ShopLayer});
  bool twiceDone = false;
  twice->OnShowComplete = [&](LayerGroup&) { twiceDone = true; };
  auto throwing = LayerGroupBuilder::Build(G::Popup, L::HeroLayer);
  throwing->OnInitData = [](LayerGroup&) { throw std::runtime_error("no data for the hero screen"); };
  manager->ShowGroupLayerAsync(twice);
  manager->ShowGroupLayerAsync(throwing);
  Show(G::Root, {L::MainMenuLayer});
  EXPECT_FALSE(twiceDone);
  EXPECT_FALSE(Visible(L::HeroLayer));
  EXPECT_TRUE(Visible(L::MainMenuLayer));
  EXPECT_EQ(manager->GroupStack().size(), 1u);
  const auto reports = eng::CrashReports::All();
  ASSERT_EQ(reports.size(), 2u);
  EXPECT_NE(reports[0].detail.find("named twice"), std::string::npos);
  EXPECT_NE(reports[1].detail.find("no data for the hero screen"), std::string::npos);
  EXPECT_FALSE(manager->IsShowing);
}

TEST_F(LayerManagerTest, ClosingRaisesTheBusEventOneFrameLaterAndActsAtOnceDuringAPass) {
  Show(G::Root, {L::MainMenuLayer});
  auto popup = Show(G::Popup, {L::ShopLayer});
  std::vector<ShowLayerGroupData*> closed;
  auto handle = GameEventBus::OnCloseLayerGroup.Register(kUnowned, [&](ShowLayerGroupData* r) { closed.push_back(r); });

  // A request waits between its frames while the top group is closed.
  auto hero = LayerGroupBuilder::Build(G::Popup, L::HeroLayer);
  manager->ShowGroupLayerAsync(hero);
  Step();
  manager->CloseLastLayerGroup();
  EXPECT_FALSE(Visible(L::ShopLayer));  // at once
  EXPECT_TRUE(closed.empty());
  Step();
  EXPECT_EQ(closed, (std::vector<ShowLayerGroupData*>{popup.get()}));
  Step(2);
  EXPECT_EQ(Order(L::HeroLayer), 201);  // sorted against what is stacked when it lands
  GameEventBus::OnCloseLayerGroup.UnRegister(handle);
}

// A layer closing its own group (a timed close) takes only that group: at once when it is on
// top, else when the groups opened above it are gone.
TEST_F(LayerManagerTest, ClosingALayersOwnGroupWaitsUntilTheGroupsAboveItAreGone) {
  Show(G::Root, {L::MainMenuLayer});
  auto own = Show(G::Popup, {L::HeartLayer});
  Show(G::Popup, {L::ShopLayer});
  Show(G::Popup, {L::HeroLayer});
  std::vector<ShowLayerGroupData*> closed;
  auto handle = GameEventBus::OnCloseLayerGroup.Register(kUnowned, [&](ShowLayerGroupData* r) { closed.push_back(r); });

  EXPECT_TRUE(manager->CloseLayerGroupOf(L::HeartLayer));
  Step();
  EXPECT_TRUE(Visible(L::HeartLayer));
  EXPECT_TRUE(Visible(L::ShopLayer));  // what the player opened meanwhile stays
  EXPECT_TRUE(Visible(L::HeroLayer));
  EXPECT_TRUE(closed.empty());

  manager->CloseLastLayerGroup();  // the hero popup; the shop is still above the heart
  EXPECT_TRUE(Visible(L::HeartLayer));
  EXPECT_TRUE(Visible(L::ShopLayer));
  manager->CloseLastLayerGroup();  // the shop: the heart's group is on top again and goes with it
  EXPECT_FALSE(Visible(L::ShopLayer));
  EXPECT_FALSE(Visible(L::HeartLayer));
  EXPECT_TRUE(Visible(L::MainMenuLayer));
  EXPECT_EQ(manager->GroupStack().size(), 1u);
  EXPECT_EQ(manager->PendingCloseCount(), 0u);
  Step();
  ASSERT_EQ(closed.size(), 3u);
  EXPECT_EQ(closed[2], own.get());

  // On top it closes at once.
  Show(G::Popup, {L::HeartLayer});
  EXPECT_TRUE(manager->CloseLayerGroupOf(L::HeartLayer));
  EXPECT_FALSE(Visible(L::HeartLayer));
  EXPECT_EQ(manager->GroupStack().size(), 1u);
  GameEventBus::OnCloseLayerGroup.UnRegister(handle);
}

TEST_F(LayerManagerTest, AnOwnGroupClosedMeanwhileOrShownAgainIsNotClosedLater) {
  Show(G::Root, {L::MainMenuLayer});
  EXPECT_FALSE(manager->CloseLayerGroupOf(L::HeartLayer));  // not stacked: nothing to close
  EXPECT_FALSE(manager->CloseLayerGroupOf(L::BannerAdsLayer));

  // Closed by a full screen group (which drops every popup) before it came back on top.
  Show(G::Popup, {L::HeartLayer});
  Show(G::Popup, {L::ShopLayer});
  manager->CloseLayerGroupOf(L::HeartLayer);
  Show(G::FullScreen, {L::HeroLayer});
  EXPECT_FALSE(Visible(L::HeartLayer));
  EXPECT_EQ(manager->PendingCloseCount(), 0u);
  // Shown again later, it is not taken by the old mark.
  Show(G::Popup, {L::HeartLayer});
  Show(G::Popup, {L::ShopLayer});
  manager->CloseLastLayerGroup();
  EXPECT_TRUE(Visible(L::HeartLayer));

  // The same cached request shown anew supersedes its pending close.
  auto cached = LayerGroupBuilder::Build(G::Popup, L::NavigationBarLayer);
  auto showCached = [&] {
    manager->ShowGroupLayerAsync(cached);
    Step(4);
  };
  showCached();
  Show(G::Popup, {L::ShopLayer});
  manager->CloseLayerGroupOf(L::NavigationBarLayer);
  EXPECT_EQ(manager->PendingCloseCount(), 1u);
  manager->CloseLastLayerGroup();  // the shop, then the navigation bar's group with it
  EXPECT_FALSE(Visible(L::NavigationBarLayer));
  showCached();
  Show(G::Popup, {L::ShopLayer});
  manager->CloseLayerGroupOf(L::NavigationBarLayer);
  cached->CloseOtherLayerOver = true;
  showCached();  // shown again: closes the shop above it and stacks anew
  EXPECT_EQ(manager->PendingCloseCount(), 0u);
  Show(G::Popup, {L::ShopLayer});
  manager->CloseLastLayerGroup();
  EXPECT_TRUE(Visible(L::NavigationBarLayer));

  // A bottom root is never closed this way.
  manager->CloseAllLayerGroups();
  EXPECT_TRUE(manager->CloseLayerGroupOf(L::MainMenuLayer));
  EXPECT_TRUE(Visible(L::MainMenuLayer));
  EXPECT_EQ(manager->PendingCloseCount(), 0u);
}

// The re-show after a close stops at the first full-screen group: closing a popup over the
// end-of-level screen does not bring the run HUD back under it.
TEST_F(LayerManagerTest, ClosingAPopupAboveAFullScreenGroupLeavesTheRootHidden) {
  Show(G::Root, {L::MainMenuLayer});
  Show(G::FullScreen, {L::ShopLayer});
  Show(G::Popup, {L::HeartLayer});
  manager->CloseLastLayerGroup();
  EXPECT_FALSE(Visible(L::HeartLayer));
  EXPECT_TRUE(Visible(L::ShopLayer));
  EXPECT_FALSE(Visible(L::MainMenuLayer));
  EXPECT_EQ(manager->GroupStack().size(), 2u);
}

// A full-screen group marked to close under a popup: the next full-screen request drops the
// popup and so uncovers the mark, but what it hides (the run HUD) stays hidden under it.
TEST_F(LayerManagerTest, AMarkUncoveredByAFullScreenRequestDoesNotBringTheRootBackUnderIt) {
  Show(G::Root, {L::MainMenuLayer});
  Show(G::FullScreen, {L::ShopLayer});
  Show(G::Popup, {L::HeartLayer});
  EXPECT_TRUE(manager->CloseLayerGroupOf(L::ShopLayer));
  EXPECT_EQ(manager->PendingCloseCount(), 1u);
  Show(G::FullScreen, {L::HeroLayer});
  EXPECT_TRUE(Visible(L::HeroLayer));
  EXPECT_FALSE(Visible(L::MainMenuLayer));
  EXPECT_FALSE(Visible(L::HeartLayer));
  EXPECT_EQ(Order(L::HeroLayer), 301);

  // Back on top once the new full screen closes, the marked group goes with it.
  manager->CloseLastLayerGroup();
  EXPECT_FALSE(Visible(L::ShopLayer));
  EXPECT_TRUE(Visible(L::MainMenuLayer));
  EXPECT_EQ(manager->GroupStack().size(), 1u);
  EXPECT_EQ(manager->PendingCloseCount(), 0u);
}

TEST_F(LayerManagerTest, ARequestFromAnotherThreadIsShownOnTheMainThread) {
  auto request = LayerGroupBuilder::Build(G::Root, L::MainMenuLayer);
  std::thread::id initThread;
  request->OnInitData = [&](LayerGroup&) { initThread = std::this_thread::get_id(); };
  std::thread worker([&] { manager->ShowGroupLayerAsync(request); });
  worker.join();
  EXPECT_EQ(manager->PendingCount(), 0u);  // not touched from the worker
  Step(5);
  EXPECT_EQ(initThread, std::this_thread::get_id());
  EXPECT_TRUE(Visible(L::MainMenuLayer));
}

TEST_F(LayerManagerTest, ARequestWithoutLayersStillRunsItsCallbacksAndStacks) {
  int layersSeen = -1;
  auto request = LayerGroupBuilder::Build(G::Popup, std::vector<L>{L::PopupDailyGift, L::ShopLayer});
  request->OnInitData = [&](LayerGroup& g) { layersSeen = static_cast<int>(g.size()); };
  bool done = false;
  request->OnShowComplete = [&](LayerGroup&) { done = true; };
  manager->ShowGroupLayerAsync(request);
  Step(3);
  EXPECT_TRUE(done);
  EXPECT_EQ(layersSeen, 1);  // the daily gift has no template yet: left out
  EXPECT_EQ(Order(L::ShopLayer), 101);
  EXPECT_EQ(manager->GroupStack().size(), 1u);
  manager->hasLayerRoot = false;
  manager->CloseLastLayerGroup();
  EXPECT_TRUE(manager->GetShowingLayerTypes().empty());  // the missing type does not linger
}

TEST_F(LayerManagerTest, SetActiveLayerAllShowsOrHidesTheRoot) {
  eng::CanvasGroup* group = root->AddComponent<eng::CanvasGroup>().Get();
  manager->canvasGroup = group;
  manager->SetActiveLayerAll(false);
  EXPECT_EQ(group->alpha(), 0.f);
  EXPECT_FALSE(group->blocksRaycasts());
  manager->SetActiveLayerAll(true);
  EXPECT_EQ(group->alpha(), 1.f);
  EXPECT_TRUE(group->interactable());
}

// Mixed opening and closing of every kind of group leaves no stray layer, handler or request,
// and the sort orders never climb beyond what the stack's depth explains.
TEST_F(LayerManagerTest, AThousandMixedCyclesLeakNothingAndTheOrdersDoNotDrift) {
  const std::size_t handlers = GameEventBus::OnCloseLayerGroup.Count();
  const std::vector<std::pair<G, std::vector<L>>> kinds = {
      {G::Root, {L::MainMenuLayer, L::NavigationBarLayer, L::CurrencyLayer}},
      {G::Popup, {L::HeartLayer}},
      {G::Popup, {L::HeroLayer, L::CurrencyLayer}},
      {G::FullScreen, {L::ShopLayer, L::CurrencyLayer}},
      {G::Notify, {L::NavigationBarLayer}},
      {G::Fixed, {L::BannerAdsLayer}},
  };
  std::vector<ShowLayerGroupDataPtr> requests;
  for (auto& [g, types] : kinds) requests.push_back(LayerGroupBuilder::Build(g, types));
  std::mt19937 rng(1234);
  int shown = 0;
  int deepest = 1;
  for (int cycle = 0; cycle < 1000; ++cycle) {
    const int pick = static_cast<int>(rng() % 9);
    if (pick >= static_cast<int>(requests.size())) {
      manager->CloseLastLayerGroup();
    } else {
      bool done = false;
      requests[pick]->OnShowComplete = [&](LayerGroup&) { done = true; };
      manager->ShowGroupLayerAsync(requests[pick]);
      for (int i = 0; i < 6 && !done; ++i) Step();
      ASSERT_TRUE(done) << "cycle " << cycle;
      ++shown;
    }
    Step();
    // Stacked layers sit within the stack's depth; notify and fixed layers keep the order
    // they were shown at, so nothing passes the deepest stack seen.
    const int depth = static_cast<int>(manager->GroupStack().size()) + 1;
    deepest = std::max(deepest, depth);
    const auto& notify = manager->UnstackedLayerTypes();
    for (L type : manager->GetShowingLayerTypes()) {
      if (std::find(notify.begin(), notify.end(), type) == notify.end()) {
        ASSERT_LE(Layer(type)->GetSortingOrder(), 100 * depth + 3) << "cycle " << cycle << " " << eng::EnumName(type);
      }
    }
    for (auto& [type, layer] : layers) {
      ASSERT_LE(layer->GetSortingOrder(), 100 * deepest + 3) << "cycle " << cycle << " " << eng::EnumName(type);
      ASSERT_LE(layer->sortOrderStack().size(), static_cast<std::size_t>(deepest)) << "cycle " << cycle;
    }
  }
  EXPECT_GT(shown, 500);
  EXPECT_LT(deepest, 12);
  manager->hasLayerRoot = false;
  manager->CloseAllLayerGroups();
  manager->CloseLastLayerGroup();
  manager->CloseLayerAsync(L::BannerAdsLayer, true);
  manager->CloseLayerAsync(L::NavigationBarLayer, true);
  Step(2);
  EXPECT_TRUE(manager->GroupStack().empty());
  EXPECT_TRUE(manager->GetShowingLayerTypes().empty());
  EXPECT_EQ(manager->PendingCount(), 0u);
  EXPECT_EQ(manager->LayerInstances().size(), layers.size());
  EXPECT_EQ(eng::FindObjectsByType<LayerBase>(true).size(), layers.size());
  for (auto& [type, layer] : layers) {
    EXPECT_TRUE(layer->sortOrderStack().empty()) << eng::EnumName(type);
    EXPECT_EQ(layer->canvas->sortingOrder(), -10000) << eng::EnumName(type);
  }
  EXPECT_EQ(GameEventBus::OnCloseLayerGroup.Count(), handlers);
}

}  // namespace
