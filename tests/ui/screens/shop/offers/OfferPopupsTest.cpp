// The shipped 1+1, bundle, pet bundle and starter pack popups on a layer stack: the 1+1
// variants and button states, the popups holding one completion handler however often the
// kept layer is set up, the pets' own icons, and the starter pack's rule and last chance.
#include <gtest/gtest.h>

#include "data/config/Offer1P1ConfigSO.h"
#include "data/records/PlayerData.h"
#include "data/service/DataManager.h"
#include "engine/ui/widgets/Button.h"
#include "framework/shell/GameEventBus.h"
#include "framework/shell/GameStateManager.h"
#include "ui/framework/LayerFixture.h"
#include "ui/screens/shop/offers/OfferScene.h"
#include "ui/screens/PurchaseManager.h"
#include "ui/screens/StoreServiceTypes.h"
#include "ui/screens/shop/offers/OfferPackManager.h"
#include "ui/screens/shop/offers/UIPopup1P1OfferPack.h"
#include "ui/screens/shop/offers/UIPopupOfferPack.h"
#include "ui/screens/shop/offers/UIPopupPetOffer.h"
#include "ui/screens/shop/offers/UIPopupStarterPack.h"
#include "ui/screens/popups/UIPopupConfirmLayer.h"
#include "engine/ui/sprite/SpriteLibrary.h"
#include "framework/services/DateTimeHelper.h"

namespace {

// Runs the popups against a real layer stack, a purchase manager and an offer manager. Tests act
// as the store by calling RunRewardAction with a product id, which runs the handlers the popups
// registered for it; RewardActionCount tells how many there are.
class OfferPopupsTest : public layer_test::LayerFixture {
 public:
  void SetUp() override {
    LayerFixture::SetUp();
    StoreServiceTypes::Register();
    // All four popups are listed before Start, as the stack is started only once for the whole
    // test.
    reference->layerReferenceList.push_back({LayerType::PopupOfferPack, AssetAddress{"ui/layers/PopupOfferPack"}});
    reference->layerReferenceList.push_back({LayerType::Popup1P1OfferPack, AssetAddress{"ui/layers/Popup1P1OfferPack"}});
    reference->layerReferenceList.push_back({LayerType::PopupPetOffer, AssetAddress{"ui/layers/PopupPetOffer"}});
    reference->layerReferenceList.push_back({LayerType::PopupStarterPack, AssetAddress{"ui/layers/PopupStarterPack"}});
    Start({LayerType::MainMenuLayer});
    offer_test::MainMenuPlayer(1, 2, 3);
    manager->ShowMainMenuLayer();
    Step(5);

    catalogue_ = std::make_shared<IAPProductSO>();
    // The two 1+1 products share a type but have their own ids, so the handlers held for the
    // normal and the sale product can be counted apart.
    for (auto [category, id, type] : {std::tuple{IAPCategory::Offer1P1Pack, "one_plus_one", IAPProductType::Offer1P1Pack},
                                      {IAPCategory::Offer1P1PackSale, "one_plus_one_sale", IAPProductType::Offer1P1Pack},
                                      {IAPCategory::TimeLine1_Era2, "era_1_2", IAPProductType::OfferPack},
                                      {IAPCategory::StarterPack, "starter", IAPProductType::OfferPack},
                                      {IAPCategory::PetBundlePack1, "pet_bundle", IAPProductType::Pet}}) {
      catalogue_->IAPProductList.push_back(offer_test::Product(category, id, type, {{RewardType::Gem, 0, 600}, {RewardType::PetEgg, 0, 5}}));
      // This rate is the source of the "Sale 40%" text expected on the sale tag.
      catalogue_->IAPProductList.back().SaleRate = 40;
    }
    pm_ = offer_test::StartPurchaseManager(catalogue_);
    // The bus answers from the same catalogue object that was handed to the purchase manager, so a
    // test that edits a product's rewards does not need to keep two copies in step.
    query_ = GameEventBus::GetIAPProductByCategory.Add(kUnowned, [this](IAPCategory c) { return catalogue_->GetIAPProductByCategory(c); });

    // StarterPack is named second, and the starter pack test relies on that when it edits
    // offerPacks[1].
    offer_test::StartOfferManager({IAPCategory::TimeLine1_Era2, IAPCategory::StarterPack}, 1, 2);
  }
  void TearDown() override {
    GameEventBus::GetIAPProductByCategory.Remove(query_);
    DataManager::PlayerData.reset();
    LayerFixture::TearDown();
  }
  // These accessors give null when the layer is missing or of another type. The popup objects are
  // kept between showings, so the same one can come back set up again.
  UIPopupStarterPack* Starter() const { return dynamic_cast<UIPopupStarterPack*>(Layer(LayerType::PopupStarterPack)); }
  UIPopupPetOffer* Pets() const { return dynamic_cast<UIPopupPetOffer*>(Layer(LayerType::PopupPetOffer)); }
  UIPopup1P1OfferPack* OnePlusOne() const { return dynamic_cast<UIPopup1P1OfferPack*>(Layer(LayerType::Popup1P1OfferPack)); }
  void Open1P1(bool fromButton) {
    manager->ShowPopup1P1OfferPack(fromButton, nullptr);
    Step(4);
    ASSERT_TRUE(Visible(LayerType::Popup1P1OfferPack));
  }
  // Closes whatever group is on top, so it may only be called while the popup is open; otherwise
  // the main menu would be the one to go.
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
  // The order of the rows is part of the test, since nothing is reset between them. The automatic
  // opening with 3 energy does not use up the sale: the next one, with 0 energy, still shows it.
  // The last row repeats that row's inputs exactly and gets the normal product, so only the
  // popup's history can explain the difference.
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
    // Counted for the product on show. Going from the normal product to the sale and back must
    // move the handler along, not add one at each setup.
    EXPECT_EQ(pm_->RewardActionCount(sale ? "one_plus_one_sale" : "one_plus_one"), 1u)
        << "a kept layer set up again holds one completion handler";
    Close1P1();
  }
  // The last row showed the normal product. A handler left on the sale product would make the
  // popup react to a purchase it no longer displays.
  EXPECT_EQ(pm_->RewardActionCount("one_plus_one_sale"), 0u) << "moved to the product shown last";
}

