// The heart counter and the refill popup from their shipped templates, on the layer stack.
#include <gtest/gtest.h>

#include "data/service/DataManager.h"
#include "engine/ui/widgets/Button.h"
#include "engine/ui/Text.h"
#include "framework/shell/GameEventBus.h"
#include "framework/shell/GameStateManager.h"
#include "framework/shell/TextUtility.h"
#include "services/ads/AdsManager.h"
#include "services/ads/NoAdManager.h"
#include "ui/framework/LayerFixture.h"
#include "ui/screens/currency/ConsumeHeartAnim.h"
#include "ui/screens/currency/HeartAnimation.h"
#include "ui/screens/currency/HeartSystem.h"
#include "ui/screens/currency/UIHeartLayer.h"
#include "ui/screens/currency/UIPopupRefillHeartLayer.h"
#include "support/FreshPlayer.h"

namespace {

// Rewarded ads that the test answers: the placement asked and the reward held until then.
class ScriptedAds : public AdMod::NoAdManager {
 public:
  // Accepts the request but answers nothing: the test plays the viewer by calling rewarded itself.
  // A new request replaces the held callbacks, while placements keeps the whole history.
  bool TryRequestShowRewardedVideo(const std::string& placement, Action onVideoRewarded, Action onVideoClosed) override {
    placements.push_back(placement);
    rewarded = std::move(onVideoRewarded);
    closed = std::move(onVideoClosed);
    return true;
  }
  std::vector<std::string> placements;
  Action rewarded, closed;
};

// Puts a full player, scripted ads and the two heart layers on a real layer stack, with the
// counter already showing when a test body begins.
class HeartLayersTest : public layer_test::LayerFixture {
 protected:
  void SetUp() override {
    LayerFixture::SetUp();
    // The clock stands still while frames are stepped, so countdown texts can be compared exactly.
    clock_->SetFollowFrames(false);
    auto& p = testing_support::InstallFreshPlayer(0, 2, 1);
    p.MaxEnergy = 5;
    p.CurrentEnergy = 5;
    // The layer addresses and the ads must be in place before Start, which brings up the layer
    // system that uses them.
    reference->layerReferenceList.push_back({LayerType::HeartLayer, AssetAddress{"ui/layers/HeartLayer"}});
    reference->layerReferenceList.push_back(
        {LayerType::PopupRefillHeartLayer, AssetAddress{"ui/layers/PopupRefillHeartLayer"}});
    ads = std::make_shared<ScriptedAds>();
    AdMod::AdsManager::Hold(ads);
    Start(Preloaded());
    GameStateManager::Instance()->SetGameState(GameState::MainMenu);
    // The counter's root group, as in the main menu: popups stack over it.
    counter = ShowCounter();
    // A fatal failure in SetUp makes the framework skip the test body, so the tests use counter
    // without checking it again.
    ASSERT_TRUE(counter);
  }
  // Undone in the reverse order of SetUp: the ads and the player data go before the layer stack
  // they were built on.
  void TearDown() override {
    AdMod::AdsManager::Reset();
    DataManager::Shutdown();
    LayerFixture::TearDown();
  }

  // Layers living in the scene besides the shipped templates.
  virtual std::vector<LayerType> Preloaded() const { return {}; }
  ::PlayerData& record() { return *DataManager::PlayerData; }
  // A time this many hours before the fixed clock, in the form the player record stores. Negative
  // hours give the future: Ago(-1) ends one hour from now and serves as a running infinite period.
  std::string Ago(double hours) const {
    return DateTimeHelper::ToDefaultString(UtcDateTime(clock_->UtcNow()) -
                                           std::chrono::seconds(static_cast<std::int64_t>(hours * 3600)));
  }

  UIHeartLayer* ShowCounter() {
    Show(LayerGroupType::Root, {LayerType::HeartLayer});
    auto* counter = dynamic_cast<UIHeartLayer*>(Layer(LayerType::HeartLayer));
    EXPECT_TRUE(counter);
    // InitData is called by hand because showing the group does not go through a request that
    // carries data; the step then lets one frame run on the result.
    if (counter) counter->InitData();
    Step();
    return counter;
  }
  UIPopupRefillHeartLayer* Popup() { return dynamic_cast<UIPopupRefillHeartLayer*>(Layer(LayerType::PopupRefillHeartLayer)); }
  // Opening may take several frames, so this steps until the callback reports the popup, ten
  // frames at most. On failure it returns null after a failed EXPECT, which is why callers assert
  // the result.
  UIPopupRefillHeartLayer* OpenPopup() {
    bool shown = false;
    manager->ShowPopupRefillHeartLayer(PopupRefillHeartData{PopupRefillHeartPlacement::MENU_PLAY, {}},
                                       [&shown](LayerGroup&) { shown = true; });
    for (int i = 0; i < 10 && !shown; ++i) Step();
    EXPECT_TRUE(Visible(LayerType::PopupRefillHeartLayer));
    return Popup();
  }
  // Invokes the handlers directly without asking whether the button is interactable, so that has
  // to be checked separately. The ASSERT leaves only this helper, not the calling test.
  static void Click(const eng::Ref<eng::Button>& b) {
    ASSERT_TRUE(b);
    b->onClick.Invoke();
  }
  // Looks at the object's own flag and not at its parents. A reference that is not set counts as
  // hidden.
  static bool Shown(const eng::Ref<eng::GameObject>& go) { return go && go->activeSelf(); }

