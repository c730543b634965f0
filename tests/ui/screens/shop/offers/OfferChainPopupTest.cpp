// The shipped special offer popup over a three-step chain (free, paid, free) on a layer stack
// with the store's grant rule: which rows are open, what a free claim and a paid grant advance,
// the last step closing the popup under its reward popup, the window's countdown and expiry.
#include <gtest/gtest.h>

#include <fstream>

#include "data/config/ConfigHolder.h"
#include "data/records/PlayerData.h"
#include "data/service/DataManager.h"
#include "engine/ui/widgets/Button.h"
#include "framework/shell/GameEventBus.h"
#include "framework/shell/GameStateManager.h"
#include "framework/shell/TextUtility.h"
#include "ui/framework/LayerFixture.h"
#include "ui/screens/shop/offers/OfferScene.h"
#include "ui/screens/PurchaseManager.h"
#include "ui/screens/StoreServiceTypes.h"
#include "ui/screens/popups/UIPopupConfirmLayer.h"
#include "ui/screens/shop/offers/OfferChainPackHelper.h"
#include "ui/screens/shop/offers/UIPopupOfferChainPack.h"

namespace {

using namespace std::chrono_literals;
using State = SpecialOfferItem::ItemState;

// Each test drives the popup through one record, CurrentClaimedIndex. A free claim or a paid grant
// moves it one step on, and the row states and the slider text follow from it. SetUp prepares what
// the popup needs first: the chain config loaded from disk, a player past the unlock point, and a
// catalogue product for the paid step. The helpers below read the popup's state or play the
// store's part.
class SpecialOfferPopupTest : public layer_test::LayerFixture {
 public:
  void SetUp() override {
    LayerFixture::SetUp();
    StoreServiceTypes::Register();
    reference->layerReferenceList.push_back({LayerType::PopupSpecialOfferPack, AssetAddress{"ui/layers/PopupOfferChainPack"}});
    reference->layerReferenceList.push_back({LayerType::PopupRewardLayer, AssetAddress{"ui/layers/PopupRewardLayer"}});
    Start({LayerType::MainMenuLayer});

    std::filesystem::create_directories(profile() / "config");
    // The stream is a temporary, so it is flushed and closed at the end of this statement, before
    // LoadFolder reads the file.
    std::ofstream(profile() / "config" / "SpecialOffer.json") << R"({
      "$type": "SpecialOfferPackConfigSO", "unlockTimeLine": 1, "unlockEra": 1, "offerDurationHours": 24,
      "specialOfferPackConfigData": [
        {"RewardItems": [{"RewardType": "Cash", "Quantity": 2000}], "IsPaid": false},
        {"RewardItems": [{"RewardType": "Gem", "Quantity": 200}, {"RewardType": "Cash", "Quantity": 5000}],
         "IsPaid": true, "IAPCategory": "SpecialOfferPack1"},
        {"RewardItems": [{"RewardType": "Gem", "Quantity": 50}], "IsPaid": false}]})";
    world_->Service<ConfigService>().LoadFolder(profile() / "config");

    auto player = std::make_shared<PlayerData>();
    player->LevelSaveData->TimeLineId = player->LevelSaveData->TimeLineIdDisplay = 1;
    player->LevelSaveData->EraId = 3;
    player->Currency = std::make_shared<Currency>();
    DataManager::PlayerData = player;
    GameStateManager::Instance()->SetGameState(GameState::MainMenu);
    manager->ShowMainMenuLayer();
    Step(5);

    IAPProduct p;
    p.Category = IAPCategory::SpecialOfferPack1;
    p.ProductID = "special_1";
    p.ProductType = IAPProductType::OfferPack;
    p.Rewards = {{RewardType::Gem, 0, 1}};  // stale on purpose: the popup writes the step's rewards
    catalogue_->IAPProductList.push_back(p);
    // The handler captures the fixture, so its id is kept and TearDown removes it before the
    // fixture is destroyed.
    status_ = GameEventBus::OnCheckSpecialOfferPackStatus.Add(kUnowned, [this] { ++statusChecks; });
    pm_ = offer_test::StartPurchaseManager(catalogue_);
  }
  void TearDown() override {
    GameEventBus::OnCheckSpecialOfferPackStatus.Remove(status_);
    DataManager::PlayerData.reset();
    LayerFixture::TearDown();
  }
  // Gives null if the layer is of another type. The helpers below use the result unchecked, so a
  // test calls Open first.
  UIPopupSpecialOfferPack* Popup() const { return dynamic_cast<UIPopupSpecialOfferPack*>(Layer(LayerType::PopupSpecialOfferPack)); }
  // Returns void because gtest's ASSERT macros can only be used in functions that do.
  void Open() {
    manager->ShowPopupSpecialOfferPack();
    Step(4);
    ASSERT_TRUE(Visible(LayerType::PopupSpecialOfferPack));
  }
  std::vector<State> States() const {
    std::vector<State> out;
    for (const auto& r : Popup()->Rows()) out.push_back(r->state());
    return out;
  }
  std::string SliderText() const { return Popup()->sliderValueText->text(); }
  // Zero-based index of the last claimed step, so it runs one behind the slider: 0 goes with
  // "1/3".
  int Claimed() const { return DataManager::PlayerData->SpecialOfferPackData->CurrentClaimedIndex; }
  // What the store does once step 2's product is paid: the grant rule, then the row's action.
  void GrantPaidStep() {
    // The record moves first, then the row's action runs, so the row finds the new index when it
    // marks itself.
    DataManager::OnClaimSpecialReward(IAPCategory::SpecialOfferPack1);
    pm_->RunRewardAction("special_1");
    Step(2);
  }
  void CloseRewardPopup() {
    // Closes by layer type and not by position in the stack, so the offer popup underneath is left
    // alone.
    if (Visible(LayerType::PopupRewardLayer)) manager->CloseLayerGroupOf(LayerType::PopupRewardLayer);
    Step(6);
  }

  std::shared_ptr<IAPProductSO> catalogue_ = std::make_shared<IAPProductSO>();
  PurchaseManager* pm_ = nullptr;
  std::uint64_t status_ = 0;
  int statusChecks = 0;
};

