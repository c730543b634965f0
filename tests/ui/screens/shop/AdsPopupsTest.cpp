// The shipped ads introduction, remove-ads and premium offer popups on a layer stack, and the
// main-menu events that open the first two.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "data/records/PlayerData.h"
#include "data/service/DataManager.h"
#include "engine/storage/PlayerPrefs.h"
#include "framework/shell/GameEventBus.h"
#include "framework/shell/GameStateManager.h"
#include "services/MediationAdManager.h"
#include "services/RemoteConfigDatas.h"
#include "support/FreshPlayer.h"
#include "ui/framework/LayerFixture.h"
#include "ui/screens/PurchaseManager.h"
#include "ui/screens/StoreServiceTypes.h"
#include "ui/screens/menu/BottomBarTabType.h"
#include "ui/screens/shop/RemoveAdsItem.h"
#include "ui/screens/shop/ShopAutomaticEvents.h"
#include "ui/screens/shop/ShopPopups.h"
#include "ui/screens/shop/ShopPremiumPack.h"
#include "ui/screens/shop/UIShopLayer.h"

namespace {

using L = LayerType;

// Puts the main menu on the layer stack with a live PurchaseManager above a one-product catalogue.
// Tests move the player with At, ask an event with Passes, then call Play and step the stack until
// the popup should be up. Purchases are imitated by changing the player data and calling
// RunRewardAction by product id.
class AdsPopupsTest : public layer_test::LayerFixture {
 protected:
  void SetUp() override {
    LayerFixture::SetUp();
    StoreServiceTypes::Register();
    // The four layers are listed before Start brings up the stack; ShopLayer is among them because
    // the no-ads choice leads there.
    for (auto [type, path] : {std::pair{L::PopupAdsIntroduction, "ui/layers/PopupAdsIntroduction"},
                              {L::PopupRemoveAds, "ui/layers/PopupRemoveAds"},
                              {L::PopupPremiumOfferPack, "ui/layers/PopupPremiumOfferPack"},
                              {L::ShopLayer, "ui/layers/ShopLayer"}})
      reference->layerReferenceList.push_back({type, AssetAddress{path}});
    Start({L::MainMenuLayer, L::NavigationBarLayer, L::CurrencyLayer});
    testing_support::InstallFreshPlayer(1, 1, 2);
    GameStateManager::Instance()->SetGameState(GameState::MainMenu);
    manager->ShowMainMenuLayer();
    Step(5);
    auto go = eng::GameObject::Create("Purchase");
    // The object stays inactive while the component is added and its catalogue assigned, so
    // PurchaseManager becomes active with iapProductSO already set.
    go->SetActive(false);
    pm_ = go->AddComponent<PurchaseManager>().Get();
    // The fixture and the manager share this one catalogue object, so a product a test adds later
    // is in the manager's list too.
    catalogue_ = std::make_shared<IAPProductSO>();
    IAPProduct p;
    p.Category = IAPCategory::RemoveAds;
    p.ProductID = "remove_ads";
    p.Rewards = {{RewardType::RemoveAds, 0, 1}};
    catalogue_->IAPProductList.push_back(p);
    pm_->iapProductSO = catalogue_;
    go->SetActive(true);
    // The ad count is static and the introduction mark lives in PlayerPrefs, so neither is
    // replaced by installing a fresh player. Both are cleared by hand to keep one test from
    // deciding the next.
    AdMod::MediationAdManager::AdsCountThisSession = 0;
    eng::PlayerPrefs::DeleteKey("AdsIntroductionShown");
  }
  void TearDown() override {
    AdMod::MediationAdManager::AdsCountThisSession = 0;
    // The first test overrides this static value; putting the built-in one back keeps the start
    // point of the other tests.
    RemoteConfigDatas::LevelShowInterAdsAndroidValue = RemoteConfigDatas::Builtin::LevelShowInterAdsAndroid;
    DataManager::Shutdown();
    LayerFixture::TearDown();
  }
  // Both events answer through a task. A task still running records a failure and reads as false
  // without touching GetResult, so an EXPECT_FALSE around this call can't hide an unfinished
  // check.
  template <typename E>
  bool Passes(E& event) {
    auto task = event.CheckRequire();
    EXPECT_TRUE(task.IsCompleted());
    return task.IsCompleted() && task.GetResult();
  }
  // Sets the position that the events compare with the ads start point: the displayed timeline and
  // the era.
  void At(int timeline, int era) {
    DataManager::PlayerData->LevelSaveData->TimeLineIdDisplay = timeline;
    DataManager::PlayerData->LevelSaveData->EraId = era;
  }

