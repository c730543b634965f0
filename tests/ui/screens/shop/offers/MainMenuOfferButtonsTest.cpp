// The main menu's offer buttons on a controlled clock and catalogue: which show at which
// position and purchase state, and the moments each looks again (the menu's set-up, the
// offer chain's events, a grant).
#include <gtest/gtest.h>

#include "data/config/OfferPackSO.h"
#include "data/records/PlayerData.h"
#include "data/service/DataManager.h"
#include "engine/core/GameObject.h"
#include "engine/ui/widgets/Button.h"
#include "framework/shell/GameEventBus.h"
#include "framework/shell/GameStateManager.h"
#include "framework/shell/TextUtility.h"
#include "ui/framework/LayerFixture.h"
#include "ui/screens/shop/offers/OfferScene.h"
#include "ui/screens/PurchaseManager.h"
#include "ui/screens/StoreServiceTypes.h"
#include "ui/screens/menu/UIMainMenuLayer.h"
#include "ui/screens/shop/offers/MMOfferManager.h"
#include "ui/screens/shop/offers/MMOfferPackItem.h"
#include "ui/screens/shop/offers/OfferPackManager.h"

namespace {

using namespace std::chrono_literals;

// A player in the main menu, the era 2 bundle and the starter pack on offer there, and a
// catalogue answered by the purchase service.
class MainMenuOfferButtonsTest : public layer_test::LayerFixture {
 public:
  void SetUp() override {
    LayerFixture::SetUp();
    StoreServiceTypes::Register();
    reference->layerReferenceList.push_back({LayerType::PopupOfferPack, AssetAddress{"ui/layers/PopupOfferPack"}});
    Start({LayerType::MainMenuLayer});
    offer_test::MainMenuPlayer(1, 2, 3);
    manager->ShowMainMenuLayer();
    Step(5);

    for (auto [category, id] : {std::pair{IAPCategory::TimeLine1_Era2, "era_1_2"}, {IAPCategory::StarterPack, "starter"},
                                {IAPCategory::RemoveAds, "remove_ads"}, {IAPCategory::RemoveAdsSale, "remove_ads_sale"}})
      catalogue_->IAPProductList.push_back(offer_test::Product(category, id, IAPProductType::OfferPack, {{RewardType::Gem, 0, 100}}));
    pm_ = offer_test::StartPurchaseManager(catalogue_);
    offer_test::StartOfferManager({IAPCategory::TimeLine1_Era2, IAPCategory::StarterPack}, 1, 2);
  }
  void TearDown() override {
    DataManager::PlayerData.reset();
    LayerFixture::TearDown();
  }
  // A button as the menu's template makes one: its object, its button, then its rule.
  template <typename T>
  T* Make(const char* name, IAPCategory category, eng::Transform* parent = nullptr) {
    eng::GameObject* go = eng::GameObject::CreateWith<eng::RectTransform>(name, parent);
    go->SetActive(false);
    go->AddComponent<eng::Button>();
    T* item = go->AddComponent<T>().Get();
    item->iapCategory = category;
    go->SetActive(true);
    return item;
  }
  void Bought(const std::string& id) {
    auto t = std::make_shared<TransactionData>();
    t->ProductId = id;
    DataManager::PlayerData->TransactionDataList->push_back(t);
  }
  void MenuInit() {
    UIMainMenuLayer::OnLayerInit.Invoke();
    Step(1);
  }