TEST_F(SpecialOfferPopupTest, StepsOpenInOrderAndEachClaimAdvancesExactlyOne) {
  Open();
  ASSERT_EQ(Popup()->Rows().size(), 3u);
  EXPECT_EQ(States(), (std::vector{State::Unlocked, State::Locked, State::Locked})) << "a fresh player";
  EXPECT_EQ(SliderText(), "0/3");
  // This pointer is used again after step 1 is claimed, so the test relies on rows being updated
  // in place, not rebuilt.
  SpecialOfferItem* paid = Popup()->Rows()[1].Get();
  EXPECT_FALSE(paid->freeButton->gameObject()->activeSelf());
  // SetUp put a single gem into the product; opening the popup replaced it with the step's 200
  // gems and 5000 cash.
  EXPECT_EQ(catalogue_->GetIAPProductByCategory(IAPCategory::SpecialOfferPack1)->Rewards,
            (std::vector<RewardItem>{{RewardType::Gem, 0, 200}, {RewardType::Cash, 0, 5000}}))
      << "the catalogue grants what the step shows";
  EXPECT_FALSE(paid->paidButton->interactable()) << "step 2 waits for step 1";

  // Step 1, free: the reward popup opens, the record holds step 1, step 2 opens.
  const auto cash = DataManager::PlayerData->Currency->Cash;
  Popup()->Rows()[0]->freeButton->onClick.Invoke();
  Step(4);
  EXPECT_EQ(Claimed(), 0);
  EXPECT_EQ(DataManager::PlayerData->Currency->Cash, cash + 2000);
  EXPECT_EQ(SliderText(), "1/3");
  EXPECT_EQ(States(), (std::vector{State::Claimed, State::Unlocked, State::Locked}));
  EXPECT_TRUE(paid->paidButton->interactable());
  CloseRewardPopup();

  // Step 2, paid: the grant advances one step and the row marks itself.
  GrantPaidStep();
  EXPECT_EQ(Claimed(), 1);
  EXPECT_EQ(SliderText(), "2/3");
  EXPECT_EQ(States(), (std::vector{State::Claimed, State::Claimed, State::Unlocked}));
  CloseRewardPopup();
  EXPECT_TRUE(Visible(LayerType::PopupSpecialOfferPack)) << "steps are left";

  // The last step closes the offer itself, not the reward popup above it.
  statusChecks = 0;
  Popup()->Rows()[2]->freeButton->onClick.Invoke();
  Step(6);
  EXPECT_EQ(Claimed(), 2);
  EXPECT_GE(statusChecks, 1);
  EXPECT_FALSE(Visible(LayerType::PopupSpecialOfferPack));
  EXPECT_TRUE(Visible(LayerType::PopupRewardLayer)) << "the rewards of the last step are still shown";
}

TEST_F(SpecialOfferPopupTest, AKeptPopupShowsTheRecordAgainAndHoldsOneHandlerPerRow) {
  // The argument counts steps from 1: claiming step 1 here leaves step 2 unlocked at the first
  // showing.
  DataManager::ClaimSpecialOfferItem(1, false);
  Open();
  EXPECT_EQ(States(), (std::vector{State::Claimed, State::Unlocked, State::Locked}));
  manager->CloseLastLayerGroup();
  Step(4);
  // A grant delivered with the popup closed (a start-up re-delivery) advances the record.
  DataManager::OnClaimSpecialReward(IAPCategory::SpecialOfferPack1);
  Open();
  EXPECT_EQ(States(), (std::vector{State::Claimed, State::Claimed, State::Unlocked}));
  EXPECT_EQ(SliderText(), "2/3") << "the slider counts again at every showing, like the rows";
  // The popup has been shown twice by now; a registration added at each showing would make this 2.
  EXPECT_EQ(pm_->RewardActionCount("special_1"), 1u);
}

