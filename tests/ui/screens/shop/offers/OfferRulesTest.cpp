// The special offer's and the 1+1 offer's rules on the player's record, their automatic
// events, the offer-chain event's rhythm, and the shipped special-offer steps against the
// store catalogue.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>

#include "data/config/ConfigHolder.h"
#include "data/config/IAPProductSO.h"
#include "data/config/Offer1P1ConfigSO.h"
#include "data/config/OfferPackSO.h"
#include "data/config/OfferChainPackConfigSO.h"
#include "data/records/PlayerData.h"
#include "data/service/DataManager.h"
#include "engine/async/Task.h"
#include "engine/core/GameObject.h"
#include "engine/storage/PlayerPrefs.h"
#include "framework/services/DateTimeHelper.h"
#include "framework/shell/GameEventBus.h"
#include "framework/shell/GameStateManager.h"
#include "support/HeadlessWorld.h"
#include "ui/screens/shop/offers/CheckShow1P1OfferPack.h"
#include "ui/screens/shop/offers/CheckShowOfferLayer.h"
#include "ui/screens/shop/offers/CheckShowOfferChainPack.h"
#include "ui/screens/shop/offers/Offer1P1PackWeekendSaleHelper.h"
#include "ui/screens/shop/offers/OfferPackManager.h"
#include "ui/screens/shop/offers/OfferChainPackHelper.h"

