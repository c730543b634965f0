#include <gtest/gtest.h>

#include "tests/data/service/DataManagerTestSupport.h"

namespace {

class DataManagerPurchasesTest : public DataManagerTest {
 protected:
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
  EXPECT_EQ(DataManager::PackNotPurchased({"vip", "starter", "era_1"}),
            (std::vector<std::string>{"vip", "era_1"}));
}

TEST_F(DataManagerPurchasesTest, TheCachedSetFollowsNewPurchasesAndAReplacedRecord) {
  FreshRecord();
  EXPECT_FALSE(DataManager::HasPurchaseAny({"starter"}));
  Bought("starter");
  EXPECT_TRUE(DataManager::HasPurchaseAny({"starter"}));

  // A record from elsewhere with a history of the same length but other ids.
  auto other = std::make_shared<PlayerData>(*DataManager::PlayerData);
  auto vip = std::make_shared<TransactionData>();
  vip->ProductId = "vip";
  other->TransactionDataList = std::vector<RecordRef<const TransactionData>>{vip};
  DataManager::PlayerData = other;
  EXPECT_FALSE(DataManager::HasPurchaseAny({"starter"}));
  EXPECT_TRUE(DataManager::HasPurchaseAny({"vip"}));
}

TEST_F(DataManagerPurchasesTest, NoHistoryMeansNothingBought) {
  FreshRecord();
  DataManager::PlayerData->TransactionDataList.reset();
  EXPECT_FALSE(DataManager::HasPurchaseAny({"starter"}));
  EXPECT_EQ(DataManager::PackNotPurchased({"starter"}), (std::vector<std::string>{"starter"}));
  DataManager::PlayerData.reset();
  EXPECT_FALSE(DataManager::HasPurchaseAny({"starter"}));
  EXPECT_TRUE(DataManager::HasPurchaseAll({}));
}

TEST_F(DataManagerPurchasesTest, RemovedAdsComeFromTheSettingOrTheRecord) {
  FreshRecord();
  EXPECT_FALSE(DataManager::HadRemoveImperativeAds());
  DataManager::PlayerData->RemoveImperativeAds = true;
  EXPECT_TRUE(DataManager::HadRemoveImperativeAds());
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
  EXPECT_EQ(level.LastOfferPurchased, 703);
  DrainSaves();
}

}  // namespace
