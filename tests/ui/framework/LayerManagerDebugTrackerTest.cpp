/*
 * Follows a live LayerManager through the debug tracker, which notices changes as frames are
 * stepped. Each test shows and closes groups through the manager, steps so that the tracker sees
 * the result, then reads the group and layer histories. A change needs a step before it is read,
 * or it is not yet in the history.
 */
#include "ui/framework/LayerManagerDebugTracker.h"

#include <gtest/gtest.h>

#include "ui/framework/LayerFixture.h"

namespace {

using layer_test::LayerFixture;
using UIManager::Editor::LayerManagerDebugTracker;
using L = LayerType;
using G = LayerGroupType;

class LayerManagerDebugTrackerTest : public LayerFixture {
 protected:
  // The base set-up and Start come first, because the tracker is created in their scene and copies
  // the manager pointer.
  void SetUp() override {
    LayerFixture::SetUp();
    Start({L::MainMenuLayer, L::CurrencyLayer, L::ShopLayer});
    tracker = eng::GameObject::Create("Tracker")->AddComponent<LayerManagerDebugTracker>().Get();
    tracker->layerManager = manager;
  }
  LayerManagerDebugTracker* tracker = nullptr;
};

TEST_F(LayerManagerDebugTrackerTest, ItRecordsShownHiddenAndClosedGroupsAndLayersWithTheirSavedOrders) {
  auto root = Show(G::Root, {L::MainMenuLayer, L::CurrencyLayer});
  auto full = Show(G::FullScreen, {L::ShopLayer, L::CurrencyLayer});
  Step();
  manager->CloseLastLayerGroup();
  Step();

  auto groups = tracker->GetGroupHistory();
  ASSERT_EQ(groups.size(), 3u);
  EXPECT_EQ(groups[0].Action, "Show");
  EXPECT_EQ(groups[0].GroupId, root->ID);
  EXPECT_EQ(groups[1].GroupType, G::FullScreen);
  EXPECT_EQ(groups[2].Action, "Close");
  EXPECT_EQ(groups[2].LayerTypes, full->LayerTypes);
  EXPECT_LT(groups[1].FrameCount, groups[2].FrameCount);

  auto layers = tracker->GetLayerHistory();
  EXPECT_EQ(layers[L::MainMenuLayer].LastAction, "Show");  // hidden under the shop, then shown again
  // Hiding leaves the order at 101, so no second entry is added.
  EXPECT_EQ(layers[L::MainMenuLayer].SortingHistory, (std::vector<int>{101}));
  EXPECT_EQ(layers[L::ShopLayer].LastAction, "Close");
  EXPECT_EQ(layers[L::ShopLayer].SortingHistory, (std::vector<int>{201, -10000}));
  // The bar sits second in both groups: 102 under the root, 202 while the full screen is open,
  // then 102 again.
  EXPECT_EQ(layers[L::CurrencyLayer].SortingHistory, (std::vector<int>{102, 202, 102}));
  EXPECT_EQ(LayerManagerDebugTracker::GetLayerSortingOrder(manager, L::CurrencyLayer), 102);

  tracker->ClearHistory();
  EXPECT_TRUE(tracker->GetGroupHistory().empty());
  Step();
  EXPECT_EQ(tracker->GetGroupHistory().size(), 1u);  // the root, seen anew
}

TEST_F(LayerManagerDebugTrackerTest, TheGroupHistoryKeepsTheLastTen) {
  Show(G::Root, {L::MainMenuLayer});
  std::vector<int> ids;
  for (int i = 0; i < 7; ++i) {
    ids.push_back(Show(G::Popup, {L::ShopLayer})->ID);
    Step();
    manager->CloseLastLayerGroup();
    Step();
  }
  auto groups = tracker->GetGroupHistory();
  ASSERT_EQ(groups.size(), 10u);
  EXPECT_EQ(groups.back().GroupId, ids.back());
  EXPECT_EQ(groups.back().Action, "Close");
  // One root entry plus seven shows and seven closes makes 15, so the oldest five go: the root and
  // both entries of the first two popups. The front is then the third popup's show.
  EXPECT_EQ(groups.front().GroupId, ids[2]);
}

}  // namespace
