/*
 * Drives the ad counters, the playtime clock and two small text rules through their public calls,
 * then reads the results back from analytics events, PlayerPrefs and DataManager::PlayerData. The
 * player record and the preferences are shared state, so a test fills them before it calls Active
 * or ReloadRewardedMilestones, which pick up the saved values. Time moves in two ways: Seconds
 * runs frames, while clock_->Advance moves the clock without running one. The milestone tests call
 * ReadyAnalytics before the steps whose events they check.
 */
#include <gtest/gtest.h>

#include "engine/storage/PlayerPrefs.h"
#include "services/IntIntDictionaryWrapper.h"
#include "services/RemoteShowInterLoseGame.h"
#include "services/ads/AdsFixture.h"

namespace ads_test {
namespace {

using eng::PlayerPrefs;

class AdCountersTest : public AdsWorld {
 protected:
  std::vector<std::string> Milestones(const std::string& prefix) {
    std::vector<std::string> out;
    // With start position 0, rfind can match only at the beginning, so this is a prefix test.
    // Names keep the order in which Events holds them.
    for (auto& e : analytics().Events())
      if (e.name.rfind(prefix, 0) == 0) out.push_back(e.name);
    return out;
  }
};

TEST_F(AdCountersTest, CountMilestonesAreReportedOnceEachAndRebuiltFromTheSave) {
  ReadyAnalytics();
  AdsWatchedTracker* t = AdsWatchedTracker::Instance();
  // The argument is the new total, not an increment: after 4, 16 and 16 the stored count is 16.
  // The jump from 4 to 16 passes 5, 10 and 15 and reports all three; the repeated 16 passes
  // nothing.
  t->OnBannerAdWatched(4);
  t->OnBannerAdWatched(16);
  t->OnBannerAdWatched(16);
  Settle();
  EXPECT_EQ(Milestones("Banner_"), (std::vector<std::string>{"Banner_5", "Banner_10", "Banner_15"}));
  EXPECT_EQ(DataManager::PlayerData->AdsWatchedAmount->AdsBannerCount, 16);

  // A restart with 12 rewarded impressions saved: 5 and 10 were reported in an earlier run.
  DataManager::PlayerData->AdsWatchedAmount->AdsRewardedCount = 12;
  // The steps already reported are worked out from the stored 12, so 13 passes nothing new and 15
  // is the first step left to report.
  t->ReloadRewardedMilestones();
  t->OnRewardedAdWatched(13);
  Settle();
  EXPECT_TRUE(Milestones("Rewarded_").empty());
  t->OnRewardedAdWatched(15);
  Settle();
  EXPECT_EQ(Milestones("Rewarded_"), (std::vector<std::string>{"Rewarded_15"}));
}

TEST_F(AdCountersTest, BannersNeverCountTowardsTheAttributionImpressionTotal) {
  auto& counts = *DataManager::PlayerData->AdsWatchedAmount;
  AdsWatchedTracker* t = AdsWatchedTracker::Instance();
  t->OnBannerAdWatched(40);
  t->OnInterstitialAdWatched(2);
  t->OnRewardedAdWatched(2);
  EXPECT_EQ(counts.AdsBannerCount, 40);
  EXPECT_EQ(PlayerPrefs::GetInt(UserBehaviorTracker::RQV_ADS_IMPRESSION_COUNT, 0), 0)
      << "4 interstitials and rewarded videos: no step of 5 yet, whatever the banners";
  // 3 interstitials and 2 rewarded videos make 5, one full step. The 40 banners alone would have
  // made eight.
  t->OnInterstitialAdWatched(3);
  EXPECT_EQ(PlayerPrefs::GetInt(UserBehaviorTracker::RQV_ADS_IMPRESSION_COUNT, -1), 1);
}

class PlaytimeTest : public AdCountersTest {
 protected:
  // The day count and the stored seconds must be in place before Active, which starts the clock
  // from them.
  PlaytimeTracker* DayZero(float storedSeconds) {
    DataManager::PlayerData->DayPlayCount = 1;
    PlayerPrefs::SetFloat(PlaytimeTracker::d0TimeKey, storedSeconds);
    PlaytimeTracker* p = PlaytimeTracker::Instance();
    p->Active();
    return p;
  }
};

TEST_F(PlaytimeTest, TheDayZeroClockReportsAMinuteOnceStoresWholeMinutesAndStopsAtAnHour) {
  ReadyAnalytics();
  PlaytimeTracker* p = DayZero(299.f);
  // 299 + 2 = 301 s crosses the 300 s mark once, hence a single five-minute event.
  Seconds(2);
  EXPECT_EQ(Milestones("D0_"), (std::vector<std::string>{"D0_5_Minutes"}));
  EXPECT_NEAR(DataManager::PlayerData->TimePlayInGame, 301.f, 0.1f);
  EXPECT_GE(PlayerPrefs::GetFloat(PlaytimeTracker::d0TimeKey), 300.f) << "stored at the new whole minute";

  // Matches and a time scale do not stop it; focus loss and pause do.
  eng::Application::SetFocus(false);
  Seconds(1);
  eng::Application::SetFocus(true);
  eng::Application::SetPause(true);
  Seconds(1);
  eng::Application::SetPause(false);
  // Two seconds of frames ran, one without focus and one paused, and the total is still 301.
  EXPECT_NEAR(p->D0AccumulatedSeconds(), 301.f, 0.1f);

  // At the cap: a step starting at or below 3600 s still adds; later steps add nothing.
  PlayerPrefs::SetFloat(PlaytimeTracker::d0TimeKey, 3599.99f);
  p->Active();
  // The first frame adds 1/60 s and takes 3599.99 to about 3600.007; the other 59 frames start
  // above 3600 and add nothing.
  Seconds(1);
  const float capped = p->D0AccumulatedSeconds();
  EXPECT_GT(capped, 3600.f);
  EXPECT_LT(capped, 3600.1f);
  Seconds(1);
  EXPECT_EQ(p->D0AccumulatedSeconds(), capped);
}

TEST_F(PlaytimeTest, ARestartOnTheSameDayReportsNoMilestoneTwiceBeforeItsFirstMatch) {
  ReadyAnalytics();
  DayZero(650.f);  // 10 minutes and more played earlier today
  Seconds(1);
  // The 5 and 10 minute marks both lie below 650 s, so they have to count as reported from the
  // moment the stored time is read.
  EXPECT_TRUE(Milestones("D0_").empty());
}

TEST_F(PlaytimeTest, LaterDaysLeaveTheClockAlone) {
  DataManager::PlayerData->DayPlayCount = 2;
  DataManager::PlayerData->TimePlayInGame = 120.f;
  PlaytimeTracker* p = PlaytimeTracker::Instance();
  p->Active();
  Seconds(2);
  EXPECT_EQ(DataManager::PlayerData->TimePlayInGame, 120.f);
}

TEST_F(PlaytimeTest, FocusLostDuringAMatchCountsInGameOnRegainButNotAsPlay) {
  PlaytimeTracker* p = PlaytimeTracker::Instance();
  p->Active();
  p->SetGameStart();
  Seconds(1);
  eng::Application::SetFocus(false);
  // No frame runs during these 40 s, so the whole gap reaches TimeInGame in one step when focus
  // returns: 1 + 40 = 41.
  clock_->Advance(std::chrono::seconds(40));
  eng::Application::SetFocus(true);
  EXPECT_NEAR(p->TimeInGame, 41.f, 0.1f);
  EXPECT_NEAR(p->TimeGamePlay, 1.f, 0.1f);
  EXPECT_FALSE(PlayerPrefs::HasKey(PlaytimeTracker::lastFocusTimeKey));

  // An ad on screen stops the played clock only.
  PlaytimeTracker::StartWatchingAds();
  Seconds(1);
  PlaytimeTracker::FinishWatchingAds();
  EXPECT_NEAR(p->TimeGamePlay, 1.f, 0.1f);
  // In-game time is now about 42 s and played time 1 s. The estimate matches their difference, so
  // the 40 s without focus are part of it as well.
  EXPECT_NEAR(p->GetAdsTimeApproximate(), 41.f, 0.2f);

  p->SetGameEnd();
  eng::Application::SetFocus(false);
  clock_->Advance(std::chrono::seconds(40));
  eng::Application::SetFocus(true);
  EXPECT_NEAR(p->TimeInGame, 42.f, 0.2f) << "outside a match focus loss adds nothing";
  EXPECT_EQ(p->GetGamePlayPercentage() > 0, true);
  p->SetGameStart();
  EXPECT_EQ(p->GetGamePlayPercentage(), 0.f);
  EXPECT_EQ(PlaytimeTracker::GetFormattedTime(125.7f), "02:05");
}

TEST(IntIntDictionaryWrapperTest, ReadsPairsAndSkipsWhatDoesNotReadAsTwoIntegers) {
  struct Case {
    const char* text;
    IntIntDictionaryWrapper::Entries expected;
  };
  // Braces, quotes and blanks are ignored, and a piece counts only if it is exactly two parts that
  // fit an int. In the third text x:1 and the empty piece drop out and the later 5:9 replaces 5:7.
  // In the fifth, 1:2:3 has three parts and 2147483648 is one above the int maximum.
  const std::vector<Case> cases = {
      {"", {}},
      {R"( {"1":300, "2":180})", {{1, 300}, {2, 180}}},
      {R"({"5":"7",x:1,,5:9,})", {{5, 9}}},
      {"{{3:4}}", {{3, 4}}},
      {"1:2:3, 4 : -5, +6:7, 2147483648:1", {{4, -5}, {6, 7}}},
      {"not a map", {}},
  };
  for (const auto& c : cases) EXPECT_EQ(IntIntDictionaryWrapper(c.text).ToDictionary(), c.expected) << c.text;
}

TEST_F(AdCountersTest, TheLoseGameRuleIsEmptySoLeavingTheLosePanelNeverShowsAnAd) {
  for (int streak : {0, 1, 5, 100}) EXPECT_FALSE(RemoteShowInterLoseGame::CheckShowAds(streak));
  // The rule itself, were it given: level 3 and a streak of 2.
  RemoteShowInterLoseGame::RuleText = "3:2";
  DataManager::PlayerData->LevelDisplay = 3;
  EXPECT_FALSE(RemoteShowInterLoseGame::CheckShowAds(1));
  EXPECT_TRUE(RemoteShowInterLoseGame::CheckShowAds(2));
  // Level 3 and streak 2 still match the rule; this flag alone turns the answer to no.
  DataManager::PlayerData->RemoveImperativeAds = true;
  EXPECT_FALSE(RemoteShowInterLoseGame::CheckShowAds(2));
  // RuleText is static and outlives the test, so the 3:2 must not stay behind for later ones.
  RemoteShowInterLoseGame::RuleText.clear();
}

}  // namespace
}  // namespace ads_test