TEST_F(OfferPopupsTest, OnePlusOneButtonsFollowThePurchaseState) {
  struct Case { int state; bool freeOpen; };
  // State 0 is not bought, 1 is bought with the free half waiting, 2 is both taken. Only state 1
  // opens the free button; the lock image and the paid button take the opposite value, so in state
  // 2 the paid button is open again.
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
  // The grant moves the record from 0 to 1 before the completion handler runs. In the other order
  // the handler would refresh the buttons from a record that still says nothing was bought.
  DataManager::OnClaimSpecialReward(IAPCategory::Offer1P1Pack);
  pm_->RunRewardAction("one_plus_one");
  Step(2);
  EXPECT_TRUE(OnePlusOne()->freeButton->interactable());
  int claimed = 0;
  auto h = GameEventBus::On1P1PackFreeClaimed.Add(kUnowned, [&claimed] { ++claimed; });
  // No Step follows the tap, so the event, the change from 1 to 2 and the locked button must all
  // happen within the click itself. The lock is what keeps the free half from being claimed twice.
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
    // The third showing is left open so that the grant below meets a visible popup.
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

TEST_F(OfferPopupsTest, PetBundleShowsEachPetsOwnIconAndHidesTheSpareLines) {
  // Two pets of one kind, told apart only by their item ids, and a kind with a common icon.
  auto icons = std::make_shared<RewardItemSO>();
  // Item id 0 holds the icon common to the kind. A lookup by type alone would put "rewards/Cash"
  // on both lines instead of the icons of pets 3 and 5.
  for (auto [type, id, icon] : {std::tuple{RewardType::PetFragment, 0, "rewards/Cash"}, {RewardType::PetFragment, 3, "rewards/Gem_1"},
                                {RewardType::PetFragment, 5, "rewards/RemoveAds"}}) {
    RewardItemSOData e;
    e.RewardType = type;
    e.ItemId = id;
    e.Icon = AssetAddress{icon};
    icons->rewardItems.push_back(e);
  }
  // The rows were pushed straight into the list, so the lookup cache has to be built from them
  // before the popup asks for an icon.
  icons->RebuildCache();
  for (auto& p : catalogue_->IAPProductList)
    if (p.Category == IAPCategory::PetBundlePack1) p.Rewards = {{RewardType::PetFragment, 3, 1}, {RewardType::PetFragment, 5, 1}};

  manager->ShowPopupPetOffer();
  Step(4);
  ASSERT_TRUE(Visible(LayerType::PopupPetOffer));
  UIPopupPetOffer* p = Pets();
  // The popup was already set up once when it opened. The test's tables are put in afterwards, so
  // InitData has to run again to draw the lines from them: two rewards on three lines leave the
  // third spare.
  p->rewardItemSO = icons;
  p->iapProductSO = catalogue_;
  p->InitData();
  ASSERT_EQ(p->offerPackItems.size(), 3u);
  auto iconOf = [&](std::size_t i) { return p->offerPackItems[i]->itemIcon->sprite(); };
  auto sprite = [](const char* name) { return eng::SpriteLibrary::Instance().Find(name); };
  // If both sprites were missing, the icon checks below would compare null with null and pass
  // without proving anything.
  ASSERT_TRUE(sprite("rewards/Gem_1") && sprite("rewards/RemoveAds"));
  EXPECT_EQ(iconOf(0), sprite("rewards/Gem_1")) << "pet 3's own icon, not the kind's";
  EXPECT_EQ(iconOf(1), sprite("rewards/RemoveAds"));
  EXPECT_FALSE(p->offerPackItems[2]->gameObject()->activeSelf()) << "a line past the rewards";
  EXPECT_EQ(pm_->RewardActionCount("pet_bundle"), 1u) << "set up twice, one handler";

  // The grant closes the popup while it shows, and closes nothing once it is gone.
  pm_->RunRewardAction("pet_bundle");
  Step(4);
  EXPECT_FALSE(Visible(LayerType::PopupPetOffer));
  // By now the main menu is on top, so a handler that closed without looking would take the menu
  // away.
  pm_->RunRewardAction("pet_bundle");
  Step(4);
  EXPECT_TRUE(Visible(LayerType::MainMenuLayer));
}

TEST_F(OfferPopupsTest, StarterPackFollowsItsOfferRuleAndAsksTheLastChanceOnce) {
  using namespace std::chrono_literals;
  int closes = 0, chainEnds = 0;
  // Both counters are locals captured by reference, so this handler is removed before the test
  // returns.
  auto chain = GameEventBus::OnOfferPackClosed.Add(kUnowned, [&chainEnds] { ++chainEnds; });
  auto open = [&] {
    manager->ShowPopupStarterPack([&closes] { ++closes; }, nullptr);
    Step(4);
  };
  auto tapClose = [&] {
    Starter()->closeButtons.at(0)->onClick.Invoke();
    Step(6);
  };

  // Window running: closes at once, the opener's action runs once, and no chain event.
  open();
  ASSERT_TRUE(Visible(LayerType::PopupStarterPack));
  // The object's own active flag is checked besides the layer's visibility, because the two can
  // differ: the last part opens the group with the popup object inactive.
  EXPECT_TRUE(Starter()->gameObject()->activeSelf());
  EXPECT_EQ(Starter()->ProductId(), "starter");
  tapClose();
  EXPECT_FALSE(Visible(LayerType::PopupStarterPack));
  EXPECT_EQ(closes, 1);
  EXPECT_EQ(chainEnds, 0) << "the starter pack is not part of the offer chain";

  // Window over: asked first; confirming declines the pack, and the next close is immediate.
  auto& row = OfferPackManager::Existing()->offerPackSO->offerPacks[1];
  row.condition.cooldownAfterHide = 60;
  // One showing allowed, one tracked, and a window begun two hours ago: the ordinary offer is used
  // up. The popup still opens because the pack has not been declined, and that is the state in
  // which the last chance is asked.
  row.condition.maxAppearCount = 1;
  DataManager::TrackPackAppearance(IAPCategory::StarterPack);
  DataManager::SetPackCooldownStartTime(IAPCategory::StarterPack, clock_->UtcNow() - 2h);
  open();
  tapClose();
  EXPECT_TRUE(Visible(LayerType::PopupStarterPack)) << "the question comes before the close";
  auto* confirm = dynamic_cast<UIPopupConfirmLayer*>(Layer(LayerType::PopupConfirmLayer));
  ASSERT_TRUE(confirm && Visible(LayerType::PopupConfirmLayer));
  confirm->okButton->onClick.Invoke();
  Step(8);
  EXPECT_FALSE(Visible(LayerType::PopupStarterPack));
  EXPECT_TRUE(DataManager::GetPackAppearanceDataInfo(IAPCategory::StarterPack)->IsIgnoredLastTime);

  // Declined for good: the offer rule fails, so the group opens with the popup hidden.
  open();
  EXPECT_FALSE(Starter()->gameObject()->activeSelf());
  // The hidden popup has no close button to tap, so its open group is closed through the manager.
  manager->CloseLastLayerGroup();
  Step(6);
  GameEventBus::OnOfferPackClosed.Remove(chain);
}

TEST_F(OfferPopupsTest, StarterPackGrantClosesOnlyWhileItShows) {
  manager->ShowPopupStarterPack(nullptr, nullptr);
  Step(4);
  ASSERT_TRUE(Visible(LayerType::PopupStarterPack));
  // The first showing is needed so that the handler exists; closing it then lets the grant arrive
  // with only the main menu left.
  manager->CloseLastLayerGroup();
  Step(4);
  pm_->RunRewardAction("starter");
  Step(4);
  EXPECT_TRUE(Visible(LayerType::MainMenuLayer)) << "a grant with the popup closed closes nothing";

  manager->ShowPopupStarterPack(nullptr, nullptr);
  Step(4);
  EXPECT_EQ(pm_->RewardActionCount("starter"), 1u) << "registered once, when the popup was made";
  pm_->RunRewardAction("starter");
  Step(4);
  EXPECT_FALSE(Visible(LayerType::PopupStarterPack));
  EXPECT_TRUE(Visible(LayerType::MainMenuLayer)) << "the second close leaves the menu alone";
}

}  // namespace
