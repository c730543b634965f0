// The pet shop as shipped: its counters, prices and multiplied amounts, the resets at its
// opening, the free rows answered by the ads, buying a market row by a tap, and the offer
// rows counting the purchases of their own product.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "data/config/ConfigHolder.h"
#include "data/config/IAPProductSO.h"
#include "data/service/DataManager.h"
#include "engine/core/GameObject.h"
#include "engine/ui/widgets/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/shell/GameEventBus.h"
#include "services/ads/AdsManager.h"
#include "services/ads/NoAdManager.h"
#include "support/FreshPlayer.h"
#include "tests/ui/screens/shop/ScriptedAds.h"
#include "ui/framework/LayerFixture.h"
#include "ui/screens/shop/UIPetOfferElement.h"
#include "ui/screens/shop/UIShopPetLayer.h"

namespace {

using PetShopAds = ScriptedAds;

// Path from the layer's root to the object that holds the rows; Row appends a row name to it.
constexpr const char* kRows = "Panel/List/Viewport/Content/";

// Opens the pet shop under a clock the tests set and with scripted ads in place of real ones.
// Tests prepare counts in the player data, open the layer, then read or tap its rows by path, so
// they depend on the object names in the shipped layer.
class PetShopLayerTest : public layer_test::LayerFixture {
 protected:
  void SetUp() override {
    LayerFixture::SetUp();
    reference->layerReferenceList.push_back({LayerType::ShopPetLayer, AssetAddress{"ui/layers/ShopPetLayer"}});
    // The test keeps a share of the object given to AdsManager, so it can read the requested
    // placements and fire the reward callback itself.
    ads = std::make_shared<PetShopAds>();
    AdMod::AdsManager::Hold(ads);
    Start({LayerType::CurrencyLayer});
    SetNow("2026-03-04 10:00:00");
    PlayerData& p = testing_support::InstallFreshPlayer(1, 1, 1);
    // Enough for one DailyFeed20 at 40 gems, but the 60 left can't pay for DailyEgg4 at 120.
    p.Currency->Gem = 100;
    p.PetData = std::make_shared<PetSaveData>();
    // Reset today already, so the counts set by a test stand until it moves the clock.
    p.PetData->LastPetShopDailyReset = p.PetData->LastPetShopWeeklyReset = p.PetData->LastPetShopMonthlyReset =
        std::string("2026-03-04 09:00:00");
  }
  void TearDown() override {
    AdMod::AdsManager::Reset();
    DataManager::Shutdown();
    LayerFixture::TearDown();
  }

  void SetNow(const std::string& text) { clock_->Set(DateTimeHelper::ToDefaultDateTime(text).ToUtcTime()); }
  // Waits for the shown callback instead of a fixed number of frames, and fails if it hasn't come
  // after 20 steps.
  void Open() {
    bool shown = false;
    manager->ShowShopPetLayer([&shown](LayerGroup&) { shown = true; });
    for (int i = 0; i < 20 && !shown; ++i) Step();
    ASSERT_TRUE(shown);
  }
  // Null means that either the layer isn't open or it has no such row; the helpers below handle
  // both.
  eng::Transform* Row(const std::string& name) const {
    eng::Transform* layer = root->transform()->Find("ShopPetLayer(Clone)");
    return layer ? layer->Find(std::string(kRows) + name) : nullptr;
  }
  std::string TextAt(const std::string& row, const std::string& child) {
    eng::Transform* r = Row(row);
    eng::Transform* t = r ? r->Find(child) : nullptr;
    eng::Text* text = t ? t->gameObject()->GetComponent<eng::Text>() : nullptr;
    return text ? text->text() : "<none>";
  }
  // A path that finds nothing also reads as inactive, so a false result alone doesn't prove that
  // the object exists.
  bool Active(const std::string& row, const std::string& child) {
    eng::Transform* r = Row(row);
    eng::Transform* t = r ? r->Find(child) : nullptr;
    return t && t->gameObject()->activeInHierarchy();
  }
  // The click of a row's button, found by its path.
  void Tap(const std::string& row, const std::string& child) {
    eng::Transform* r = Row(row);
    eng::Transform* t = r ? r->Find(child) : nullptr;
    eng::Button* b = t ? t->gameObject()->GetComponent<eng::Button>() : nullptr;
    ASSERT_NE(b, nullptr) << row << "/" << child;
    // Calling onClick directly would skip the interactable check a real tap goes through, so it's
    // made here. A disabled button is silently left alone, while a missing one fails above.
    if (b->interactable()) b->onClick.Invoke();
  }
  static std::int32_t Count(PetShopCategory c) { return DataManager::GetPetShopPurchaseAmount(c); }
  // Writes the saved count without telling the rows. A test that does this with the layer open
  // must raise OnShowLayerAsync before the rows show the new value.
  static void SetCount(PetShopCategory c, std::int32_t n) {
    DataManager::PlayerData->PetData->PetShopPurchaseCount->insert_or_assign(c, n);
  }
  // Fetched through PlayerData on each call, since the tests that repeat SetUp install a new
  // player for each case.
  static Currency& Wallet() { return *DataManager::PlayerData->Currency; }