  std::shared_ptr<IAPProductSO> catalogue_;
  PurchaseManager* pm_ = nullptr;
};

TEST_F(AdsPopupsTest, TheIntroductionShowsOncePerPlayerFromTheAdsStartPoint) {
  // The start point is timeline 1, era 3. Position (1, 2) lies before it, while (2, 1) lies after
  // it although era 1 is below 3, because the later timeline decides first.
  RemoteConfigDatas::LevelShowInterAdsAndroidValue = R"({"TimelineId":1,"EraId":3})";
  CheckShowAdsIntroduction event;
  At(1, 2);
  EXPECT_FALSE(Passes(event)) << "before the start point";
  At(2, 1);
  // The position already qualifies here, so the refusal comes from this flag alone; clearing it
  // makes the same check pass.
  DataManager::PlayerData->RemoveImperativeAds = true;
  EXPECT_FALSE(Passes(event)) << "ads removed";
  DataManager::PlayerData->RemoveImperativeAds = false;
  ASSERT_TRUE(Passes(event));
  event.Play();
  Step(4);
  EXPECT_TRUE(Visible(L::PopupAdsIntroduction));
  EXPECT_TRUE(DataManager::PlayerData->AdsIntroductionShown);
  // Position and flag are as they were for the passing check. What changed is Play, which opened
  // the popup and set AdsIntroductionShown in the player data.
  EXPECT_FALSE(Passes(event)) << "once per player";

  // Play with ads: the popup closes, the menu stays.
  auto* popup = dynamic_cast<UIPopupAdsIntroduction*>(Layer(L::PopupAdsIntroduction));
  popup->playWithAdsButton->onClick.Invoke();
  Step(4);
  EXPECT_FALSE(Visible(L::PopupAdsIntroduction));
  EXPECT_TRUE(Visible(L::MainMenuLayer));
}

TEST_F(AdsPopupsTest, TheNoAdsChoiceOpensTheShopOnItsRemoveAdsSectionWithTheShopTabSelected) {
  // Keeps each tab event with its flag, in order, so the whole sequence can be compared at the
  // end.
  std::vector<std::pair<BottomBarTabType, bool>> tabs;
  auto id = GameEventBus::SetBottomBarTabActive.Add(kUnowned, [&](BottomBarTabType t, bool run) { tabs.emplace_back(t, run); });
  manager->ShowPopupAdsIntroduction();
  Step(4);
  ASSERT_TRUE(Visible(L::PopupAdsIntroduction));
  dynamic_cast<UIPopupAdsIntroduction*>(Layer(L::PopupAdsIntroduction))->noAdsOfferButton->onClick.Invoke();
  // Twice the usual wait, since one click has to both close the popup and bring up the shop.
  Step(8);
  GameEventBus::SetBottomBarTabActive.Remove(id);
  EXPECT_TRUE(Visible(L::ShopLayer));
  EXPECT_FALSE(Visible(L::PopupAdsIntroduction));
  auto* shop = dynamic_cast<UIShopLayer*>(Layer(L::ShopLayer));
  ASSERT_NE(shop, nullptr);
  EXPECT_EQ(shop->currentTab, UIShopTab::RemoveAds);
  // Comparing the full list demands exactly one event: a repeated Shop event, another tab or a
  // true flag would fail as well.
  EXPECT_EQ(tabs, (std::vector<std::pair<BottomBarTabType, bool>>{{BottomBarTabType::Shop, false}}));
}

TEST_F(AdsPopupsTest, TheRemoveAdsOfferFollowsAnAdThisSessionAndClosesAfterItsPurchase) {
  DataManager::PlayerData->AdsIntroductionShown = true;
  CheckShowAdsRemoveOffer event;
  EXPECT_FALSE(Passes(event)) << "no ad shown this session";
  AdMod::MediationAdManager::AdsCountThisSession = 1;
  // This PlayerPrefs mark is separate from the AdsIntroductionShown field set above. The field may
  // be true and the offer still pass, but the stored mark holds it back, so it's deleted again
  // before the position checks.
  eng::PlayerPrefs::SetInt("AdsIntroductionShown", 1);
  EXPECT_FALSE(Passes(event)) << "the stored introduction mark";
  eng::PlayerPrefs::DeleteKey("AdsIntroductionShown");
  At(1, 1);
  EXPECT_FALSE(Passes(event)) << "before the start point";
  // One era further is the only change since the last refusal, so the built-in start point lies
  // after (1, 1) and no later than (1, 2).
  At(1, 2);
  ASSERT_TRUE(Passes(event));
  event.Play();
  Step(4);
  ASSERT_TRUE(Visible(L::PopupRemoveAds));
  EXPECT_FALSE(Passes(event)) << "shown its maximum of once";

  // The popup's card is shown (ads started, not removed); its purchase closes the popup.
  auto* card = Layer(L::PopupRemoveAds)->gameObject()->GetComponentInChildren<RemoveAdsItem>();
  ASSERT_NE(card, nullptr);
  EXPECT_TRUE(card->HideLastGroup);
  // The grant is played by hand in two parts: ads are marked as removed first, then the actions
  // bound to the product run and find that state.
  DataManager::PlayerData->RemoveImperativeAds = true;
  pm_->RunRewardAction("remove_ads");
  Step(4);
  EXPECT_FALSE(Visible(L::PopupRemoveAds));
  EXPECT_TRUE(Visible(L::MainMenuLayer));
}

TEST_F(AdsPopupsTest, ThePremiumOfferStaysOpenUntilItsRequiredPackIsBought) {
  // The subscription joins the shared catalogue after the manager became active but before the
  // popup opens, so the popup can find it while setting up.
  IAPProduct p;
  p.Category = IAPCategory::EnergyPremiumSub;
  p.ProductID = "energy_sub";
  catalogue_->IAPProductList.push_back(p);
  manager->ShowPopupPremiumOfferPack();
  Step(4);
  ASSERT_TRUE(Visible(L::PopupPremiumOfferPack));
  // Another product's grant leaves it open.
  pm_->RunRewardAction("remove_ads");
  Step(4);
  EXPECT_TRUE(Visible(L::PopupPremiumOfferPack));
  // The transaction is stored before the actions run, so a handler that looks for the required
  // purchase finds energy_sub in the list.
  auto bought = std::make_shared<TransactionData>();
  bought->ProductId = "energy_sub";
  DataManager::PlayerData->TransactionDataList->push_back(bought);
  pm_->RunRewardAction("energy_sub");
  Step(4);
  EXPECT_FALSE(Visible(L::PopupPremiumOfferPack));
  EXPECT_TRUE(Visible(L::MainMenuLayer));
  // The baseline is taken with the popup closed. If it is n, a second opening and closing must end
  // at n again; a handler left behind by the popup would make it n + 1.
  const std::size_t bindings = pm_->RewardActionCount("energy_sub");
  manager->ShowPopupPremiumOfferPack();
  Step(4);
  manager->CloseLastLayerGroup();
  Step(4);
  EXPECT_EQ(pm_->RewardActionCount("energy_sub"), bindings) << "the popup's handler lives from set-up to close";
}

}  // namespace