  std::shared_ptr<IAPProductSO> catalogue_ = std::make_shared<IAPProductSO>();
  PurchaseManager* pm_ = nullptr;
};

TEST_F(MainMenuOfferButtonsTest, EraButtonFollowsTheEraAndTheChainsOfferedPack) {
  auto* era = Make<MMAgeOfferPackItem>("Era", IAPCategory::None);
  EXPECT_TRUE(era->Shown());
  EXPECT_EQ(era->iapCategory, IAPCategory::TimeLine1_Era2);

  // The chain offers the starter pack: the button stands for it until the chain ends.
  GameEventBus::OnOfferPackOpened.Invoke(IAPCategory::StarterPack);
  EXPECT_EQ(era->iapCategory, IAPCategory::StarterPack);
  EXPECT_EQ(era->ProductIDRequired, (std::unordered_set<std::string>{"starter"}));
  EXPECT_EQ(pm_->RewardActionCount("starter"), 1u) << "offered twice per pack, registered once";
  GameEventBus::OnOfferPackClosed.Invoke();
  EXPECT_EQ(era->iapCategory, IAPCategory::TimeLine1_Era2);
  EXPECT_TRUE(era->Shown());

  // Tapping opens the era's bundle.
  era->button->onClick.Invoke();
  Step(4);
  EXPECT_TRUE(Visible(LayerType::PopupOfferPack));
  manager->CloseLastLayerGroup();
  Step(4);

  // Bought: the grant hides the button, and it stays hidden at the next menu.
  GameEventBus::OnOfferPackOpened.Invoke(IAPCategory::TimeLine1_Era2);
  Bought("era_1_2");
  DataManager::OnClaimSpecialReward(IAPCategory::TimeLine1_Era2);
  pm_->RunRewardAction("era_1_2");
  EXPECT_FALSE(era->Shown());
  MenuInit();
  EXPECT_FALSE(era->Shown());

  // An era without a bundle of its own on offer.
  DataManager::PlayerData->LevelSaveData->EraId = 1;
  MenuInit();
  EXPECT_FALSE(era->Shown());
}

TEST_F(MainMenuOfferButtonsTest, BundleButtonsAreRefreshedTogetherAndABoughtOneStaysHidden) {
  eng::GameObject* holder = eng::GameObject::CreateWith<eng::RectTransform>("Bundles");
  holder->SetActive(false);
  auto* bundles = holder->AddComponent<MMOfferManager>().Get();
  holder->SetActive(true);
  auto* starter = Make<MMStarterPackItem>("Starter", IAPCategory::StarterPack, holder->transform());
  auto* other = Make<MMPackBundleBase>("Other", IAPCategory::EnergyGemPack, holder->transform());
  bundles->GetAllPackMenuBundle();
  ASSERT_EQ(bundles->packMainMenuBundles.size(), 2u);
  MenuInit();
  EXPECT_TRUE(starter->Shown());
  EXPECT_FALSE(other->Shown()) << "no offer row for it";

  // Declining its last chance refreshes the bundles at once.
  auto& row = OfferPackManager::Existing()->offerPackSO->offerPacks[1];
  row.condition.maxAppearCount = 1;
  row.condition.cooldownAfterHide = 60;
  DataManager::TrackPackAppearance(IAPCategory::StarterPack);
  DataManager::SetPackCooldownStartTime(IAPCategory::StarterPack, clock_->UtcNow() - 2h);
  DataManager::SetIgnoreLastPack(IAPCategory::StarterPack);
  GameEventBus::IgnoreLastPack.Invoke();
  EXPECT_FALSE(starter->Shown());

  // Bought: hidden even where its rule would let it show again.
  row.condition.maxAppearCount = 0;
  MenuInit();
  EXPECT_TRUE(starter->Shown());
  Bought("starter");
  pm_->RunRewardAction("starter");
  MenuInit();
  EXPECT_FALSE(starter->Shown());
}

TEST_F(MainMenuOfferButtonsTest, RemoveAdsShowsFromTheRemoteLevelUntilBoughtWithItsSaleTagOnSaleDays) {
  struct Case { const char* name; int timeline, era; bool removed; bool shown; };
  const std::vector<Case> cases = {
      {"timeline 1, era 1: before the ads start", 1, 1, false, false},
      {"timeline 1, era 2", 1, 2, false, true},
      {"a later timeline", 2, 1, false, true},
      {"bought", 1, 3, true, false},
  };
  // Thursday 23:00 UTC, Friday on a device two hours east: a sale day by the local calendar.
  clock_->Set(eng::UtcTime(std::chrono::sys_days{std::chrono::year{2026} / 1 / 8} + 23h));
  clock_->SetOffset(120min);
  eng::GameObject* go = eng::GameObject::CreateWith<eng::RectTransform>("RemoveAds");
  go->SetActive(false);
  go->AddComponent<eng::Button>();
  eng::GameObject* tag = eng::GameObject::CreateWith<eng::RectTransform>("SaleTag", go->transform());
  auto* ads = go->AddComponent<MMRemoveAdsItem>().Get();
  ads->iapCategory = IAPCategory::RemoveAds;
  ads->saleTag = tag;
  go->SetActive(true);
  EXPECT_TRUE(tag->activeSelf()) << "Friday on the device";
  EXPECT_EQ(ads->ProductIDRequired, (std::unordered_set<std::string>{"remove_ads", "remove_ads_sale"}));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto& level = *DataManager::PlayerData->LevelSaveData;
    level.TimeLineId = level.TimeLineIdDisplay = c.timeline;
    level.EraId = c.era;
    DataManager::PlayerData->RemoveImperativeAds = c.removed;
    MenuInit();
    EXPECT_EQ(ads->Shown(), c.shown);
  }

