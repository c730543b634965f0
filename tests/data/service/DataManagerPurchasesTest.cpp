/*
 * Tests what a purchase leaves behind in DataManager: the answers drawn from the transaction
 * history, and the effects of OnBuyPurchaseSuccess. A test first puts a record in place with
 * FreshRecord, shapes it through the shared DataManager::PlayerData, then reads the outcome from
 * that same static state. History queries are fed by Bought, which writes the list directly, while
 * grants take a product built by Paid through the real purchase path. As the state is static, the
 * grant table shuts DataManager down before each row.
 */
#include <gtest/gtest.h>

#include "data/config/IAPProductSO.h"
#include "framework/shell/GameEventBus.h"
#include "tests/data/service/DataManagerTestSupport.h"
#include "ui/screens/heroes/CheckShowUnlockHeroWithAds.h"
#include "ui/screens/passes/GrowthFundManager.h"

namespace {

class DataManagerPurchasesTest : public DataManagerTest {
 protected:
  // Appends straight to the history, so no grant rule runs. A record with a history list must
  // already be in place, hence FreshRecord comes first in the callers. The transaction id is built
  // from the product id, so buying gem_small twice leaves two entries that both carry
  // "t-gem_small".
  void Bought(const std::string& id) {
    auto t = std::make_shared<TransactionData>();
    t->ProductId = id;
    t->TransactionId = "t-" + id;
    DataManager::PlayerData->TransactionDataList->push_back(t);
  }
};

TEST_F(DataManagerPurchasesTest, HistoryQueriesOverSetsOfIds) {
  FreshRecord();
  Bought("gem_small");
  Bought("starter");
  Bought("gem_small");  // a consumable bought twice

  // The empty set is the edge case: no id in it was bought, so "any" is false, yet no id is
  // lacking either, so "all" is true.
  struct Case {
    std::unordered_set<std::string> ids;
    bool any, all;
  } cases[] = {
      {{}, false, true},
      {{"starter"}, true, true},
      {{"starter", "gem_small"}, true, true},
      {{"starter", "vip"}, true, false},
      {{"vip"}, false, false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(DataManager::HasPurchaseAny(c.ids), c.any) << c.ids.size();
    EXPECT_EQ(DataManager::HasPurchaseAll(c.ids), c.all) << c.ids.size();
  }
  // The result keeps the order of the ids passed in and only drops the owned ones: starter goes,
  // vip still precedes era_1.
  EXPECT_EQ(DataManager::PackNotPurchased({"vip", "starter", "era_1"}),
            (std::vector<std::string>{"vip", "era_1"}));
}

TEST_F(DataManagerPurchasesTest, TheCachedSetFollowsNewPurchasesAndAReplacedRecord) {
  FreshRecord();
  // Asking before the purchase matters: a set cached from the empty history would make the next
  // query fail unless the new entry is noticed.
  EXPECT_FALSE(DataManager::HasPurchaseAny({"starter"}));
  Bought("starter");
  EXPECT_TRUE(DataManager::HasPurchaseAny({"starter"}));

  // A record from elsewhere with a history of the same length but other ids.
  auto other = std::make_shared<PlayerData>(*DataManager::PlayerData);
  auto vip = std::make_shared<TransactionData>();
  vip->ProductId = "vip";
  other->TransactionDataList = std::vector<RecordRef<const TransactionData>>{vip};
  // Both histories hold one entry, so a cache that compared lengths alone would go on answering
  // for starter after this swap.
  DataManager::PlayerData = other;
  EXPECT_FALSE(DataManager::HasPurchaseAny({"starter"}));
  EXPECT_TRUE(DataManager::HasPurchaseAny({"vip"}));
}

TEST_F(DataManagerPurchasesTest, NoHistoryMeansNothingBought) {
  FreshRecord();
  DataManager::PlayerData->TransactionDataList.reset();
  EXPECT_FALSE(DataManager::HasPurchaseAny({"starter"}));
  EXPECT_EQ(DataManager::PackNotPurchased({"starter"}), (std::vector<std::string>{"starter"}));
  // A missing record is a step beyond a missing list. The queries must still answer, and the empty
  // set still counts as fully bought.
  DataManager::PlayerData.reset();
  EXPECT_FALSE(DataManager::HasPurchaseAny({"starter"}));
  EXPECT_TRUE(DataManager::HasPurchaseAll({}));
}

TEST_F(DataManagerPurchasesTest, RemovedAdsComeFromTheSettingOrTheRecord) {
  FreshRecord();
  EXPECT_FALSE(DataManager::HadRemoveImperativeAds());
  DataManager::PlayerData->RemoveImperativeAds = true;
  EXPECT_TRUE(DataManager::HadRemoveImperativeAds());
  // The flag is switched off again before the setting is written, so the last expectation can only
  // be met by the setting.
  DataManager::PlayerData->RemoveImperativeAds = false;
  eng::PlayerPrefs::SetInt(DataManager::RemoveAdsKey, 1);
  EXPECT_TRUE(DataManager::HadRemoveImperativeAds());
}

TEST_F(DataManagerPurchasesTest, LastOfferPurchasedRecordsTheDisplayedPosition) {
  FreshRecord();
  auto& level = *DataManager::PlayerData->LevelSaveData;
  level.TimeLineIdDisplay = 7;
  level.EraId = 3;
  DataManager::SaveLastOfferPurchased();
  // The position is packed as timeline * 100 + era: 7 * 100 + 3 = 703.
  EXPECT_EQ(level.LastOfferPurchased, 703);
  DrainSaves();
}

// ---------------------------------------------------------------- purchase grants

IAPProduct Paid(IAPCategory category, std::vector<RewardItem> rewards = {}, bool hidePopup = false) {
  // The product id comes from the category number, so category 705 gives "p705". With the default
  // empty rewards a grant has nothing to claim and completes at once.
  IAPProduct p;
  p.Category = category;
  p.ProductID = "p" + std::to_string(static_cast<int>(category));
  p.Rewards = std::move(rewards);
  p.HidePopupReward = hidePopup;
  return p;
}

TEST_F(DataManagerPurchasesTest, EachGrantRecordsTheTransactionAndAppliesItsCategorysRule) {
  // The categories in bought are granted in order on one record, and check runs after the last of
  // them. That is how the special offer row gets from index -1 to 1 in two steps. A null before
  // leaves the fresh record as it is.
  struct Case {
    const char* name;
    std::vector<IAPCategory> bought;
    std::function<void(::PlayerData&)> before;
    std::function<void(const ::PlayerData&)> check;
  } cases[] = {
      {"era offer 401", {IAPCategory::TimeLine1_Era2},
       [](auto& p) {
         // The expected 203 comes from the displayed position, 2 * 100 + 3, and not from the
         // timeline and era in the name of the category bought.
         p.LevelSaveData->TimeLineIdDisplay = 2;
         p.LevelSaveData->EraId = 3;
       },
       [](auto& p) { EXPECT_EQ(p.LevelSaveData->LastOfferPurchased, 203); }},
      {"battle pass 801", {IAPCategory::BattlePassPremium}, nullptr,
       [](auto& p) { EXPECT_TRUE(p.BattlePassData->IsPremium); }},
      {"special offers 551 then 552", {IAPCategory::SpecialOfferPack1, IAPCategory::SpecialOfferPack2},
       [](auto& p) { p.SpecialOfferPackData->CurrentClaimedIndex = -1; },
       [](auto& p) { EXPECT_EQ(p.SpecialOfferPackData->CurrentClaimedIndex, 1); }},
      {"extra pet slot 1001", {IAPCategory::ExtraSlotPack}, nullptr,
       [](auto& p) { EXPECT_EQ(p.PetData->OfferPetSlotEndTime.value_or(""), "2027-07-01 10:00:00"); }},
      {"extra pet slot on a record without its pet part", {IAPCategory::ExtraSlotPack},
       [](auto& p) { p.PetData = nullptr; },
       [](auto& p) {
         // An ASSERT inside a lambda leaves only that lambda, so the following rows still run. It
         // guards the dereference below, since this row starts with PetData null.
         ASSERT_TRUE(p.PetData) << "the paid slot needs its record";
         EXPECT_EQ(p.PetData->OfferPetSlotEndTime.value_or(""), "2027-07-01 10:00:00");
       }},
      {"energy jar 601", {IAPCategory::EnergyJarPack}, [](auto& p) { p.EnergyJarCount = 7; },
       [](auto& p) { EXPECT_EQ(p.EnergyJarCount, 0); }},
      {"hero 705 not owned", {static_cast<IAPCategory>(705)},
       [](auto& p) {
         p.LevelDisplay = 12;
         // Marked as shown beforehand, so the HasShown check below passes only if the grant
         // cleared the mark.
         eng::PlayerPrefs::SetInt(CheckShowUnlockHeroWithAds::ShownKey(), 1);
       },
       [](auto& p) {
         // Category 705 grants hero 5 at level 1. The level 12 set above must turn up as the level
         // of the last hero purchase.
         ASSERT_TRUE(p.OwnedHeroList->count(5));
         EXPECT_EQ(p.OwnedHeroList->at(5)->Level, 1);
         EXPECT_EQ(p.NewHeroBoostId, 5);
         EXPECT_GT(p.NewHeroBoostRemainingGames, 0);
         EXPECT_EQ(p.LastLevelPurchaseHero, 12);
         EXPECT_FALSE(CheckShowUnlockHeroWithAds::HasShown());
       }},
      {"hero 705 owned", {static_cast<IAPCategory>(705)},
       [](auto& p) {
         // Buying an owned hero must not overwrite its progress: level 4 stays, and no new hero
         // boost starts.
         auto h = std::make_shared<HeroSaveData>();
         h->HeroId = 5;
         h->Level = 4;
         p.OwnedHeroList->insert_or_assign(5, h);
       },
       [](auto& p) {
         EXPECT_EQ(p.OwnedHeroList->at(5)->Level, 4);
         EXPECT_EQ(p.NewHeroBoostId, -1);
       }},
      {"premium energy 310 while active", {IAPCategory::EnergyPremiumSub},
       [](auto& p) {
         // A running subscription is extended from its own end, 2027-06-10 to 2027-07-10. The row
         // after it has none running, so it counts from the clock, 2027-06-01 to 2027-07-01.
         p.PremiumEnergyActiveData->IsActive = true;
         p.PremiumEnergyActiveData->EndTimeString = "2027-06-10";
       },
       [](auto& p) { EXPECT_EQ(p.PremiumEnergyActiveData->EndTimeString.value_or(""), "2027-07-10"); }},
      {"premium energy 320 while not active", {IAPCategory::EnergyPremiumSubSale}, nullptr,
       [](auto& p) {
         EXPECT_TRUE(p.PremiumEnergyActiveData->IsActive);
         EXPECT_EQ(p.PremiumEnergyActiveData->EndTimeString.value_or(""), "2027-07-01");
       }},
      {"a category with no rule", {IAPCategory::Gem3300}, nullptr,
       [](auto& p) { EXPECT_EQ(p.EnergyJarCount, 3); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Drops the state of the previous row. The clock is set before any grant because end dates and
    // the purchase time are derived from it.
    DataManager::Shutdown();
    SetNow("2027-06-01 10:00:00");
    ::PlayerData& p = FreshRecord();
    // A baseline other than 0, so the row without a rule can show that the jar was left alone. It
    // is set before the row's own preparation, which may replace it.
    p.EnergyJarCount = 3;
    if (c.before) c.before(p);
    std::vector<std::string> ids;
    for (IAPCategory category : c.bought) {
      const IAPProduct product = Paid(category);
      int done = 0;
      EXPECT_TRUE(DataManager::OnBuyPurchaseSuccess(&product, "receipt", "tx-" + product.ProductID, [&] { ++done; }));
      EXPECT_EQ(done, 1) << "no rewards: the completion runs at once";
      ids.push_back(product.ProductID);
    }
    std::vector<std::string> history;
    for (const auto& t : *p.TransactionDataList) history.push_back(t->ProductId.value_or(""));
    // Each grant adds exactly one entry, in buying order, whatever its category.
    EXPECT_EQ(history, ids);
    // The row with two purchases also ends at 5, so the value does not add up per purchase.
    EXPECT_EQ(p.Currency->SkipInterAds, 5);
    EXPECT_EQ(p.LastPurchaseUnixTime, 1811844000);  // 2027-06-01 10:00:00 UTC
    c.check(p);
  }
}

TEST_F(DataManagerPurchasesTest, TheFirstEraFundsUnlockTheirPremiumLane) {
  FreshRecord();
  GrowthFundManager* funds = GrowthFundManager::Instance();
  ASSERT_NE(funds, nullptr);
  funds->Initialize();
  // The fund is found by category. The product id made by Paid differs from the fund id, so it
  // could not lead there.
  const std::string fund = funds->GetFundIdByIAPCategory(IAPCategory::GrowthFund_Era_1);
  ASSERT_EQ(fund, "GrowthFund_Era_1");
  const IAPProduct product = Paid(IAPCategory::GrowthFund_Era_1);
  // A null completion is a legal argument here.
  DataManager::OnBuyPurchaseSuccess(&product, "r", "tx", nullptr);
  EXPECT_TRUE(funds->CheckUnlockPremium(fund));
}

TEST_F(DataManagerPurchasesTest, HiddenPopupGrantsCreditThenCompleteThenRaiseTheirEvents) {
  FreshRecord();
  std::vector<std::string> journal;
  // The listener holds a reference to the local journal while the bus is static, so it has to be
  // removed before the test returns.
  auto gem = GameEventBus::OnGemChange.Add(kUnowned, [&] { journal.push_back("gem event"); });
  const IAPProduct hidden = Paid(IAPCategory::Gem1000, {{RewardType::Gem, 0, 50}}, true);
  DataManager::OnBuyPurchaseSuccess(&hidden, "r", "tx-1", [&] {
    journal.push_back("done with " + std::to_string(DataManager::PlayerData->Currency->Gem));
  });
  // "done with 50" shows the gems were credited before the completion ran. The event follows it,
  // the reverse of the order in an ordinary claim, where events precede the completion.
  EXPECT_EQ(journal, (std::vector<std::string>{"done with 50", "gem event"}));
  GameEventBus::OnGemChange.Remove(gem);
}

TEST_F(DataManagerPurchasesTest, WithoutAProductOrARecordNothingIsGrantedButTheCompletionRuns) {
  const IAPProduct product = Paid(IAPCategory::Gem1000, {{RewardType::Gem, 0, 50}});
  int done = 0;
  // Runs before FreshRecord on purpose, while there is no record to credit.
  EXPECT_FALSE(DataManager::OnBuyPurchaseSuccess(&product, "r", "tx", [&] { ++done; }));  // no record
  FreshRecord();
  EXPECT_FALSE(DataManager::OnBuyPurchaseSuccess(nullptr, "r", "tx", [&] { ++done; }));
  // The completion runs on refusal too, so a caller waiting for it is not left hanging; the false
  // result tells the two outcomes apart.
  EXPECT_EQ(done, 2);
  EXPECT_TRUE(DataManager::PlayerData->TransactionDataList->empty());
}

TEST_F(DataManagerPurchasesTest, KnownTransactionsAreFoundByEitherIdOrTheReceipt) {
  FreshRecord();
  auto t = std::make_shared<TransactionData>();
  t->ProductId = "gem";
  t->TransactionId = "ORD.1";
  // The third row shares neither id with ORD.1 and is known only through this receipt. The fourth
  // has the same shape with another token, and is not.
  t->Receipt = R"({"TransactionID":"tok-1"})";
  DataManager::PlayerData->TransactionDataList->push_back(t);
  struct Case {
    std::string order, tx, receipt;
    bool known;
  } cases[] = {
      {"ORD.1", "other", "", true},
      {"other", "ORD.1", "", true},
      {"ORD.2", "tok-1", R"({"TransactionID":"tok-1"})", true},
      {"ORD.2", "tok-2", R"({"TransactionID":"tok-2"})", false},
      {"", "", "", false},
  };
  for (const auto& c : cases)
    EXPECT_EQ(DataManager::HasTransaction(c.order, c.tx, c.receipt), c.known) << c.order << " " << c.tx;
}

}  // namespace
