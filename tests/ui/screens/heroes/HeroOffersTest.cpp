// The main-menu roads towards an unowned hero: the unlock-by-ads offer's checks and play, and
// the one-run trial through a campaign run and back to the menu.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>
#include <vector>

#include "HeroesFixture.h"
#include "data/records/TransactionData.h"
#include "engine/core/Clock.h"
#include "framework/shell/GameEventBus.h"
#include "framework/shell/TextUtility.h"
#include "ui/screens/menu/BottomBarTabType.h"
#include "ui/screens/heroes/CheckShowHeroTrialPopup.h"
#include "ui/screens/heroes/HeroShopRules.h"
#include "ui/screens/heroes/HeroTrialManager.h"
#include "ui/screens/heroes/UIPopupHeroTrial.h"
#include "ui/screens/heroes/UIPopupUnlockHeroWithAds.h"

namespace {

using heroes_test::HeroesFixture;

// These tests run the menu's two offers for an unowned hero against a shared player record and
// level state, which they edit directly before asking a check whether its offer is due. The ad
// offer is tested first as a pure yes or no answer, then played through its popup to the hero's
// card on the squad screen. The trial test follows one hero id through the event bus: from the
// check to the popup, to the trial manager, through gameplay state changes, and back to the check.
// Order matters there, because asking the check after a finished trial also opens that hero's
// offer.
class HeroOffersTest : public HeroesFixture {
 protected:
  void SetUp() override {
    HeroesFixture::SetUp();
    for (LayerType t : {LayerType::PopupUnlockHeroWithAds, LayerType::PopupHeroTrial})
      reference->layerReferenceList.push_back({t, AssetAddress{"ui/layers/" + std::string(eng::EnumName(t))}});
  }
  std::int64_t UnixNow() const {
    return std::chrono::duration_cast<std::chrono::seconds>(eng::UtcNow().time_since_epoch()).count();
  }
  // Two things are written because they are read separately: the trial check below turns false
  // when the list is empty, even though the purchase time is still set.
  void AddPurchaseRecord(std::int64_t secondsAgo) {
    record().TransactionDataList->push_back(std::make_shared<TransactionData>());
    record().LastPurchaseUnixTime = UnixNow() - secondsAgo;
  }
};

TEST_F(HeroOffersTest, UnlockWithAdsWaitsForTenLevelsPastTheHerosEraAndADayPastAPurchase) {
  // Hero 2 (timeline 1, era 5, five ads) is the first ad-priced hero of the shop.
  struct Case {
    const char* name;
    std::function<void()> arrange;
    bool due;
  };
  // Every case starts from level 30 with the era reached at level 20, a gap of exactly 10, which
  // is due. Reaching it at 21 leaves 9 and is not. The other two limits are also inclusive: 86,400
  // seconds since a purchase passes and 86,399 does not, and a hero bought at level 20 passes
  // where 21 does not.
  const std::vector<Case> cases = {
      {"ten levels past its era", [] {}, true},
      {"nine levels past its era", [this] { (*level().TimelineEraReachedLevelDisplay)[10005] = 21; }, false},
      {"its era not reached", [this] { (*level().TimelineEraReachedLevelDisplay)[10005] = 0; }, false},
      {"already shown", [] { MarkAdOfferShown(true); }, false},
      {"already owned", [this] { Own(2, 1); }, false},
      {"a purchase 86,399 s ago", [this] { AddPurchaseRecord(86399); }, false},
      {"a purchase 86,400 s ago", [this] { AddPurchaseRecord(86400); }, true},
      {"a hero bought 9 levels ago", [this] { record().LastLevelPurchaseHero = 21; }, false},
      {"a hero bought 10 levels ago", [this] { record().LastLevelPurchaseHero = 20; }, true},
  };
  // The cases change shared state, so each field they touch is put back first; a new case that
  // touches another field needs its reset here too.
  for (const Case& c : cases) {
    record().OwnedHeroList->clear();
    Own(3, 1);
    record().TransactionDataList->clear();
    record().LastPurchaseUnixTime = 0;
    record().LastLevelPurchaseHero = 0;
    record().HeroAdsWatchedCount->clear();
    record().LevelDisplay = 30;
    level().TimelineEraReachedLevelDisplay->clear();
    (*level().TimelineEraReachedLevelDisplay)[10005] = 20;
    // The shown mark lives in PlayerPrefs, outside the player record, so clearing the record's
    // lists would leave it set.
    MarkAdOfferShown(false);
    c.arrange();
    EXPECT_EQ(CheckShowUnlockHeroWithAds::IsDue(), c.due) << c.name;
    // The target reads 2 after every case, due or not, even with hero 2 owned, so a target id
    // alone doesn't mean that the offer is due.
    EXPECT_EQ(CheckShowUnlockHeroWithAds::_targetHeroId, 2) << c.name;
  }
  // Ads watched towards the hero already: the offer counts as shown, and never plays.
  MarkAdOfferShown(false);
  // The last case in the table leaves a state that is due, so the one watched ad is what turns the
  // answer to false. A case that is not due, added at the end of the table, would hide this.
  record().OwnedHeroList->erase(2);
  (*record().HeroAdsWatchedCount)[2] = 1;
  EXPECT_FALSE(CheckShowUnlockHeroWithAds::IsDue());
  EXPECT_TRUE(CheckShowUnlockHeroWithAds::HasShown());
}

TEST_F(HeroOffersTest, PlayingTheAdOfferMarksItShownAndLeadsToTheHerosCard) {
  Own(1, 1);
  OpenMenu();
  auto* event = eng::GameObject::Create("UnlockHeroWithAds")->AddComponent<CheckShowUnlockHeroWithAds>().Get();
  // Play is called without asking IsDue first, so this test covers only the showing and what
  // follows it.
  event->Play();
  Step(3);
  EXPECT_TRUE(CheckShowUnlockHeroWithAds::HasShown());
  auto* popup = LayerAs<UIPopupUnlockHeroWithAds>(LayerType::PopupUnlockHeroWithAds);
  ASSERT_TRUE(popup && popup->IsActive());
  EXPECT_EQ(popup->heroId, 2);
  EXPECT_EQ(popup->heroNameText->text(), TextUtility::GetI2("hero_name_MadScientist"));
  // The raw translation holds a {0} placeholder; finding it here would mean the text was never
  // formatted.
  EXPECT_EQ(popup->watchAdsText->text().find("{0}"), std::string::npos);
  std::vector<std::string> tabs;
  GameEventBus::SetBottomBarTabActive.Add(kUnowned, [&](BottomBarTabType t, bool on) {
    tabs.push_back(std::string(eng::EnumName(t)) + (on ? " on" : " off"));
  });
  popup->OnSquadButtonClicked();
  Step(4);
  EXPECT_EQ(tabs, std::vector<std::string>{"Hero off"});
  EXPECT_FALSE(popup->IsActive());
  ASSERT_TRUE(Display());
  EXPECT_EQ(Display()->GetCurrentHeroId(), 2);
  // The card shows the ad counter now that the offer was seen.
  EXPECT_EQ(SquadText("HeroPanel/Cards/Viewport/Content/Hero2/Price"), "<sprite name=ads> 0/5");
  // The handler captures the local tab list by reference, so it must be gone before the test
  // returns.
  GameEventBus::SetBottomBarTabActive.Set(nullptr);
}

TEST_F(HeroOffersTest, ATrialRidesOneCampaignRunThenItsOfferOpensOnce) {
  ListOfferPopup();
  OpenMenu();
  auto* trials = eng::GameObject::Create("HeroTrial")->AddComponent<HeroTrialManager>().Get();
  auto* event = eng::GameObject::Create("HeroTrialEvent")->AddComponent<CheckShowHeroTrialPopup>().Get();
  level().TimeLineId = 2;
  level().EraId = 1;
  level().EraLevelStage = 3;
  AddPurchaseRecord(100000);
  EXPECT_FALSE(event->IsDue());  // timeline 2 era 1: too early
  level().EraId = 2;
  // Timeline, era and stage would all pass now and the purchase time is still set, so the empty
  // transaction list alone decides.
  record().TransactionDataList->clear();
  EXPECT_FALSE(event->IsDue());  // nobody who never paid
  AddPurchaseRecord(100000);
  // With a purchase on record again, only the stage blocks the trial: stage 2 is refused and stage
  // 3 accepted.
  level().EraLevelStage = 2;
  EXPECT_FALSE(event->IsDue());
  level().EraLevelStage = 3;
  ASSERT_TRUE(event->IsDue());
  EXPECT_EQ(event->TrialHeroId(), 1);  // the first shop hero not owned and reached

  std::vector<std::pair<int, int>> rides;
  GameEventBus::OnHeroTrial.Add(kUnowned, [&](std::int32_t id, std::int32_t lv) { rides.emplace_back(id, lv); });
  event->Play();
  Step(3);
  auto* popup = LayerAs<UIPopupHeroTrial>(LayerType::PopupHeroTrial);
  ASSERT_TRUE(popup && popup->IsActive());
  EXPECT_EQ(popup->heroNameText->text(), TextUtility::GetI2("hero_name_Samurai"));
  popup->OnTryClicked();
  Step(3);
  EXPECT_FALSE(popup->IsActive());
  // Accepting sends one event with the hero id and the trial level from that hero's configuration,
  // not a level the player owns.
  EXPECT_EQ(rides, (std::vector<std::pair<int, int>>{{1, HeroShopRules::Hero(1)->HeroTrialLevel}}));
  EXPECT_EQ(trials->TrialHeroId(), 1);

  // A challenge's end leaves the trial on; the campaign run's end finishes it.
  GameEventBus::OnChangeGameplayState.Invoke(GameplayMode::WaveDefense, false);
  // True marks the start of a run and false its end, so starting the campaign must not use up the
  // trial.
  GameEventBus::OnChangeGameplayState.Invoke(GameplayMode::Main, true);
  EXPECT_EQ(trials->TrialHeroId(), 1);
  // The end of the campaign run moves the id from the current trial to the finished one; -1 stands
  // for none in both.
  GameEventBus::OnChangeGameplayState.Invoke(GameplayMode::Main, false);
  EXPECT_EQ(trials->TrialHeroId(), -1);
  EXPECT_EQ(trials->FinishedTrialHeroId(), 1);

  // Back in the menu: the tried hero's offer opens, no trial is offered in that check.
  EXPECT_FALSE(event->IsDue());
  // The false answer above came from a call that also asked for the offer; the popup needs a few
  // frames before it can be seen.
  Step(3);
  EXPECT_TRUE(OfferShowing());
  // Opening the offer consumes the finished id, which is why the offer comes only once and the
  // next check is free to propose a trial again.
  EXPECT_EQ(trials->FinishedTrialHeroId(), -1);
  manager->CloseLastLayerGroup();
  Step(3);
  // The next check offers a trial again and opens no offer.
  EXPECT_TRUE(event->IsDue());
  // The frames give an unwanted offer time to appear; checking at once could pass too early.
  Step(3);
  EXPECT_FALSE(OfferShowing());
  GameEventBus::OnHeroTrial.Set(nullptr);
}

// No HeroTrialManager is created here, unlike in the test above, so the check's question has no
// one to answer it and ends in an exception rather than a quiet false.
TEST_F(HeroOffersTest, TheTrialCheckFailsWithAnErrorWhenNobodyAnswers) {
  auto* event = eng::GameObject::Create("HeroTrialEvent")->AddComponent<CheckShowHeroTrialPopup>().Get();
  level().TimeLineId = 3;
  EXPECT_THROW(event->IsDue(), std::runtime_error);
}

}  // namespace
