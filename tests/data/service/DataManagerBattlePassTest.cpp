// The battle pass's records: what a season-end collection grants and marks (guns and keys never
// granted), a season start and its stored days, premium by the end day, experience rules, and
// collected marks surviving a restart.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "data/config/BattlePassConfigSO.h"
#include "data/config/ConfigHolder.h"
#include "framework/shell/GameEventBus.h"
#include "tests/data/service/DataManagerTestSupport.h"

namespace {

class BattlePassRecordTest : public DataManagerTest {
 protected:
  // Milestones 1..10: basic 10 x level cash (level 3: a gun, level 4: pass keys), premium level gems.
  std::shared_ptr<BattlePassSessionSO> UseSeason(int id = 1, int duration = 7) {
    auto session = std::make_shared<BattlePassSessionSO>();
    session->SessionID = id;
    session->Duration = duration;
    for (int level = 1; level <= 10; ++level) {
      BPMilestoneData m;
      m.Level = level;
      m.Exp = 5;
      m.BasicReward = RewardItem{RewardType::Cash, 0, 10 * level};
      if (level == 3) m.BasicReward = RewardItem{RewardType::Gun, 2, 1};
      if (level == 4) m.BasicReward = RewardItem{RewardType::BPKey, 0, 5};
      m.PremiumReward = RewardItem{RewardType::Gem, 0, level};
      session->BPMilestoneDataList.push_back(m);
    }
    auto config = std::make_shared<BattlePassConfigSO>();
    config->SessionList.push_back(session);
    config->RefreshCache();
    ConfigHolder* holder = ConfigHolder::Instance();
    EXPECT_NE(holder, nullptr);
    if (holder) holder->BattlePassConfigSO = config;
    return session;
  }
  BattlePassSaveData& pass() { return *DataManager::PlayerData->BattlePassData; }
  Currency& wallet() { return *DataManager::PlayerData->Currency; }
};

TEST_F(BattlePassRecordTest, SeasonEndCollectionGrantsReachedRewardsAndMarksGunsAndKeysWithoutGranting) {
  struct Case {
    const char* name;
    bool premium;
    int cash, gems;  // granted
    std::vector<std::int32_t> basic, premiumMarks;
  };
  const std::vector<Case> cases = {
      {"basic lane only", false, 10 + 20 + 50, 0, {1, 2, 3, 4, 5}, {}},
      {"with premium", true, 10 + 20 + 50, 1 + 2 + 3 + 4 + 5, {1, 2, 3, 4, 5}, {1, 2, 3, 4, 5}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    DataManager::Shutdown();
    FreshRecord();
    UseSeason();
    DataManager::StartSessionBattlePass(1, false);
    pass().Level = 5;
    pass().IsPremium = c.premium;
    wallet().Cash = 0;
    wallet().Gem = 0;
    EXPECT_FALSE(DataManager::HadClaimedAllUnlockedRewardInCurrentSession());
    int done = 0;
    DataManager::CollectAllUnclaimedBattlePassRewards([&] { ++done; });
    EXPECT_EQ(done, 1);
    EXPECT_EQ(wallet().Cash, c.cash);
    EXPECT_EQ(wallet().Gem, c.gems);
    EXPECT_EQ(wallet().BPKey, 0) << "pass keys are never collected";
    EXPECT_EQ(*pass().BasicRewardList, c.basic);
    EXPECT_EQ(*pass().PremiumRewardList, c.premiumMarks);
    EXPECT_TRUE(DataManager::HadClaimedAllUnlockedRewardInCurrentSession());

    // A second collection grants nothing more and still completes.
    DataManager::CollectAllUnclaimedBattlePassRewards([&] { ++done; });
    EXPECT_EQ(done, 2);
    EXPECT_EQ(wallet().Cash, c.cash);
  }
}

TEST_F(BattlePassRecordTest, OnlyGunAndKeyMilestonesLeftCountsAsAllClaimed) {
  FreshRecord();
  UseSeason();
  DataManager::StartSessionBattlePass(1, false);
  pass().Level = 4;
  pass().BasicRewardList = std::vector<std::int32_t>{1, 2};
  EXPECT_TRUE(DataManager::HadClaimedAllUnlockedRewardInCurrentSession());
  DataManager::CollectAllUnclaimedBattlePassRewards();
  EXPECT_EQ(*pass().BasicRewardList, (std::vector<std::int32_t>{1, 2, 3, 4})) << "marked, not granted";
  EXPECT_EQ(DataManager::PlayerData->WheelData->GunID, 0);
}

TEST_F(BattlePassRecordTest, WithoutASeasonNothingIsUnclaimed) {
  FreshRecord();
  UseSeason();
  DataManager::PlayerData->BattlePassData.reset();
  EXPECT_TRUE(DataManager::HadClaimedAllUnlockedRewardInCurrentSession());
  EXPECT_EQ(DataManager::GetBattlePassLevel(), 0);
  EXPECT_EQ(DataManager::GetBattlePassExp(), 0);
  EXPECT_FALSE(DataManager::IsBattlePassPremiumRewardClaimed(1));
  int done = 0;
  DataManager::CollectAllUnclaimedBattlePassRewards([&] { ++done; });
  EXPECT_EQ(done, 1);
}

TEST_F(BattlePassRecordTest, SeasonStartClearsTheSeasonAndDropsEndedSeasonKeysOnly) {
  struct Case {
    int session;
    int keysAfter;
  };
  for (const Case c : {Case{1, 7}, Case{2, 0}}) {
    SCOPED_TRACE(c.session);
    DataManager::Shutdown();
    FreshRecord();
    UseSeason(c.session);
    auto& p = *DataManager::PlayerData;
    wallet().BPKey = 7;
    pass().Level = 9;
    pass().Exp = 3;
    pass().IsPremium = true;
    pass().BasicRewardList = std::vector<std::int32_t>{1};
    pass().SessionActiveList = std::vector<std::int32_t>{5, 6};
    p.GunOwnerList = std::vector<std::int32_t>{2};
    p.WheelData->GunID = 2;
    std::vector<std::string> events;
    auto keys = GameEventBus::OnBPKeyChange.Add(kUnowned, [&] { events.push_back("keys"); });
    auto gun = GameEventBus::OnChangeNewGun.Add(kUnowned, [&](auto id) { events.push_back("gun " + std::to_string(id)); });
    DataManager::StartSessionBattlePass(c.session, false);
    GameEventBus::OnBPKeyChange.Remove(keys);
    GameEventBus::OnChangeNewGun.Remove(gun);
    EXPECT_EQ(events, (std::vector<std::string>{"gun 0", "keys"}));
    EXPECT_EQ(wallet().BPKey, c.keysAfter);
    EXPECT_EQ(*pass().SessionActiveList, (std::vector<std::int32_t>{c.session}));
    EXPECT_EQ(pass().CurrentSession, c.session);
    EXPECT_EQ(DataManager::GetCurrentBattlePassSession(), c.session);
    EXPECT_TRUE(pass().BasicRewardList->empty());
    EXPECT_FALSE(pass().IsPremium);
    EXPECT_EQ(pass().Level, 0);
    EXPECT_EQ(pass().Exp, 0);
    EXPECT_TRUE(p.GunOwnerList->empty());
    EXPECT_EQ(p.WheelData->GunID, 0);
  }
}

TEST_F(BattlePassRecordTest, SeasonDaysAreStoredAsDatesAndPremiumEndsAtMidnightOfTheEndDay) {
  SetNow("2027-03-01 15:00:00");
  FreshRecord();
  UseSeason();
  const UtcDateTime now = DateTimeHelper::ToDefaultDateTime(std::string("2027-03-01 15:00:00"));
  DataManager::StartSessionBattlePass(1, false);
  DataManager::SetBattlePassEventTime(now, now + std::chrono::days(7), false);
  EXPECT_EQ(*pass().StartEventTimeString, "2027-03-01");
  EXPECT_EQ(*pass().EndEventTimeString, "2027-03-08");
  pass().IsPremium = true;
  const struct {
    const char* now;
    bool premium;
  } moments[] = {{"2027-03-01 15:00:00", true}, {"2027-03-07 23:59:59", true}, {"2027-03-08 00:00:01", false}};
  for (const auto& m : moments) {
    SetNow(m.now);
    EXPECT_EQ(DataManager::HasBattlePassPremium(), m.premium) << m.now;
  }
}

TEST_F(BattlePassRecordTest, ExperienceIsSetFlooredButAddedAsGiven) {
  FreshRecord();
  DataManager::SetBattlePassExp(-3, false, false);
  EXPECT_EQ(DataManager::GetBattlePassExp(), 0);
  DataManager::AddBattlePassExp(-3, false, false);
  EXPECT_EQ(DataManager::GetBattlePassExp(), -3);
  DataManager::IncreaseBattlePassLevel(2, false, false);
  DataManager::IncreaseBattlePassLevel(1, false, false);
  EXPECT_EQ(DataManager::GetBattlePassLevel(), 3);
  pass().Level = 2147483600;
  DataManager::IncreaseBattlePassLevel(1000, false, false);
  EXPECT_EQ(DataManager::GetBattlePassLevel(), 2147483647) << "a sum past the range stays at the top";
}

TEST_F(BattlePassRecordTest, GunChangeRaisesOnlyWhenAskedAndMakesAMissingWheel) {
  FreshRecord();
  DataManager::PlayerData->WheelData.reset();
  std::vector<int> seen;
  auto id = GameEventBus::OnChangeNewGun.Add(kUnowned, [&](auto gun) { seen.push_back(gun); });
  DataManager::ChangeGun(4, false, false);
  EXPECT_EQ(DataManager::PlayerData->WheelData->GunID, 4);
  DataManager::ChangeGun(-1, false, true);
  GameEventBus::OnChangeNewGun.Remove(id);
  EXPECT_EQ(seen, (std::vector<int>{-1}));
}

TEST_F(BattlePassRecordTest, CollectedMarksAreOnDiskAfterARestart) {
  FreshRecord();
  UseSeason();
  DataManager::StartSessionBattlePass(1, false);
  pass().Level = 2;
  DataManager::CollectAllUnclaimedBattlePassRewards();
  DrainSaves();
  const int cash = wallet().Cash;

  DataManager::Shutdown();
  Relaunch();
  eng::Application::SetInternetReachable(false);
  DataManager::InitData();
  ASSERT_TRUE(DataManager::ExistPlayerData);
  UseSeason();
  EXPECT_EQ(*pass().BasicRewardList, (std::vector<std::int32_t>{1, 2}));
  EXPECT_EQ(wallet().Cash, cash);
  EXPECT_TRUE(DataManager::HadClaimedAllUnlockedRewardInCurrentSession());
}

}  // namespace
