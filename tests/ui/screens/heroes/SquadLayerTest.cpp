// The squad screen from its shipped template: how it opens, the hero cards' list, states and
// pulses, the hero panel's steps with and without the hero-shop tutorial, and the automatic
// hero offer's cooldown.
#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include "HeroesFixture.h"
#include "data/config/ConfigHolder.h"
#include "data/config/LockFunctionConfigSO.h"
#include "framework/shell/GameEventBus.h"
#include "framework/shell/TextUtility.h"
#include "ui/framework/NotifyScaleAnim.h"
#include "ui/framework/ToggleEffector.h"
#include "ui/screens/heroes/HeroShopRules.h"

namespace {

using heroes_test::HeroesFixture;

class SquadLayerTest : public HeroesFixture {};

TEST_F(SquadLayerTest, OpensOnTheHeroPanelWithTheDefaultHeroFirstAndSelected) {
  // Makes hero 5 the second owned hero beside the default hero 3, which gives the 2 in the "2/8"
  // checked at the end. It also shows that owning a hero does not move its card forward.
  Own(5, 2);
  UISquadLayer* squad = OpenSquad();
  ASSERT_TRUE(squad);
  EXPECT_TRUE(squad->heroToggle->isOn());
  EXPECT_FALSE(squad->petToggle->isOn());
  // No hero 0; the default hero 3 (owned, not sold) first; the rest in catalogue order.
  EXPECT_EQ(CardOrder(), (std::vector<std::string>{"Hero3", "Hero1", "Hero2", "Hero4", "Hero5", "Hero6", "ComingSoon"}));
  ASSERT_TRUE(Cards());
  // CardOrder lists seven names, but the ComingSoon entry is not counted as a hero card.
  EXPECT_EQ(Cards()->GetActiveCardCount(), 6);
  EXPECT_TRUE(Cards()->GetCardByHeroId(3)->IsSelected());
  EXPECT_FALSE(Cards()->GetCardByHeroId(1)->IsSelected());
  EXPECT_EQ(Display()->GetCurrentHeroId(), 3);
  EXPECT_EQ(SquadText("HeroPanel/Detail/Header/Name"), TextUtility::GetI2("hero_name_Punch"));
  // Owned heroes over the catalogue plus one.
  EXPECT_EQ(SquadText("HeroPanel/Detail/Header/Count"), "2/8");
}

// While the hero shop is locked the panel tells the era it opens at; a player already in the
// lock's timeline learns nothing from "timeline 1".
TEST_F(SquadLayerTest, TheShopLockNamesTheEraTheShopOpensAt) {
  // Puts the player in the same timeline as the lock but before its era, the case where only the
  // era's name is of any use.
  level().TimeLineId = level().TimeLineIdDisplay = 1;
  level().EraId = 1;
  ASSERT_FALSE(holder().IsHeroShopUnlocked());
  const LockFunctionData* lock = holder().GetLockFunctionData(FunctionLock::HeroShop);
  ASSERT_TRUE(lock);
  ASSERT_EQ(lock->TimeLineUnlock, 1);
  ASSERT_TRUE(OpenSquad());
  EXPECT_TRUE(Squad("HeroPanel/ShopLock")->activeSelf());
  const std::string era = TextUtility::GetI2(holder().GetEraName(lock->TimeLineUnlock, lock->EraUnlock));
  // An empty name would make the last check pass for any text, because searching for an empty
  // string succeeds at position 0.
  ASSERT_FALSE(era.empty());
  EXPECT_EQ(SquadText("HeroPanel/ShopLock/Text"), TextUtility::GetI2Format("ui_hero_unlock_feature", {era}));
  // The comparison above builds its expected text with the same format call, so it would still
  // hold if the translation had no placeholder. This one demands that the era's name really
  // appears.
  EXPECT_NE(SquadText("HeroPanel/ShopLock/Text").find(era), std::string::npos);
}

TEST_F(SquadLayerTest, PanelIndexPicksThePanelAndAnOtherValueHidesBoth) {
  struct Case {
    int panel;
    bool heroOn, petOn, heroShown;
  };
  // 0 is the hero panel, 1 the pet panel, and 7 stands for any index that matches neither: both
  // toggles are off and the hero panel is hidden.
  for (Case c : {Case{0, true, false, true}, Case{1, false, true, false}, Case{7, false, false, false}}) {
    auto data = std::make_shared<ShowSquadLayerData>();
    data->PanelIndex = c.panel;
    // Hero 1 is not the default hero 3, so seeing it on display proves that the requested id was
    // used.
    data->ItemID = 1;
    UISquadLayer* squad = OpenSquad(data);
    ASSERT_TRUE(squad);
    EXPECT_EQ(squad->heroToggle->isOn(), c.heroOn) << c.panel;
    EXPECT_EQ(squad->petToggle->isOn(), c.petOn) << c.panel;
    // Visibility is read from the group's alpha, not from the object's active flag; 0.5 separates
    // shown from hidden without requiring exact end values.
    auto* group = Squad("HeroPanel")->GetComponent<eng::CanvasGroup>();
    EXPECT_EQ(group->alpha() > 0.5f, c.heroShown) << c.panel;
    if (c.heroShown) { EXPECT_EQ(Display()->GetCurrentHeroId(), 1) << c.panel; }
    manager->CloseLastLayerGroup();
    Step(3);
  }
}

// Walks the price label through its sources: owned, ad offer, gem price and era lock. Each case
// opens the screen anew, since the states are arranged before the cards are built.
TEST_F(SquadLayerTest, CardStatesFollowOwnershipEraAndTheAdOffer) {
  struct Case {
    const char* name;
    int hero;
    std::function<void()> arrange;
    std::string price;
    std::string level;
    bool locked;
  };
  // Builds the expected era text by replacing the three characters of "{0}". The translation must
  // contain that placeholder, as std::string::replace throws when find returns npos.
  auto era = [](int t, int e) {
    std::string text = TextUtility::GetI2("pack_unlock_until_era");
    text.replace(text.find("{0}"), 3, TextUtility::GetI2(ConfigHolder::Instance()->GetEraName(t, e)));
    return text;
  };
  // The ad label for hero 2 needs both a shown offer and hero 1 owned. Without either one the card
  // falls back to its 600-gem price. A skip-ads pass changes the icon but not the count, which is
  // 0/5 there because nothing has been watched.
  const std::vector<Case> cases = {
      {"owned", 1, [this] { Own(1, 4); }, Gem("0"), "Lv.4", false},
      {"ad offer shown", 2,
       [this] {
         Own(1, 1);
         MarkAdOfferShown(true);
         (*record().HeroAdsWatchedCount)[2] = 2;
       },
       "<sprite name=ads> 2/5", "Lv.1", true},
      {"ad offer with a skip-ads pass", 2,
       [this] {
         Own(1, 1);
         MarkAdOfferShown(true);
         wallet().SkipAds = 1;
       },
       "<sprite name=skipads> 0/5", "Lv.1", true},
      {"ad offer not shown yet", 2, [this] { Own(1, 1); }, Gem("600"), "Lv.1", true},
      {"required hero missing", 2, [] { MarkAdOfferShown(true); }, Gem("600"), "Lv.1", true},
      {"for sale", 5, [] {}, Gem("1,050"), "Lv.1", true},
      {"before its era", 4, [] {}, era(2, 4), "Lv.1", true},
  };
  for (const Case& c : cases) {
    // Brings every input a case may touch back to one baseline, with only hero 3 owned, before
    // arrange runs. A new case that changes anything else must have it reset here too.
    record().OwnedHeroList->clear();
    Own(3, 1);
    record().HeroAdsWatchedCount->clear();
    wallet().SkipAds = 0;
    MarkAdOfferShown(false);
    c.arrange();
    OpenSquad();
    UIHeroCard* card = Cards() ? Cards()->GetCardByHeroId(c.hero) : nullptr;
    ASSERT_TRUE(card) << c.name;
    const std::string path = "HeroPanel/Cards/Viewport/Content/Hero" + std::to_string(c.hero);
    EXPECT_EQ(SquadText(path + "/Price"), c.price) << c.name;
    EXPECT_EQ(SquadText(path + "/Level/Text"), c.level) << c.name;
    EXPECT_EQ(card->IsLocked(), c.locked) << c.name;
    EXPECT_EQ(Squad(path + "/Lock")->activeSelf(), c.locked) << c.name;
    // The level badge is hidden on a locked card, yet its text was still checked above, which is
    // why locked cases expect "Lv.1".
    EXPECT_EQ(Squad(path + "/Level")->activeSelf(), !c.locked) << c.name;
    EXPECT_EQ(card->heroIcon->material(), c.locked ? card->lockedMaterial : card->unlockedMaterial) << c.name;
    manager->CloseLastLayerGroup();
    Step(3);
  }
}

TEST_F(SquadLayerTest, PulsesRunWhileAnUpgradeOrAnUnlockIsWithinReach) {
  struct Case {
    const char* name;
    int hero;
    std::function<void()> arrange;
    bool upgrade, unlock;
  };
  // Cases come in pairs on either side of a limit: 16 against 15 trophies, 450 against 449 gems, 4
  // against 5 ads watched out of 5. Hero 5 stays still with 5000 gems, well over its price of
  // 1,050, because its required hero is missing.
  const std::vector<Case> cases = {
      // Timeline 2's second level costs 16 trophies.
      {"upgrade affordable", 1, [this] { Own(1, 1), wallet().Trophy = 16; }, true, false},
      {"upgrade short of trophies", 1, [this] { Own(1, 1), wallet().Trophy = 15; }, false, false},
      {"at the last level", 1, [this] { Own(1, 10), wallet().Trophy = 9999; }, false, false},
      {"gems enough", 1, [this] { wallet().Gem = 450; }, false, true},
      {"gems short", 1, [this] { wallet().Gem = 449; }, false, false},
      {"required hero missing", 5, [this] { wallet().Gem = 5000; }, false, false},
      {"ads left to watch", 2,
       [this] {
         // With no gems in the wallet, only the one ad still to watch can start the unlock pulse.
         Own(1, 1), wallet().Gem = 0, MarkAdOfferShown(true);
         (*record().HeroAdsWatchedCount)[2] = 4;
       },
       false, true},
      {"ads all watched", 2,
       [this] {
         Own(1, 1), MarkAdOfferShown(true);
         (*record().HeroAdsWatchedCount)[2] = 5;
       },
       false, false},
  };
  for (const Case& c : cases) {
    record().OwnedHeroList->clear();
    Own(3, 1);
    record().HeroAdsWatchedCount->clear();
    // Both currencies start at zero, so a pulse can come only from what the case itself grants.
    wallet().Gem = 0;
    wallet().Trophy = 0;
    MarkAdOfferShown(false);
    c.arrange();
    OpenSquad();
    UIHeroCard* card = Cards() ? Cards()->GetCardByHeroId(c.hero) : nullptr;
    ASSERT_TRUE(card) << c.name;
    // Both pulses are checked in every case, so one starting in place of the other is caught too.
    EXPECT_EQ(card->upgradeScaleAnim->IsPlaying(), c.upgrade) << c.name;
    EXPECT_EQ(card->unlockScaleAnim->IsPlaying(), c.unlock) << c.name;
    manager->CloseLastLayerGroup();
    Step(3);
  }
  // The ad-offer check makes the counts' table when a record has none.
  record().HeroAdsWatchedCount.reset();
  // Repeats the setup of hero 2's ad cases, so that opening the screen reaches the ad-offer check
  // with no table present.
  Own(1, 1);
  MarkAdOfferShown(true);
  OpenSquad();
  EXPECT_TRUE(record().HeroAdsWatchedCount.has_value());
}

TEST_F(SquadLayerTest, CardsFollowGemsPurchasesAndSelection) {
  wallet().Gem = 0;
  OpenSquad();
  UIHeroCard* samurai = Cards()->GetCardByHeroId(1);
  ASSERT_TRUE(samurai);
  EXPECT_FALSE(samurai->unlockScaleAnim->IsPlaying());
  // The screen stays open from here on: the gem change alone must start the pulse on a card that
  // already exists.
  DataManager::ChangeGem(450, true, false);
  EXPECT_TRUE(samurai->unlockScaleAnim->IsPlaying());
  Own(1, 2);
  // Own only writes the record, so the purchase event is raised by hand before the card's new
  // level is read.
  GameEventBus::OnHeroPurchased.Invoke(1);
  EXPECT_EQ(SquadText("HeroPanel/Cards/Viewport/Content/Hero1/Level/Text"), "Lv.2");
  TapSquad("HeroPanel/Cards/Viewport/Content/Hero1");
  Step(6);  // a tap plays over a few frames
  EXPECT_TRUE(samurai->IsSelected());
  EXPECT_FALSE(Cards()->GetCardByHeroId(3)->IsSelected());
  EXPECT_EQ(Display()->GetCurrentHeroId(), 1);
}

// ---------------------------------------------------------------- tutorial and offer

TEST_F(SquadLayerTest, DuringTheTutorialThePanelAsksForStepThreeAndOffersNothing) {
  // Same setup as in the next test, where the offer does open; its absence here is therefore due
  // to the tutorial.
  ListOfferPopup();
  std::vector<int> steps;
  // The handler holds a reference to the local steps vector, so the event has to be cleared before
  // the test returns.
  GameEventBus::PlayHeroTutorialStep.Add(kUnowned, [&](std::int32_t s) { steps.push_back(s); });
  // Set before the screen opens, because the step request and the choice to hold back the offer
  // are checked right after opening.
  HeroScreenState::Get().IsInTutorial = true;
  OpenSquad();
  EXPECT_EQ(steps, std::vector<int>{3});
  EXPECT_TRUE(DataManager::CheckTutorialCompleteStep(DataManager::ShopHeroTutorialKey, 2));
  EXPECT_FALSE(OfferShowing());
  // An absent or empty time both mean that no offer was recorded, so the tutorial does not use up
  // the cooldown.
  EXPECT_FALSE(record().LastShowOfferHeroTimeString && !record().LastShowOfferHeroTimeString->empty());
  // The first upgrade is free while the tutorial runs.
  EXPECT_EQ(SquadText("HeroPanel/Detail/Actions/Upgrade/Button/Price"), TextUtility::GetI2("free"));
  GameEventBus::PlayHeroTutorialStep.Set(nullptr);
}

TEST_F(SquadLayerTest, TheHeroOfferOpensAtMostOnceInFiveMinutes) {
  ListOfferPopup();
  OpenSquad();
  Step(3);
  EXPECT_TRUE(OfferShowing());
  ASSERT_TRUE(record().LastShowOfferHeroTimeString);
  // Exact equality holds because the test's clock moves only when told to; the three steps before
  // it add no time.
  EXPECT_EQ(*record().LastShowOfferHeroTimeString, std::to_string(HeroShopRules::LocalNowTicks()));
  manager->CloseLastLayerGroup();
  Step(3);
  EXPECT_FALSE(OfferShowing());
  // Four minutes after the recorded offer is still inside the five-minute wait, so reopening shows
  // nothing.
  clock_->Advance(std::chrono::minutes(4));
  OpenSquad();
  Step(3);
  EXPECT_FALSE(OfferShowing());
  // The owned-by-every-hero case: nothing left to offer, however long ago the last offer was.
  for (int id : {1, 2, 5}) Own(id, 1);
  // Now 14 minutes after the first offer. The cooldown is over, and only the lack of a hero to
  // offer can keep the popup away.
  clock_->Advance(std::chrono::minutes(10));
  OpenSquad();
  Step(3);
  EXPECT_FALSE(OfferShowing());
}

TEST_F(SquadLayerTest, OfferCooldownIsReadyWhenEmptyCorruptOrFiveLocalMinutesOld) {
  const std::int64_t now = HeroShopRules::LocalNowTicks();
  // Ticks in one second. The five-minute limit is 300 times this, 3,000,000,000 ticks, which does
  // not fit a signed 32-bit integer.
  constexpr std::int64_t kSecond = 10'000'000;
  struct Case {
    const char* name;
    std::optional<std::string> stored;
    bool ready;
  };
  // Text that cannot be read in full counts as ready, so a damaged record does not block the
  // offer. The "x" case shows that the whole string must parse: its leading digits alone equal the
  // current time and would mean waiting. The limit is inclusive, with 299.9 seconds still waiting
  // and 300 ready.
  const std::vector<Case> cases = {
      {"nothing stored", std::nullopt, true},
      {"empty", std::string(), true},
      {"not a number", std::string("yesterday"), true},
      {"trailing garbage", std::to_string(now) + "x", true},
      {"past 64 bits", std::string("99999999999999999999"), true},
      {"4 min 59 s", std::to_string(now - 299 * kSecond), false},
      {"4 min 59.9 s", std::to_string(now - 2999 * kSecond / 10), false},
      {"5 min", std::to_string(now - 300 * kSecond), true},
      {"just now", std::to_string(now), false},
  };
  // Calls the rule directly on the record without opening a screen, so no popup can overwrite the
  // stored value between cases.
  for (const Case& c : cases) {
    record().LastShowOfferHeroTimeString = c.stored;
    EXPECT_EQ(HeroShopRules::IsOfferHeroCooldownReady(), c.ready) << c.name;
  }
  // The cooldown counts local time: a later local offset makes it ready at once, an earlier
  // one keeps it waiting longer.
  HeroShopRules::MarkOfferHeroShown();
  EXPECT_FALSE(HeroShopRules::IsOfferHeroCooldownReady());
  const auto offset = clock_->LocalOffset();
  // No time passes here; only the local offset grows by five minutes, which puts local time
  // exactly at the limit.
  clock_->SetOffset(offset + std::chrono::minutes(5));
  EXPECT_TRUE(HeroShopRules::IsOfferHeroCooldownReady());
  // The offset drops by 60 minutes and the clock gains 30, so local time is 30 minutes before the
  // stored mark. The offer still waits, although half an hour has really gone by.
  clock_->SetOffset(offset - std::chrono::minutes(60));
  clock_->Advance(std::chrono::minutes(30));
  EXPECT_FALSE(HeroShopRules::IsOfferHeroCooldownReady());
}

}  // namespace
