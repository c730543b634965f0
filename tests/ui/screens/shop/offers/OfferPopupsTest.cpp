// The shipped 1+1 popup and bundle popup on a layer stack: the 1+1 variants and button states,
// and both popups holding one completion handler however often the kept layer is set up.
#include <gtest/gtest.h>

#include "data/config/Offer1P1ConfigSO.h"
#include "data/records/PlayerData.h"
#include "data/service/DataManager.h"
#include "engine/ui/widgets/Button.h"
#include "framework/shell/GameEventBus.h"
#include "framework/shell/GameStateManager.h"
#include "ui/framework/LayerFixture.h"
#include "ui/screens/PurchaseManager.h"
#include "ui/screens/StoreServiceTypes.h"
#include "ui/screens/shop/offers/OfferPackManager.h"
#include "ui/screens/shop/offers/UIPopup1P1OfferPack.h"
#include "ui/screens/shop/offers/UIPopupOfferPack.h"

namespace {

class OfferPopupsTest : public layer_test::LayerFixture {
 public:
  void SetUp() override {
    LayerFixture::SetUp();
    StoreServiceTypes::Register();
    reference->layerReferenceList.push_back({LayerType::PopupOfferPack, AssetAddress{"ui/layers/PopupOfferPack"}});
    reference->layerReferenceList.push_back({LayerType::Popup1P1OfferPack, AssetAddress{"ui/layers/Popup1P1OfferPack"}});
    Start({LayerType::MainMenuLayer});
    auto player = std::make_shared<PlayerData>();
    player->LevelSaveData->TimeLineId = player->LevelSaveData->TimeLineIdDisplay = 1;
    player->LevelSaveData->EraId = 2;
    player->LevelDisplay = 3;
    DataManager::PlayerData = player;
    GameStateManager::Instance()->SetGameState(GameState::MainMenu);
    manager->ShowMainMenuLayer();
    Step(5);

    catalogue_ = std::make_shared<IAPProductSO>();
    for (auto [category, id, type] : {std::tuple{IAPCategory::Offer1P1Pack, "one_plus_one", IAPProductType::Offer1P1Pack},
                                      {IAPCategory::Offer1P1PackSale, "one_plus_one_sale", IAPProductType::Offer1P1Pack},
                                      {IAPCategory::TimeLine1_Era2, "era_1_2", IAPProductType::OfferPack}}) {
      IAPProduct p;
      p.Category = category;
      p.ProductID = id;
      p.ProductType = type;
      p.Rewards = {{RewardType::Gem, 0, 600}, {RewardType::PetEgg, 0, 5}};
      p.SaleRate = 40;
      catalogue_->IAPProductList.push_back(p);
    }
    auto go = eng::GameObject::Create("Purchase");
    go->SetActive(false);
    pm_ = go->AddComponent<PurchaseManager>().Get();
    pm_->iapProductSO = catalogue_;
    go->SetActive(true);
    query_ = GameEventBus::GetIAPProductByCategory.Add(kUnowned, [this](IAPCategory c) { return catalogue_->GetIAPProductByCategory(c); });

    auto offersGo = eng::GameObject::Create("Offers");
    offersGo->SetActive(false);
    auto* offers = offersGo->AddComponent<OfferPackManager>().Get();
    offers->offerPackSO = std::make_shared<OfferPackSO>();
    OfferPackData row;
    row.iapCategory = IAPCategory::TimeLine1_Era2;
    row.condition.appearType = AppearPlaceType::MainMenu;
    row.condition.timelineAppear = 1;
    row.condition.eraAppear = 2;
    offers->offerPackSO->offerPacks.push_back(row);
    offersGo->SetActive(true);
  }
  void TearDown() override {
    GameEventBus::GetIAPProductByCategory.Remove(query_);
    DataManager::PlayerData.reset();
    LayerFixture::TearDown();
  }
  UIPopup1P1OfferPack* OnePlusOne() const { return dynamic_cast<UIPopup1P1OfferPack*>(Layer(LayerType::Popup1P1OfferPack)); }
  void Open1P1(bool fromButton) {
    manager->ShowPopup1P1OfferPack(fromButton, nullptr);
    Step(4);
    ASSERT_TRUE(Visible(LayerType::Popup1P1OfferPack));
  }
  void Close1P1() {
    manager->CloseLastLayerGroup();
    Step(4);
  }