  std::shared_ptr<PetShopAds> ads;
};

TEST_F(PetShopLayerTest, MarketRowsShowRemainingOfMaxPricesAndTheirAmounts) {
  // Market counters show what is left: 2 of 2 bought gives \"0/2\" and the sold-out mark, whereas
  // the untouched daily row reads \"3/3\".
  SetCount(PetShopCategory::WeeklyFeed150, 2);
  Open();
  EXPECT_EQ(TextAt("DailyFeed20", "Counter"), "3/3");
  EXPECT_EQ(TextAt("DailyFeed20", "Amount"), "20");
  EXPECT_EQ(TextAt("DailyFeed20", "Buy/Price"), "<sprite name=\"gem\"> 40");
  EXPECT_FALSE(Active("DailyFeed20", "SoldOut"));
  EXPECT_EQ(TextAt("WeeklyFeed150", "Counter"), "0/2");
  EXPECT_TRUE(Active("WeeklyFeed150", "SoldOut"));
  EXPECT_EQ(TextAt("MonthlyEgg35", "Buy/Price"), "<sprite name=\"gem\"> 900");
  EXPECT_EQ(TextAt("FreeEgg", "Counter"), "3/3");
  EXPECT_EQ(TextAt("FreeFeed", "Amount"), "10");
}

TEST_F(PetShopLayerTest, WhileTheExtraSlotRunsOnlyDailyRowsAreMultiplied) {
  struct Case {
    const char* name;
    float stored;
    const char* daily;
    const char* freeFeed;
  };
  // With 1.5 stored, the daily row gives 20 x 1.5 = 30 and the free feed 10 x 1.5 = 15, while the
  // weekly row stays at 150 instead of 225.
  const std::vector<Case> cases = {
      {"1.5 x 20", 1.5f, "30", "15"},
      // The offer that grants only the slot leaves 0 stored: the base amount, never 0.
      {"nothing stored", 0.f, "20", "10"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case runs on a fresh player and layer stack. Ending the current set-up before starting
    // another keeps the calls paired with the ones the test framework makes around the test.
    TearDown();
    SetUp();
    // The end lies two days after the fixture's clock, so the slot is still running when the shop
    // opens.
    DataManager::PlayerData->PetData->OfferPetSlotEndTime = std::string("2026-03-06 00:00:00");
    DataManager::PlayerData->PetData->ShopPetRewardMultiplier = c.stored;
    Open();
    EXPECT_EQ(TextAt("DailyFeed20", "Amount"), c.daily);
    EXPECT_EQ(TextAt("WeeklyFeed150", "Amount"), "150");
    EXPECT_EQ(TextAt("FreeFeed", "Amount"), c.freeFeed);
  }
}

TEST_F(PetShopLayerTest, OpeningAfterAPeriodEndedResetsItsCounts) {
  struct Case {
    const char* name;
    const char* now;
    bool daily, weekly, monthly;
  };
  // Periods follow the calendar, not elapsed time since the reset on Wednesday 4 March at 09:00.
  // Just past midnight is only about 15 hours later, Monday 9 March less than five days and 1
  // April less than 28, yet each starts a new day, week or month.
  const std::vector<Case> cases = {
      {"later the same day", "2026-03-04 23:59:59", false, false, false},
      {"across UTC midnight", "2026-03-05 00:00:01", true, false, false},
      {"into the next week", "2026-03-09 08:00:00", true, true, false},
      {"into the next month", "2026-04-01 08:00:00", true, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TearDown();
    SetUp();
    for (auto cat : {PetShopCategory::DailyFeed20, PetShopCategory::FreeDailyEgg, PetShopCategory::WeeklyEgg15,
                     PetShopCategory::MonthlyFeed500})
      SetCount(cat, 1);
    // The clock moves after the counts are saved and before the layer opens, because it's the
    // opening that compares the times and clears the counts.
    SetNow(c.now);
    Open();
    EXPECT_EQ(Count(PetShopCategory::DailyFeed20), c.daily ? 0 : 1);
    EXPECT_EQ(Count(PetShopCategory::FreeDailyEgg), c.daily ? 0 : 1);
    EXPECT_EQ(Count(PetShopCategory::WeeklyEgg15), c.weekly ? 0 : 1);
    EXPECT_EQ(Count(PetShopCategory::MonthlyFeed500), c.monthly ? 0 : 1);
    // The row must show the count after the reset: 3 - 0 left if the day changed, otherwise 3 - 1
    // = 2.
    EXPECT_EQ(TextAt("FreeEgg", "Counter"), c.daily ? "3/3" : "2/3");
  }
}

TEST_F(PetShopLayerTest, TheFreeEggIsGrantedOnlyWhenTheVideoRewards) {
  Open();
  Tap("FreeEgg", "Watch");
  // The tap only requests the video. Egg and count stay at 0 until the reward callback runs.
  ASSERT_EQ(ads->placements, std::vector<std::string>{"ad_shop_pet_egg"});
  EXPECT_EQ(Wallet().PetEgg, 0);
  EXPECT_EQ(Count(PetShopCategory::FreeDailyEgg), 0);

  // Plays the end of a watched video by calling the callback that the tap handed to the ads.
  ads->rewarded();
  Step(2);
  EXPECT_EQ(Wallet().PetEgg, 1);
  EXPECT_EQ(Count(PetShopCategory::FreeDailyEgg), 1);
  EXPECT_EQ(TextAt("FreeEgg", "Counter"), "2/3");

  // No fill: nothing is asked of the player and nothing changes.
  ads->fill = false;
  // Dropping the callback of the first video means that one found after the next tap could only
  // come from that tap.
  ads->rewarded = nullptr;
  Tap("FreeFeed", "Watch");
  // The placement is recorded even with no fill, which shows that the tap did reach the ads before
  // ending without a reward.
  EXPECT_EQ(ads->placements.back(), "ad_shop_pet_feed");
  EXPECT_FALSE(ads->rewarded);
  EXPECT_EQ(Wallet().PetFeed, 0);
  EXPECT_EQ(Count(PetShopCategory::FreeDailyPetFeed), 0);

  // At the limit the button takes no tap.
  SetCount(PetShopCategory::FreeDailyEgg, 3);
  // Raising the show event refreshes the open rows from the saved counts, without closing and
  // reopening the layer.
  UIShopPetLayer::OnShowLayerAsync.Invoke();
  EXPECT_TRUE(Active("FreeEgg", "Dim"));
  EXPECT_EQ(TextAt("FreeEgg", "Counter"), "0/3");
}

TEST_F(PetShopLayerTest, AVideoThatRewardsAfterTheDaysAllowanceRanOutGrantsNothing) {
  Open();
  // Two of three used leaves one, so the button still accepts the tap that starts the video.
  SetCount(PetShopCategory::FreeDailyEgg, 2);
  UIShopPetLayer::OnShowLayerAsync.Invoke();
  Tap("FreeEgg", "Watch");
  ASSERT_TRUE(ads->rewarded);
  // Meanwhile another grant took the last one of the day.
  SetCount(PetShopCategory::FreeDailyEgg, 3);
  // The allowance has to be checked again when the reward arrives, not just at the tap; otherwise
  // the count would reach 4 and an egg would be paid out.
  ads->rewarded();
  Step(2);
  EXPECT_EQ(Wallet().PetEgg, 0);
  EXPECT_EQ(Count(PetShopCategory::FreeDailyEgg), 3);
  EXPECT_TRUE(Active("FreeEgg", "Dim"));
}

TEST_F(PetShopLayerTest, ATapOnAMarketRowBuysItAndEveryRowOfItsCategoryCountsDown) {
  Open();
  Tap("DailyFeed20", "Buy");
  Step(3);  // no game state: no reward popup, the purchase completes at once
  // One purchase takes 100 - 40 = 60 gems, adds 20 feed and lowers the remaining count from 3 to
  // 2.
  EXPECT_EQ(Wallet().Gem, 60);
  EXPECT_EQ(Wallet().PetFeed, 20);
  EXPECT_EQ(TextAt("DailyFeed20", "Counter"), "2/3");
  Tap("DailyEgg4", "Buy");  // 120 gems: too few
  Step(3);
  EXPECT_EQ(Wallet().Gem, 60);
  // The refused purchase takes no gems and asks for the refill popup instead. The test looks for
  // that request by name, not for a visible layer.
  EXPECT_NE(manager->CachedRequest("ShowPopupRefillGemLayer"), nullptr);
}

// Builds a single offer row by hand, without opening the shop, and feeds it purchase events
// straight from the bus.
TEST_F(PetShopLayerTest, AnOfferRowCountsOnlyItsOwnProductAndShowsBoughtOfMax) {
  IAPProduct own;
  own.ProductID = "com.dovaleth.test.petoffer";
  IAPProduct other;
  other.ProductID = "com.dovaleth.test.other";
  eng::GameObject* go = eng::GameObject::CreateWith<eng::RectTransform>("Offer", root->transform());
  // The row is inactive until its category and count text are assigned, so it isn't activated half
  // set up.
  go->SetActive(false);
  auto* count = eng::GameObject::CreateWith<eng::RectTransform>("Count", go->transform())->AddComponent<eng::Text>().Get();
  auto* offer = go->AddComponent<UIPetOfferElement>().Get();
  offer->petCategory = PetShopCategory::WeeklyEgg15;
  offer->txtPurchaseCount = count;
  go->SetActive(true);
  offer->ProductInfo = &own;
  offer->Refresh();
  // Offers count upwards, bought of maximum, unlike the market rows: nothing bought reads \"0/1\"
  // here, not \"1/1\".
  EXPECT_EQ(count->text(), "0/1");
  std::vector<PetShopCategory> raised;
  auto h = GameEventBus::OnPetShopPurchaseSuccess.Add(kUnowned, [&](PetShopCategory c) { raised.push_back(c); });
  // The event reaches the row for any product, so the row has to compare it with its own
  // ProductInfo; a different product must leave the count at 0.
  GameEventBus::OnPurchaseSuccess.Invoke(&other);
  EXPECT_EQ(Count(PetShopCategory::WeeklyEgg15), 0);
  // Its own product does three things: the saved count goes to 1, the text is refreshed, and the
  // category is announced exactly once on OnPetShopPurchaseSuccess.
  GameEventBus::OnPurchaseSuccess.Invoke(&own);
  EXPECT_EQ(Count(PetShopCategory::WeeklyEgg15), 1);
  EXPECT_EQ(count->text(), "1/1");
  EXPECT_EQ(raised, std::vector<PetShopCategory>{PetShopCategory::WeeklyEgg15});
  GameEventBus::OnPetShopPurchaseSuccess.Remove(h);
}

}  // namespace