  // The same moment on a device at UTC is still Thursday.
  clock_->SetOffset(0min);
  eng::GameObject* go2 = eng::GameObject::CreateWith<eng::RectTransform>("RemoveAds2");
  go2->SetActive(false);
  eng::GameObject* tag2 = eng::GameObject::CreateWith<eng::RectTransform>("SaleTag", go2->transform());
  auto* ads2 = go2->AddComponent<MMRemoveAdsItem>().Get();
  ads2->iapCategory = IAPCategory::RemoveAds;
  ads2->saleTag = tag2;
  go2->SetActive(true);
  EXPECT_FALSE(tag2->activeSelf());
}

TEST_F(MainMenuOfferButtonsTest, SpecialOfferButtonShowsWhileTheChainIsOpenWithItsCountdown) {
  auto config = std::make_shared<SpecialOfferPackConfigSO>();
  config->unlockTimeLine = 1;
  config->unlockEra = 3;
  config->offerDurationHours = 48;
  SpecialOfferPackConfigData free, paid;
  free.RewardItems = {{RewardType::Cash, 0, 100}};
  paid.RewardItems = {{RewardType::Gem, 0, 100}};
  paid.IsPaid = true;
  paid.IAPCategory = IAPCategory::SpecialOfferPack1;
  config->specialOfferPackConfigData = {free, paid};

  eng::GameObject* go = eng::GameObject::CreateWith<eng::RectTransform>("Special");
  go->SetActive(false);
  go->AddComponent<eng::Button>();
  eng::GameObject* countdown = eng::GameObject::CreateWith<eng::RectTransform>("Countdown", go->transform());
  countdown->SetActive(false);
  auto* text = countdown->AddComponent<eng::Text>().Get();
  auto* special = go->AddComponent<MMOfferSpecialOfferPack>().Get();
  special->specialOfferPackConfigSO = config;
  special->countdownText = text;
  special->countdownObject = countdown;
  go->SetActive(true);

  auto& level = *DataManager::PlayerData->LevelSaveData;
  MenuInit();
  EXPECT_FALSE(special->Shown()) << "timeline 1, era 2: before the chain opens";
  level.EraId = 3;
  MenuInit();
  EXPECT_TRUE(special->Shown());
  EXPECT_TRUE(countdown->activeSelf());
  EXPECT_EQ(text->text(), "1d 23h") << "the window starts with the first look";

  // After the window with a paid step next: shown until the player lets the last chance go.
  DataManager::ClaimSpecialOfferItem(1, false);
  clock_->Advance(49h);
  Step(70);
  EXPECT_EQ(text->text(), TextUtility::GetI2("ui_popup_notify_title"));
  MenuInit();
  EXPECT_TRUE(special->Shown());
  DataManager::SetSeenOfferAfterExpired(false);
  GameEventBus::OnCheckSpecialOfferPackStatus.Invoke();
  EXPECT_FALSE(special->Shown());

  // Every step claimed: hidden.
  DataManager::ResetSpecialOfferPackData(false);
  DataManager::ClaimSpecialOfferItem(2, false);
  MenuInit();
  EXPECT_FALSE(special->Shown());
}

TEST_F(MainMenuOfferButtonsTest, SpecialOfferCountdownByTimeLeft) {
  const std::string notice = TextUtility::GetI2("ui_popup_notify_title");
  struct Case { double seconds; std::string text; };
  for (const Case& c : {Case{90061, "1d 1h"}, Case{86400, "1d 0h"}, Case{3661, "1h 1m"}, Case{3599, "59m 59s"},
                        Case{59, "0m 59s"}, Case{1, notice}, Case{0, notice}})
    EXPECT_EQ(MMOfferSpecialOfferPack::CountdownText(c.seconds), c.text) << c.seconds << " s";
}

}  // namespace