  std::shared_ptr<IAPProductSO> catalogue_;
  PurchaseManager* pm_ = nullptr;
  std::uint64_t query_ = 0;
};

TEST_F(OfferPopupsTest, OnePlusOneShowsTheSaleOnlyOnItsFirstAutomaticOpeningWithNoEnergy) {
  struct Case { const char* name; bool fromButton; int energy; IAPCategory shown; };
  const std::vector<Case> cases = {
      {"from the button", true, 0, IAPCategory::Offer1P1Pack},
      {"automatic with energy left", false, 3, IAPCategory::Offer1P1Pack},
      {"automatic with no energy: the sale", false, 0, IAPCategory::Offer1P1PackSale},
      {"the second automatic opening", false, 0, IAPCategory::Offer1P1Pack},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    DataManager::PlayerData->CurrentEnergy = c.energy;
    Open1P1(c.fromButton);
    UIPopup1P1OfferPack* p = OnePlusOne();
    EXPECT_EQ(p->ShownCategory(), c.shown);
    const bool sale = c.shown == IAPCategory::Offer1P1PackSale;
    EXPECT_EQ(p->saleTagObject->activeSelf(), sale);
    if (sale) {
      EXPECT_EQ(p->saleTagText->text(), "Sale 40%");
    }
    EXPECT_EQ(pm_->RewardActionCount(sale ? "one_plus_one_sale" : "one_plus_one"), 1u)
        << "a kept layer set up again holds one completion handler";
    Close1P1();
  }
  EXPECT_EQ(pm_->RewardActionCount("one_plus_one_sale"), 0u) << "moved to the product shown last";
}

TEST_F(OfferPopupsTest, OnePlusOneButtonsFollowThePurchaseState) {
  struct Case { int state; bool freeOpen; };
  for (Case c : {Case{0, false}, Case{1, true}, Case{2, false}}) {
    DataManager::PlayerData->HadPurchase1P1Pack = c.state;
    Open1P1(true);
    UIPopup1P1OfferPack* p = OnePlusOne();
    EXPECT_EQ(p->freeButton->interactable(), c.freeOpen) << "state " << c.state;
    EXPECT_EQ(p->lockImage->activeSelf(), !c.freeOpen) << "state " << c.state;
    EXPECT_EQ(p->paidButton->interactable(), !c.freeOpen) << "state " << c.state;
    Close1P1();
  }
  // A purchase completed while the popup shows opens the free half; claiming it ends the offer.
  DataManager::PlayerData->HadPurchase1P1Pack = 0;
  Open1P1(true);
  DataManager::OnClaimSpecialReward(IAPCategory::Offer1P1Pack);
  pm_->RunRewardAction("one_plus_one");
  Step(2);
  EXPECT_TRUE(OnePlusOne()->freeButton->interactable());
  int claimed = 0;
  auto h = GameEventBus::On1P1PackFreeClaimed.Add(kUnowned, [&claimed] { ++claimed; });
  OnePlusOne()->freeButton->onClick.Invoke();
  GameEventBus::On1P1PackFreeClaimed.Remove(h);
  EXPECT_EQ(claimed, 1);
  EXPECT_EQ(DataManager::PlayerData->HadPurchase1P1Pack, 2);
  EXPECT_FALSE(OnePlusOne()->freeButton->interactable());
}

TEST_F(OfferPopupsTest, BundlePopupHoldsOneCompletionHandlerAndClosesOnTheGrant) {
  for (int i = 0; i < 3; ++i) {
    manager->ShowPopupOfferPack(IAPCategory::TimeLine1_Era2, nullptr);
    Step(4);
    ASSERT_TRUE(Visible(LayerType::PopupOfferPack));
    EXPECT_EQ(pm_->RewardActionCount("era_1_2"), 1u) << "showing " << i;
    if (i < 2) {
      manager->CloseLastLayerGroup();
      Step(4);
    }
  }
  pm_->RunRewardAction("era_1_2");
  Step(4);
  EXPECT_FALSE(Visible(LayerType::PopupOfferPack));
  EXPECT_TRUE(Visible(LayerType::MainMenuLayer)) << "the second close leaves the menu alone";
}

}  // namespace