TEST_F(SpecialOfferPopupTest, CountdownTextByTimeLeft) {
  const std::string prefix = TextUtility::GetI2("special_bundle_time") + " ";
  const std::string notice = TextUtility::GetI2("ui_popup_notify_title");
  struct Case { double seconds; std::string text; };
  // 90061 is 86400 + 3600 + 60 + 1, hence "1d 1h 1m 1s". Leading days and hours are dropped when
  // zero but minutes stay, as in "0m 59s". Fractions are cut, not rounded: 3599.6 gives "59m 59s".
  // The notice takes over at one second left, not at zero, so 1.5 still counts down.
  for (const Case& c : {Case{90061, prefix + "1d 1h 1m 1s"}, Case{86400, prefix + "1d 0h 0m 0s"},
                        Case{3600, prefix + "1h 0m 0s"}, Case{3599.6, prefix + "59m 59s"}, Case{59, prefix + "0m 59s"},
                        Case{1.5, prefix + "0m 1s"}, Case{1, notice}, Case{0, notice}})
    EXPECT_EQ(UIPopupSpecialOfferPack::CountdownText(c.seconds), c.text) << c.seconds << " s";
}

TEST_F(SpecialOfferPopupTest, TheFirstShowingFixesTheWindowAndTheCountdownEndsWithIt) {
  // The clock now moves only through Advance, so the time left read after Open is the same one the
  // popup's text was made from.
  clock_->SetFollowFrames(false);
  Open();
  const auto& record = *DataManager::PlayerData->SpecialOfferPackData;
  ASSERT_TRUE(record.OfferEndTimeString.has_value());
  const std::string end = *record.OfferEndTimeString;
  const double left = SpecialOfferPackHelper::GetRemainingTimeSeconds();
  // The window is 86400 seconds; the bound allows up to one second to be lost between the showing
  // and this reading.
  EXPECT_GT(left, 24 * 3600.0 - 1) << "a window of the configured 24 hours, from this showing";
  EXPECT_EQ(Popup()->countdownText->text(), UIPopupSpecialOfferPack::CountdownText(left));
  EXPECT_TRUE(Popup()->countdownObject->activeSelf());

  // Leaves 2 seconds of the 24 hours, still above the one-second limit for the notice. The later 5
  // seconds cross the end, and the counter is reset in between so that only checks raised by the
  // expiry count.
  clock_->Advance(23h + 59min + 58s);
  Step(80);
  statusChecks = 0;
  clock_->Advance(5s);
  Step(80);
  EXPECT_TRUE(Popup()->CountdownFinished());
  EXPECT_EQ(Popup()->countdownText->text(), TextUtility::GetI2("ui_popup_notify_title"));
  EXPECT_GE(statusChecks, 1) << "the menu button re-checks itself";
  manager->CloseLastLayerGroup();
  Step(4);
  Open();
  // The reopening comes after the window has ended, the moment when a new end time would show if
  // one were written at each showing.
  EXPECT_EQ(*record.OfferEndTimeString, end) << "the window is fixed once";
}

TEST_F(SpecialOfferPopupTest, ClosingAfterTheWindowWarnsOnlyBeforeAPaidStep) {
  Open();
  // The Open above fixed the 24-hour window, so 25 hours put every later showing in this test past
  // its end.
  clock_->Advance(25h);
  ASSERT_TRUE(SpecialOfferPackHelper::IsOfferExpired());
  // Looks the popup up at each tap, since it is closed and opened again between taps.
  auto tapClose = [&] {
    Popup()->closeButtons.at(0)->onClick.Invoke();
    Step(6);
  };
  // The next step (1) is free: closes at once.
  tapClose();
  EXPECT_FALSE(Visible(LayerType::PopupSpecialOfferPack));
  EXPECT_FALSE(Visible(LayerType::PopupConfirmLayer));

  // The next step (2) is paid: the last-chance question; declining keeps the offer open.
  DataManager::ClaimSpecialOfferItem(1, false);
  Open();
  tapClose();
  auto* confirm = dynamic_cast<UIPopupConfirmLayer*>(Layer(LayerType::PopupConfirmLayer));
  ASSERT_TRUE(confirm && Visible(LayerType::PopupConfirmLayer));
  // Closing the top group counts as declining: only the question goes, and the flag stays false,
  // so the next tap on close asks again.
  manager->CloseLastLayerGroup();
  Step(6);
  EXPECT_TRUE(Visible(LayerType::PopupSpecialOfferPack));
  EXPECT_FALSE(DataManager::PlayerData->SpecialOfferPackData->HasSeenOfferAfterExpired);
  // Confirming lets the chain go.
  tapClose();
  // Uses the pointer taken at the first question, which relies on the confirm layer being kept and
  // shown again. Confirming sets the flag and closes the offer popup too.
  confirm->okButton->onClick.Invoke();
  Step(8);
  EXPECT_TRUE(DataManager::PlayerData->SpecialOfferPackData->HasSeenOfferAfterExpired);
  EXPECT_FALSE(Visible(LayerType::PopupSpecialOfferPack));
}

}  // namespace