namespace {

using namespace std::chrono;
using namespace std::chrono_literals;

// Tests the rules without any layers: each test edits the player's record, moves the clock and
// asks the helpers or an event's CheckRequire. The player stands at level 10, timeline 1, era 3,
// which is exactly where the events' configs below unlock.
class OfferRulesTest : public testing_support::HeadlessWorld {
 public:
  void SetUp() override {
    HeadlessWorld::SetUp();
    auto player = std::make_shared<PlayerData>();
    player->LevelDisplay = 10;
    player->LevelSaveData->TimeLineId = player->LevelSaveData->TimeLineIdDisplay = 1;
    player->LevelSaveData->EraId = 3;
    DataManager::PlayerData = player;
    // Wednesday 2026-01-07, noon UTC, no local offset.
    clock_->Set(eng::UtcTime(sys_days{2026y / January / 7} + 12h));
  }
  void TearDown() override {
    DataManager::PlayerData.reset();
    HeadlessWorld::TearDown();
  }
  // Gives a reference into the shared record, so what a test writes is what the rules read next.
  PlayerData& Player() { return *DataManager::PlayerData; }
  // The result of an event's check, which completes at once.
  bool Check(UIEventBase& e) {
    eng::Task<bool> t = e.CheckRequire();
    // A check that is not finished gets one step. The result is read only after success, so a
    // failed task is reported and counts as false instead of being asked for a value it does not
    // have.
    if (!t.IsCompleted()) Step();
    EXPECT_TRUE(t.IsSucceeded());
    return t.IsSucceeded() && t.GetResult();
  }
  // One entry per flag, in order: {false, true} makes a free step followed by a paid one. The
  // rewards are all alike because the rules tested with these steps depend on IsPaid and the
  // number of steps.
  static std::vector<SpecialOfferPackConfigData> Steps(std::vector<bool> paid) {
    std::vector<SpecialOfferPackConfigData> steps;
    for (bool p : paid) {
      SpecialOfferPackConfigData s;
      s.IsPaid = p;
      s.RewardItems = {{RewardType::Gem, 0, 10}};
      steps.push_back(s);
    }
    return steps;
  }
  template <typename T>
  T* Event() {
    auto go = eng::GameObject::Create("Event");
    return go->AddComponent<T>().Get();
  }
};

// The record holds the zero-based index of the last claimed step, with -1 for none, while the
// functions count from 1. Index 0 thus means step 1 is claimed and step 2 is next. A missing
// record has to read like a fresh one.
TEST_F(OfferRulesTest, SpecialOfferStepsCountFromOneOverTheZeroBasedRecord) {
  Player().SpecialOfferPackData.reset();
  EXPECT_EQ(DataManager::GetNextUnlockSpecialOfferItemIndex(), 1) << "no record";
  EXPECT_EQ(DataManager::GetCurrentClaimedSpecialOfferItemIndex(), 0);
  EXPECT_FALSE(DataManager::IsSpecialOfferItemClaimed(1));

  Player().SpecialOfferPackData = std::make_shared<SpecialOfferPackSaveData>();
  EXPECT_EQ(DataManager::GetNextUnlockSpecialOfferItemIndex(), 1) << "a fresh record";
  DataManager::ClaimSpecialOfferItem(1, false);
  EXPECT_EQ(Player().SpecialOfferPackData->CurrentClaimedIndex, 0);
  EXPECT_EQ(DataManager::GetNextUnlockSpecialOfferItemIndex(), 2);
  EXPECT_EQ(DataManager::GetCurrentClaimedSpecialOfferItemIndex(), 1);
  EXPECT_TRUE(DataManager::IsSpecialOfferItemClaimed(1));
  EXPECT_FALSE(DataManager::IsSpecialOfferItemClaimed(2));
  DataManager::ClaimSpecialOfferItem(1, false);
  EXPECT_EQ(Player().SpecialOfferPackData->CurrentClaimedIndex, 0) << "claiming again never goes back";

  DataManager::SetSeenOfferAfterExpired(false);
  // A window is written first, so that the reset has times to empty.
  DataManager::SetSpecialOfferTime(UtcDateTime(clock_->UtcNow()), UtcDateTime(clock_->UtcNow() + 1h), false);
  DataManager::ResetSpecialOfferPackData(false);
  const auto& r = *Player().SpecialOfferPackData;
  EXPECT_EQ(r.CurrentClaimedIndex, -1);
  EXPECT_EQ(r.OfferStartTimeString.value_or(""), "");
  EXPECT_EQ(r.OfferEndTimeString.value_or(""), "");
  EXPECT_FALSE(r.HasSeenOfferAfterExpired);
}

TEST_F(OfferRulesTest, SpecialOfferWindowIsFixedOnceAndEndsOnTime) {
  namespace S = SpecialOfferPackHelper;
  // With no window the remaining time is 0 although the offer is not expired, so zero seconds
  // alone must not be read as the end.
  EXPECT_FALSE(S::IsOfferExpired()) << "no window yet";
  EXPECT_TRUE(S::HasOfferStarted());
  EXPECT_EQ(S::GetRemainingTimeSeconds(), 0.0);
  // The clock stands at noon on 7 January, so 24 hours end at noon on the 8th, or 86400 seconds
  // away.
  S::InitializeOfferTime(24);
  const std::string end = Player().SpecialOfferPackData->OfferEndTimeString.value_or("");
  EXPECT_EQ(end, "2026-01-08 12:00:00");
  EXPECT_DOUBLE_EQ(S::GetRemainingTimeSeconds(), 86400.0);

  clock_->Advance(24h);
  // If a later call set the window again, the offer would never run out, because its end would
  // move forward at every check.
  S::InitializeOfferTime(24);
  EXPECT_EQ(Player().SpecialOfferPackData->OfferEndTimeString.value_or(""), end) << "a later call moves nothing";
  EXPECT_TRUE(S::IsOfferExpired()) << "the end itself is past";
  EXPECT_FALSE(S::CanShowSpecialOfferPack());
  EXPECT_EQ(S::GetRemainingTimeSeconds(), 0.0);

  // The close warning's question: is the next step free?
  const auto steps = Steps({false, true, false});
  struct Case { int claimedIndex; bool free; };
  // The next step sits at the claimed index plus one: -1 looks at step 0, free; 0 at step 1, paid;
  // 1 at step 2, free. Index 2 points past the end and counts as not free, as does a null list.
  for (Case c : {Case{-1, true}, Case{0, false}, Case{1, true}, Case{2, false}}) {
    Player().SpecialOfferPackData->CurrentClaimedIndex = c.claimedIndex;
    EXPECT_EQ(S::IsCurrentItemFree(&steps), c.free) << "claimed index " << c.claimedIndex;
  }
  EXPECT_FALSE(S::IsCurrentItemFree(nullptr));
  // Uses the index 2 left by the loop above, which means three of three steps are claimed.
  EXPECT_TRUE(S::HasClaimedAllItems(3));
}

TEST_F(OfferRulesTest, AnyOfTheFiveOfferProductsAdvancesTheChainByExactlyOneStep) {
  // Products 3, 1 and 5 take the index from -1 to 0, 1 and 2. The number in the product's name
  // plays no part; if it did, pack 5 would jump ahead and pack 1 would change nothing.
  for (IAPCategory c : {IAPCategory::SpecialOfferPack3, IAPCategory::SpecialOfferPack1, IAPCategory::SpecialOfferPack5})
    DataManager::OnClaimSpecialReward(c);
  EXPECT_EQ(Player().SpecialOfferPackData->CurrentClaimedIndex, 2);
  DataManager::OnClaimSpecialReward(IAPCategory::Offer1P1Pack);
  EXPECT_EQ(Player().SpecialOfferPackData->CurrentClaimedIndex, 2);
}

TEST_F(OfferRulesTest, ShippedSpecialOfferPaidStepsGrantWhatTheirProductsGrant) {
  // Reads the real config folder instead of hand-made rows, so a change to the shipped rewards on
  // one side only makes this test fail.
  ConfigLoader loader(ConfigService::DefaultFolder(), ConfigService::DefaultOptions());
  loader.LoadAll();
  auto chain = loader.AllOf<SpecialOfferPackConfigSO>();
  auto catalogue = loader.AllOf<IAPProductSO>();
  ASSERT_EQ(chain.size(), 1u);
  ASSERT_FALSE(catalogue.empty());
  std::vector<IAPCategory> sold;
  for (const auto& step : chain[0]->specialOfferPackConfigData) {
    // Free steps have no product to compare with. Paid ones are collected in table order, which is
    // what the final comparison checks.
    if (!step.IsPaid) continue;
    const IAPProduct* product = catalogue[0]->GetIAPProductByCategory(step.IAPCategory);
    // Has to stop the test, since the next check dereferences the product.
    ASSERT_NE(product, nullptr) << eng::EnumToString(step.IAPCategory);
    EXPECT_EQ(product->Rewards, step.RewardItems) << eng::EnumToString(step.IAPCategory)
                                                  << ": a purchase delivered before the popup opens grants the catalogue's rewards";
    sold.push_back(step.IAPCategory);
  }
  EXPECT_EQ(sold, (std::vector<IAPCategory>{IAPCategory::SpecialOfferPack1, IAPCategory::SpecialOfferPack2,
                                            IAPCategory::SpecialOfferPack3, IAPCategory::SpecialOfferPack4,
                                            IAPCategory::SpecialOfferPack5}))
      << "the steps are bought in the order of their products";
}

TEST(Offer1P1Week, IdentifierUsesTheDatesOwnYear) {
  struct Case { year_month_day date; const char* id; };
  // These differ from ISO week ids, which would place 31 December 2025 in week 1 of 2026. Here the
  // year is the date's own, so Wednesday 31 December and Thursday 1 January get different ids
  // within one week. 5 January 2026, a Monday, begins W02.
  for (Case c : {Case{2025y / December / 31, "2025-W53"}, Case{2026y / January / 1, "2026-W01"},
                 Case{2027y / January / 1, "2027-W53"}, Case{2026y / January / 5, "2026-W02"},
                 Case{2024y / December / 30, "2024-W53"}}) {
    EXPECT_EQ(Offer1P1PackWeekendSaleHelper::WeekIdentifier(c.date), c.id);
  }
}

TEST_F(OfferRulesTest, Offer1P1FollowsTheWeekendSaleAndResetsOnlyAClaimedOffer) {
  namespace H = Offer1P1PackWeekendSaleHelper;
  struct Case {
    const char* name;
    int follow;            // the remote switch
    sys_days day;          // local day (no offset)
    int stateBefore;
    const char* lastReset;
    bool canShow;
    int stateAfter;
  };
  // Both days fall in week 2026-W02. A last reset of "2026-W01" therefore means a new week, and
  // "2026-W02" the week already handled.
  const sys_days wednesday = sys_days{2026y / January / 7}, friday = sys_days{2026y / January / 9};
  const std::vector<Case> cases = {
      {"switch off: every day, no reset", 0, wednesday, 2, "", true, 2},
      {"switch on, a Wednesday: hidden, no reset", 1, wednesday, 2, "", false, 2},
      {"a sale day of a new week: claimed offer back on sale", 1, friday, 2, "2026-W01", true, 0},
      {"a sale day of the same week: kept", 1, friday, 2, "2026-W02", true, 2},
      {"bought, free half unclaimed: kept over the new week", 1, friday, 1, "2026-W01", true, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    eng::PlayerPrefs::SetInt("offer_1p1_follow_weekend_sale", c.follow);
    clock_->Set(eng::UtcTime(c.day + 12h));
    Player().HadPurchase1P1Pack = c.stateBefore;
    Player().LastWeekendSaleReset1P1Pack = std::string(c.lastReset);
    // Asked before the reset, so the answer rests on the switch and the day with the purchase
    // state still as the row gives it.
    EXPECT_EQ(H::CanShow1P1OfferPack(), c.canShow);
    H::CheckAndResetPurchaseState();
    EXPECT_EQ(Player().HadPurchase1P1Pack, c.stateAfter);
    // The week is recorded on a sale day even when the state is kept, as with the bought offer
    // whose free half is waiting. If that half is claimed later in the same week, the offer then
    // stays claimed until the next one.
    if (c.follow == 1 && c.day == friday) {
      EXPECT_EQ(Player().LastWeekendSaleReset1P1Pack.value_or(""), "2026-W02");
    }
  }
}

TEST_F(OfferRulesTest, The1P1GrantMarksTheFreeHalfInTheTransactionsOwnRecord) {
  struct Case { IAPCategory category; int before; int after; };
  // Both 1+1 products open the free half, taking 0 to 1. A record at 2 stays there, so a further
  // grant does not reopen a claimed half, and an unrelated product leaves the state alone.
  for (Case c : {Case{IAPCategory::Offer1P1Pack, 0, 1}, Case{IAPCategory::Offer1P1PackSale, 0, 1},
                 Case{IAPCategory::Offer1P1Pack, 2, 2}, Case{IAPCategory::Gem1000, 0, 0}}) {
    Player().HadPurchase1P1Pack = c.before;
    DataManager::OnClaimSpecialReward(c.category);
    EXPECT_EQ(Player().HadPurchase1P1Pack, c.after) << eng::EnumToString(c.category) << " from " << c.before;
  }
}

TEST_F(OfferRulesTest, The1P1EventNeedsNoEnergyAndNeverPassesItsFirstCheck) {
  // The clock is on a Wednesday, when following the weekend sale would hide the offer and make
  // every check false.
  eng::PlayerPrefs::SetInt("offer_1p1_follow_weekend_sale", 0);
  auto* e = Event<CheckShow1P1OfferPack>();
  e->offer1P1ConfigSO = std::make_shared<Offer1P1ConfigSO>();
  e->offer1P1ConfigSO->unlockTimeLine = 1;
  e->offer1P1ConfigSO->unlockEra = 3;
  Player().CurrentEnergy = 0;
  // The next line repeats the check with nothing changed and expects true, so the first refusal
  // comes from the event's own memory and not from the player.
  EXPECT_FALSE(Check(*e)) << "the first check";
  EXPECT_TRUE(Check(*e));
  Player().CurrentEnergy = 1;
  EXPECT_FALSE(Check(*e)) << "energy left";
  // Energy goes back to 0 so that the claimed state is the one thing left to refuse the offer.
  Player().CurrentEnergy = 0;
  Player().HadPurchase1P1Pack = 2;
  EXPECT_FALSE(Check(*e)) << "free half claimed";
  Player().HadPurchase1P1Pack = 1;
  Player().LevelSaveData->EraId = 2;
  EXPECT_FALSE(Check(*e)) << "before its era";
}

TEST_F(OfferRulesTest, SpecialOfferEventWaitsFiveLevelsBetweenShowings) {
  auto* e = Event<CheckShowSpecialOfferPack>();
  e->specialOfferPackConfigSO = std::make_shared<SpecialOfferPackConfigSO>();
  e->specialOfferPackConfigSO->unlockTimeLine = 1;
  e->specialOfferPackConfigSO->unlockEra = 3;
  e->specialOfferPackConfigSO->specialOfferPackConfigData = Steps({false, true});
  EXPECT_TRUE(Check(*e));
  EXPECT_FALSE(Player().SpecialOfferPackData->OfferStartTimeString.value_or("").empty()) << "the check starts the window";
  // The distance is counted from the level of the last showing: 14 - 10 is 4 and too soon, 15 - 10
  // is 5 and enough.
  e->lastShownLevel = 10;
  Player().LevelDisplay = 14;
  EXPECT_FALSE(Check(*e)) << "four levels later";
  Player().LevelDisplay = 15;
  EXPECT_TRUE(Check(*e));
  // With two steps, index 1 is the last. It is set back to 0 afterwards, so the final refusal can
  // come only from the window having run out.
  Player().SpecialOfferPackData->CurrentClaimedIndex = 1;
  EXPECT_FALSE(Check(*e)) << "every step claimed";
  Player().SpecialOfferPackData->CurrentClaimedIndex = 0;
  clock_->Advance(25h);
  EXPECT_FALSE(Check(*e)) << "the window is over";
}

TEST_F(OfferRulesTest, OfferChainEventChecksEveryFifthRunFromTheFirstAndAgainAfterANewEra) {
  // The row below appears in the main menu, so the game state must say so before its condition can
  // hold.
  GameStateManager::Instance()->SetGameState(GameState::MainMenu);
  auto offers = eng::GameObject::Create("Offers")->AddComponent<OfferPackManager>().Get();
  offers->offerPackSO = std::make_shared<OfferPackSO>();
  OfferPackData row;
  row.iapCategory = IAPCategory::TimeLine1_Era3;
  row.condition.appearType = AppearPlaceType::MainMenu;
  row.condition.timelineAppear = 1;
  row.condition.eraAppear = 3;
  offers->offerPackSO->offerPacks.push_back(row);
  auto* e = Event<CheckShowOfferLayer>();
  std::vector<bool> runs;
  for (int i = 0; i < 7; ++i) runs.push_back(Check(*e));
  // Runs 1 and 6 do the check; the others answer false even though the pack is valid throughout.
  EXPECT_EQ(runs, (std::vector<bool>{true, false, false, false, false, true, false}));
  // After seven runs the next check would be due at run 11, so a true answer on the eighth shows
  // that the event restarted the count.
  GameEventBus::OnNewEraTriggered.Invoke();
  EXPECT_TRUE(Check(*e)) << "a new era starts the count again";
  Player().LevelSaveData->EraId = 4;
  // The count is restarted before this check as well, so the false result comes from era 4 not
  // matching the row's era 3 and not from a skipped run.
  GameEventBus::OnNewEraTriggered.Invoke();
  EXPECT_FALSE(Check(*e)) << "nothing valid";
}

}  // namespace