  std::shared_ptr<ScriptedAds> ads;
  UIHeartLayer* counter = nullptr;
};

TEST_F(HeartLayersTest, CounterShowsCountCountdownAndInfiniteBadge) {
  auto& p = record();
  p.CurrentEnergy = 4;
  p.LastConsumeHeartTimeString = Ago(0.5);
  counter->InitData();
  EXPECT_EQ(counter->currentHeartText->text(), "4 / 5");
  EXPECT_FALSE(Shown(counter->cooldownGO));  // hearts left: no countdown
  EXPECT_TRUE(Shown(counter->heartAmountGO));

  // Four spends from 4 reach 0. The first one does not start from a full count, so the period
  // begun half an hour ago goes on and 60 - 30 = 30 minutes remain.
  HeartSystem::Instance()->ConsumeHeart();
  HeartSystem::Instance()->ConsumeHeart();
  HeartSystem::Instance()->ConsumeHeart();
  HeartSystem::Instance()->ConsumeHeart();
  EXPECT_EQ(counter->currentHeartText->text(), "0 / 5");
  EXPECT_TRUE(Shown(counter->cooldownGO));  // none left: the time to the next one
  EXPECT_EQ(counter->cooldownText->text(), "30:00");

  p.InfiniteEnergyTimeString = DateTimeHelper::ToDefaultString(UtcDateTime(clock_->UtcNow()) + std::chrono::minutes(90));
  // Writing the record raises no event, so the countdown is restarted by hand to notice the
  // infinite period. From one hour up the text gains an hours field: 90 minutes read 01:30:00.
  HeartSystem::Instance()->UpdateCoolDownHeart();
  EXPECT_TRUE(Shown(counter->infiniteHeartGO));
  EXPECT_FALSE(Shown(counter->heartAmountGO));
  EXPECT_EQ(counter->cooldownText->text(), "01:30:00");
}

TEST_F(HeartLayersTest, ASpendPlaysTheFloaterOnceAndAGainStopsIt) {
  ASSERT_TRUE(counter->consumeHeartAnim);
  int finished = 0;
  auto id = GameEventBus::OnConsumeHeartAnimCompleted.Add(kUnowned, [&] { ++finished; });
  HeartSystem::Instance()->ConsumeHeart();
  EXPECT_TRUE(counter->consumeHeartAnim->IsPlaying());
  DataManager::ChangeEnergy(1, false, true);  // a gain stops it
  EXPECT_FALSE(counter->consumeHeartAnim->IsPlaying());
  // An unreadable shown count counts as the current one: no floater.
  counter->currentHeartText->SetText("??");
  // A change of 0 still refreshes the counter, which tells a spend by comparing the number it
  // shows with the new one. With no number to read there is no drop to play.
  DataManager::ChangeEnergy(0, false, true);
  EXPECT_FALSE(counter->consumeHeartAnim->IsPlaying());
  // Spent again and left alone: the rise, then (no energy jar to fly to) the fade, then done.
  HeartSystem::Instance()->ConsumeHeart();
  Step(120);
  EXPECT_FALSE(counter->consumeHeartAnim->IsPlaying());
  // One report for two floaters: the one stopped by the gain did not count as completed.
  EXPECT_EQ(finished, 1);
  GameEventBus::OnConsumeHeartAnimCompleted.Remove(id);
}

TEST_F(HeartLayersTest, LockedHeartsHideTheCounterAndFreeAdsCountDown) {
  auto& p = record();
  p.LevelSaveData->TimeLineIdDisplay = 1;
  counter->InitData();
  EXPECT_FALSE(counter->heartsUnlocked);
  // Locked hearts are hidden through the group's alpha and raycasts. The counter object stays in
  // the scene, and a later InitData can bring it back.
  EXPECT_EQ(counter->canvasPanel->alpha(), 0.f);
  EXPECT_FALSE(counter->canvasPanel->blocksRaycasts());

  p.LevelSaveData->TimeLineIdDisplay = 2;
  counter->InitData();
  EXPECT_EQ(counter->canvasPanel->alpha(), 1.f);
  EXPECT_TRUE(counter->canvasPanel->interactable());

  // The shipped free-energy table allows two ad hearts a day.
  for (auto [used, shown, left] : {std::tuple{0, true, "2"}, std::tuple{1, true, "1"}, std::tuple{2, false, ""}}) {
    // The badge shows 2 - used. With both used it is hidden, and its text is then not checked
    // because it no longer matters.
    p.AdsFreeEnergyCount = used;
    counter->RefreshFreeAds();
    EXPECT_EQ(Shown(counter->remainAdsGO), shown) << used;
    if (shown) { EXPECT_EQ(counter->remainAdsText->text(), left); }
  }
}

TEST_F(HeartLayersTest, AddButtonOpensTheRefillPopupUnlessOneIsShowing) {
  Click(counter->addHeartButton);
  for (int i = 0; i < 10 && !Visible(LayerType::PopupRefillHeartLayer); ++i) Step();
  ASSERT_TRUE(Popup());
  // The placement records where the popup was asked for and follows the game state: the same
  // button reports the menu here and the game further down.
  EXPECT_EQ(Popup()->layerData.Placement, PopupRefillHeartPlacement::TOPBAR_MENU);
  // The stack size is taken while the popup is up; an unchanged size after the second click means
  // no further group was pushed.
  const auto groups = manager->GroupStack().size();
  Click(counter->addHeartButton);  // already showing: nothing
  Step(5);
  EXPECT_EQ(manager->GroupStack().size(), groups);

  manager->CloseLastLayerGroup();
  GameStateManager::Instance()->SetGameState(GameState::InGame);
  Click(counter->addHeartButton);
  for (int i = 0; i < 10 && !Visible(LayerType::PopupRefillHeartLayer); ++i) Step();
  EXPECT_EQ(Popup()->layerData.Placement, PopupRefillHeartPlacement::TOPBAR_INGAME);
}

TEST_F(HeartLayersTest, RefillPopupStatesForEmptyRefillFullAndInfinite) {
  struct State {
    const char* name;
    std::int32_t hearts;
    bool infinite;
    const char* title;
    bool buttons, infiniteBadge, continueButton, fullText, timer, nextLive;
  };
  // Being infinite overrides the count: 2 of 5 hearts would offer the buttons and the next-life
  // text, but the last row shows the badge and the continue button instead. Its timer stays on,
  // while a full count hides the timer. The buttons stay at full because hearts can still be
  // bought then.
  auto& p = record();
  for (const State& s : {State{"out of hearts", 0, false, "ui_mainmenu_out_energy", true, false, false, false, true, true},
                         State{"below full", 3, false, "ui_mainmenu_refill", true, false, false, false, true, true},
                         State{"full", 5, false, "ui_mainmenu_full_energy", true, false, false, true, false, false},
                         State{"above full", 7, false, "ui_mainmenu_full_energy", true, false, false, true, false, false},
                         State{"infinite", 2, true, "ui_mainmenu_refill", false, true, true, false, true, false}}) {
    SCOPED_TRACE(s.name);
    p.CurrentEnergy = s.hearts;
    p.InfiniteEnergyTimeString = s.infinite ? std::optional<std::string>(Ago(-1)) : std::nullopt;
    UIPopupRefillHeartLayer* popup = OpenPopup();
    ASSERT_TRUE(popup);
    EXPECT_EQ(popup->titleText->text(), TextUtility::GetI2(s.title));
    EXPECT_EQ(popup->heartCountText->text(), std::to_string(s.hearts));
    EXPECT_EQ(popup->goldCostText->text(), "500");
    EXPECT_EQ(Shown(popup->buttonsGO), s.buttons);
    EXPECT_EQ(Shown(popup->infiniteHeartGO), s.infiniteBadge);
    EXPECT_EQ(popup->continueButton->gameObject()->activeSelf(), s.continueButton);
    EXPECT_EQ(Shown(popup->heartAmountGO), !s.infinite);
    EXPECT_EQ(Shown(popup->textFullHeartGO), s.fullText);
    EXPECT_EQ(Shown(popup->timeRecoverGO), s.timer);
    EXPECT_EQ(Shown(popup->textNextLiveGO), s.nextLive);
    manager->CloseLastLayerGroup();
    // Lets the closed popup leave the stack, so that the next row opens it anew with that row's
    // state.
    Step(2);
  }
}

TEST_F(HeartLayersTest, BuyingAHeartWithCash) {
  auto& p = record();
  p.CurrentEnergy = 5;  // still sold at full: the count may pass the maximum
  p.Currency->Cash = 500;
  UIPopupRefillHeartLayer* popup = OpenPopup();
  ASSERT_TRUE(popup);
  Click(popup->goldButton);
  EXPECT_EQ(p.Currency->Cash, 0);
  EXPECT_EQ(p.CurrentEnergy, 6);
  // The purchase is booked inside the click, but the popup is gone only after a frame.
  Step();
  EXPECT_FALSE(Visible(LayerType::PopupRefillHeartLayer));

  // Too little Cash and no shop to get more from: the button is not offered; a click asks
  // nothing and the popup stays.
  p.Currency->Cash = 499;
  popup = OpenPopup();
  EXPECT_FALSE(popup->goldButton->interactable());
  // The handler is called directly, past the disabled button, to show that it also refuses on its
  // own.
  popup->OnBuyWithCashClicked();
  EXPECT_EQ(p.Currency->Cash, 499);
  EXPECT_EQ(p.CurrentEnergy, 6);
  EXPECT_FALSE(manager->CachedRequest("ShowShopInGameLayer"));
  EXPECT_EQ(manager->GetLastGroupShowingLayerTypes(), std::set<LayerType>{LayerType::PopupRefillHeartLayer});
  // Cash arriving while it is open makes the button buy again.
  DataManager::ChangeCash(1, true, false);
  EXPECT_TRUE(popup->goldButton->interactable());
}

// Once the shop exists, too little Cash leads to it and the popup stays under it.
class HeartLayersWithShopTest : public HeartLayersTest {
 protected:
  // SetUp asks for this list when it starts the layers. It is a virtual call made after
  // construction, so this version is the one used.
  std::vector<LayerType> Preloaded() const override { return {LayerType::ShopLayer}; }
};

TEST_F(HeartLayersWithShopTest, TooLittleCashOpensTheShop) {
  auto& p = record();
  p.Currency->Cash = 499;
  UIPopupRefillHeartLayer* popup = OpenPopup();
  ASSERT_TRUE(popup);
  // The same 499 Cash that disables the button without a shop leaves it usable here, since the
  // click now has somewhere to lead.
  EXPECT_TRUE(popup->goldButton->interactable());
  Click(popup->goldButton);
  EXPECT_EQ(p.Currency->Cash, 499);
  EXPECT_TRUE(manager->CachedRequest("ShowShopInGameLayer"));
}

TEST_F(HeartLayersTest, WatchingAnAdGivesAHeartOnlyWhenEarned) {
  auto& p = record();
  p.CurrentEnergy = 0;
  UIPopupRefillHeartLayer* popup = OpenPopup();
  ASSERT_TRUE(popup);
  Click(popup->watchAdButton);
  EXPECT_EQ(ads->placements, std::vector<std::string>{"ad_popup_energy"});
  EXPECT_EQ(p.CurrentEnergy, 0);  // not yet earned
  EXPECT_TRUE(Visible(LayerType::PopupRefillHeartLayer));
  // Stands for the end of a watched ad. The heart and the new text are there within the call, so
  // they are read before the step that closes the popup.
  ads->rewarded();
  EXPECT_EQ(p.CurrentEnergy, 1);
  EXPECT_EQ(popup->heartCountText->text(), "1");  // the energy change refreshed it
  Step();
  EXPECT_FALSE(Visible(LayerType::PopupRefillHeartLayer));
}

TEST_F(HeartLayersTest, HeartPulsesWhileItsLayerShows) {
  UIPopupRefillHeartLayer* popup = OpenPopup();
  ASSERT_TRUE(popup);
  auto* pulse = popup->gameObject()->transform()->Find("Window/Heart")->gameObject()->GetComponent<HeartAnimation>();
  ASSERT_TRUE(pulse);
  // Opening has already run some frames, so the icon is caught away from its resting scale.
  EXPECT_NE(pulse->HeartIconTransform->localScale(), pulse->DefaultScale);  // the intro squash runs
  Step(60);  // past the intro: the endless pulse
  EXPECT_TRUE(pulse->IsPulsing());
  manager->CloseLastLayerGroup();
  Step();
  EXPECT_FALSE(pulse->IsPulsing());
  // Stopping must put the exact default scale back. A scale left over from the middle of a pulse
  // would become the starting size of the next showing.
  EXPECT_EQ(pulse->HeartIconTransform->localScale(), pulse->DefaultScale);
}

}  // namespace
