// The support-pack carousel over the shipped layer and pack templates: which packs it offers,
// where each sits, how a drag's end snaps or steps, how packs fade with their distance from
// the centre, and a purchase under the pre-lose popup.
#include <gtest/gtest.h>

#include "data/config/SupportPackConfigSO.h"
#include "data/records/PlayerData.h"
#include "data/service/DataManager.h"
#include "framework/shell/GameEventBus.h"
#include "ui/framework/LayerFixture.h"
#include "ui/screens/StoreServiceTypes.h"
#include "ui/screens/shop/UISupportPackLayer.h"
#include "ui/screens/shop/offers/OfferScene.h"

namespace {

TEST(SupportPackCarousel, PositionsSnapsAndFades) {
  const std::vector<float> two = UISupportPackLayer::ItemPositions(2, 740, 20);
  ASSERT_EQ(two.size(), 2u);
  EXPECT_FLOAT_EQ(two[1], 740.f / 1460.f);
  EXPECT_EQ(UISupportPackLayer::ItemPositions(1, 740, 20), std::vector<float>{0.f});

  // Three packs span 2200: a position maps to 2200 / 740 pack widths, half-way to the even one.
  struct Snap { float packs; std::int32_t index; };
  for (Snap c : {Snap{0.4f, 0}, Snap{0.5f, 0}, Snap{0.6f, 1}, Snap{1.5f, 2}, Snap{2.5f, 2}, Snap{9.f, 2}, Snap{-1.f, 0}})
    EXPECT_EQ(UISupportPackLayer::NearestIndex(c.packs * 740.f / 2200.f, 3, 740, 20), c.index) << c.packs;

  // A fade span of 0.4 of a 720-pixel viewport.
  struct Fade { float distance; float alpha; };
  for (Fade c : {Fade{0, 1.f}, Fade{-144, 0.5f}, Fade{288, 0.2f}, Fade{500, 0.2f}, Fade{72, 0.84375f}})
    EXPECT_NEAR(UISupportPackLayer::AlphaAt(c.distance, 288.f), c.alpha, 1e-4f) << c.distance;
}

class SupportPackLayerTest : public layer_test::LayerFixture {
 public:
  void SetUp() override {
    LayerFixture::SetUp();
    StoreServiceTypes::Register();
    reference->layerReferenceList.push_back({LayerType::SupportPackLayer, AssetAddress{"ui/layers/SupportPackLayer"}});
    Start({LayerType::MainMenuLayer, LayerType::PopupPreLose});
    offer_test::MainMenuPlayer(1, 2, 3);
    manager->ShowMainMenuLayer();
    Step(5);
    for (auto [category, id] : {std::pair{IAPCategory::Gem1000, "gem1000"}, {IAPCategory::Gem3300, "gem3300"}})
      catalogue_->IAPProductList.push_back(offer_test::Product(category, id, IAPProductType::Gem, {{RewardType::Gem, 0, 1000}}));
    pm_ = offer_test::StartPurchaseManager(catalogue_);
  }
  void TearDown() override {
    DataManager::PlayerData.reset();
    LayerFixture::TearDown();
  }
  UISupportPackLayer* Open(std::vector<IAPCategory> packs) {
    manager->_popupPreLoseSupportData.SupportPacks = std::move(packs);
    manager->ShowPopupPreLose();
    Step(6);
    return dynamic_cast<UISupportPackLayer*>(Layer(LayerType::SupportPackLayer));
  }

  std::shared_ptr<IAPProductSO> catalogue_ = std::make_shared<IAPProductSO>();
  PurchaseManager* pm_ = nullptr;
};

TEST_F(SupportPackLayerTest, TheCarouselHoldsThePacksThatMayShow) {
  // None: a category without a template is skipped, and the carousel hides.
  UISupportPackLayer* layer = Open({IAPCategory::Gem1000Sale});
  ASSERT_TRUE(layer);
  EXPECT_TRUE(layer->ActivePacks().empty());
  EXPECT_FALSE(layer->scrollRect->gameObject()->activeSelf());
  manager->CloseLastLayerGroup();
  Step(6);

  // One: centred, no scrolling, its marker selected.
  layer = Open({IAPCategory::Gem1000});
  ASSERT_EQ(layer->ActivePacks().size(), 1u);
  EXPECT_TRUE(layer->scrollRect->gameObject()->activeSelf());
  EXPECT_FALSE(layer->scrollRect->horizontal);
  ASSERT_TRUE(layer->ActivePacks()[0]->TabElement);
  const ImageStateHandle* tab = layer->ActivePacks()[0]->TabElement.Get();
  EXPECT_EQ(tab->image->color(), tab->imageStateDataList.at(1).Color) << "the selected look";
  manager->CloseLastLayerGroup();
  Step(6);

  // Two, the first kept from before: a drag of 19 pixels snaps back, one of 20 steps on.
  layer = Open({IAPCategory::Gem1000, IAPCategory::Gem3300});
  ASSERT_EQ(layer->ActivePacks().size(), 2u);
  EXPECT_TRUE(layer->scrollRect->horizontal);
  EXPECT_FLOAT_EQ(layer->Positions()[1], 740.f / 1460.f);
  struct Drag { float from, to; std::int32_t index; };
  for (Drag d : {Drag{500, 481, 0}, Drag{500, 480, 1}, Drag{500, 400, 1}, Drag{500, 520, 0}, Drag{500, 700, 0}}) {
    layer->OnPress(d.from);
    layer->OnRelease(d.to);
    Step(30);
    EXPECT_EQ(layer->CurrentIndex(), d.index) << d.from << " -> " << d.to;
  }
}

TEST_F(SupportPackLayerTest, APurchaseUnderThePreLosePopupUsesTheHelperAndClosesIt) {
  int helpers = 0;
  auto h = GameEventBus::ActiveHelperItem.Add(kUnowned, [&helpers] { ++helpers; });
  UISupportPackLayer* layer = Open({IAPCategory::Gem1000, IAPCategory::Gem3300});
  ASSERT_EQ(layer->ActivePacks().size(), 2u);
  pm_->RunRewardAction("gem1000");
  Step(6);
  EXPECT_EQ(helpers, 1);
  EXPECT_FALSE(Visible(LayerType::PopupPreLose));
  EXPECT_FALSE(Visible(LayerType::SupportPackLayer));
  GameEventBus::ActiveHelperItem.Remove(h);
}

}  // namespace
