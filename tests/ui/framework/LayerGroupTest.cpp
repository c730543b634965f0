/*
 * Exercises layer group requests and the live group that holds their layers. The request tests run
 * without the fixture: they check the flags each group type sets, then the ids handed out by the
 * builder. The last test starts real layers through the fixture, puts them into a LayerGroup by
 * hand, and reads back sort orders and lookups, so no manager request is involved.
 */
#include "ui/framework/LayerGroup.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <thread>

#include "ui/framework/LayerFixture.h"
#include "ui/framework/LayerGroupBuilder.h"

namespace {

using layer_test::LayerFixture;

TEST(ShowLayerGroupDataTest, TheGroupTypeSetsTheFlagsAndCustomKeepsThem) {
  struct Row {
    LayerGroupType type;
    bool closeAllOther, closeOtherOver, hideAllOther, closeAllPopup, addToStack, fixed;
  };
  // Values bind to Row by position, so a column added or moved there shifts every row here. The
  // FullScreen row, for instance, reads closeAllOther false, the next four true, fixed false.
  const Row rows[] = {
      {LayerGroupType::Custom, false, true, false, false, true, false},
      {LayerGroupType::Root, true, false, false, false, true, false},
      {LayerGroupType::FullScreen, false, true, true, true, true, false},
      {LayerGroupType::Popup, false, false, false, false, true, false},
      {LayerGroupType::Notify, false, false, false, false, false, false},
      {LayerGroupType::Fixed, false, false, false, false, false, true},
      {LayerGroupType::None, false, false, false, false, true, false},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(eng::EnumName(r.type));
    auto q = LayerGroupBuilder::Build(r.type, LayerType::ShopLayer);
    EXPECT_EQ(q->CloseAllOtherLayer, r.closeAllOther);
    EXPECT_EQ(q->CloseOtherLayerOver, r.closeOtherOver);
    EXPECT_EQ(q->HideAllOtherLayer, r.hideAllOther);
    EXPECT_EQ(q->CloseAllPopup, r.closeAllPopup);
    EXPECT_EQ(q->AddToStack, r.addToStack);
    EXPECT_EQ(q->FixedLayer, r.fixed);
    // Expected for every type alike, which is why the table has no column for it.
    EXPECT_TRUE(q->DisplayImmediately);
  }
  // Custom leaves what the caller set; a bare request has no id.
  ShowLayerGroupData custom;
  // Both values differ from the Custom row above, so ValidateData writing that row's values would
  // be noticed.
  custom.AddToStack = false;
  custom.HideAllOtherLayer = true;
  custom.ValidateData();
  EXPECT_FALSE(custom.AddToStack);
  EXPECT_TRUE(custom.HideAllOtherLayer);
  EXPECT_EQ(custom.ID, 0);
  custom.AddLayer(LayerType::ShopLayer).AddLayer(LayerType::ShopLayer);
  EXPECT_EQ(custom.LayerTypes.size(), 2u);  // no duplicate check when listing
}

TEST(ShowLayerGroupDataTest, IdsComeFromOneCounterAcrossBuildersAndThreads) {
  // Other tests in the same process also draw ids, so everything is measured from this starting
  // value and not from zero.
  const int before = LayerGroupBuilder::LastId();
  auto a = LayerGroupBuilder::Build(LayerGroupType::Popup, LayerType::ShopLayer);
  auto b = LayerGroupBuilder::Build(LayerGroupType::Root, std::vector<LayerType>{LayerType::ShopLayer, LayerType::CurrencyLayer});
  EXPECT_EQ(a->ID, before + 1);
  EXPECT_EQ(b->ID, before + 2);
  EXPECT_EQ(b->LayerTypes, (std::vector<LayerType>{LayerType::ShopLayer, LayerType::CurrencyLayer}));

  // Each thread appends to its own vector, so only the id counter is shared between them. The
  // lists are merged after the joins.
  std::vector<int> ids[4];
  std::vector<std::thread> threads;
  for (auto& list : ids)
    threads.emplace_back([&list] {
      for (int i = 0; i < 500; ++i) list.push_back(LayerGroupBuilder::Build(LayerGroupType::Popup, LayerType::ShopLayer)->ID);
    });
  for (auto& t : threads) t.join();
  std::set<int> all;
  for (auto& list : ids) all.insert(list.begin(), list.end());
  // A set drops duplicates, so 4 threads times 500 builds gives 2000 only if no id was handed out
  // twice.
  EXPECT_EQ(all.size(), 2000u);
  // 2 builds on the main thread plus 2000 on the workers: the counter skipped nothing.
  EXPECT_EQ(LayerGroupBuilder::LastId(), before + 2002);
}

class LayerGroupTest : public LayerFixture {};

TEST_F(LayerGroupTest, AGroupSortsInRequestOrderAndRefusesATypeTwice) {
  Start({LayerType::ShopLayer, LayerType::NavigationBarLayer, LayerType::CurrencyLayer});
  LayerGroup group;
  group.AddLayer(LayerType::CurrencyLayer, layers[LayerType::CurrencyLayer]);
  group.AddLayer(LayerType::ShopLayer, layers[LayerType::ShopLayer]);
  group.AddLayer(LayerType::NavigationBarLayer, layers[LayerType::NavigationBarLayer]);
  EXPECT_THROW(group.AddLayer(LayerType::ShopLayer, layers[LayerType::ShopLayer]), std::logic_error);
  // Each layer gets the base plus its one-based position in the group: 200 gives 201, 202 and 203
  // in the order of the AddLayer calls, not the order given to Start. The refused second ShopLayer
  // takes no position.
  group.SetSortOrder(200);
  EXPECT_EQ(Order(LayerType::CurrencyLayer), 201);
  EXPECT_EQ(Order(LayerType::ShopLayer), 202);
  EXPECT_EQ(Order(LayerType::NavigationBarLayer), 203);
  EXPECT_EQ(group.LayerTypes(), (std::vector<LayerType>{LayerType::CurrencyLayer, LayerType::ShopLayer, LayerType::NavigationBarLayer}));

  // Starts out non-null so that the check after the failed lookup proves the out parameter is
  // cleared and not just left alone.
  LayerBase* found = layers[LayerType::ShopLayer];
  EXPECT_FALSE(group.GetLayerBase(LayerType::HeroLayer, found));
  EXPECT_EQ(found, nullptr);
  // A destroyed layer no longer counts as held.
  eng::Object::DestroyImmediate(layers[LayerType::ShopLayer]->gameObject());
  EXPECT_FALSE(group.GetLayerBase(LayerType::ShopLayer, found));
  EXPECT_EQ(group.Get<ILayerData<UICurrencyData>>(LayerType::CurrencyLayer) != nullptr, true);
}

}  // namespace
