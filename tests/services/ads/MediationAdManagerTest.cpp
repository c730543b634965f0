#include <gtest/gtest.h>

#include <chrono>
#include <regex>
#include <thread>

#include "data/storage/LocalDatabaseManager.h"
#include "engine/async/TaskScheduler.h"
#include "engine/storage/PlayerPrefs.h"
#include "services/RemoteConfigDatas.h"
#include "services/ads/AdsFixture.h"

namespace ads_test {
namespace {

using RC = RemoteConfigDatas;

class MediationAdManagerTest : public AdsWorld {
 protected:
  // Journals the manager's per-request events beside the caller's actions.
  void Watch(MediationAdManager& m, Journal& j) {
    m.OnInterstitialShowSucceeded.Add(j.Note("ShowSucceeded"));
    m.SendTrackingAdsEvent.Add([&j](AdMod::AdEventInfo e) { j.entries.push_back("display " + e.Placement); });
    m.OnRewardedAdDisplay.Add(j.Note("RewardedDisplay"));
  }
  // The record as saved on disk, once the saves under way have landed.
  std::shared_ptr<PlayerData> Saved() {
    // Saves run on the scheduler, so one pass of six frames plus a short real sleep comes before
    // the first look at pending jobs. The deadline uses the real steady clock, not the test's
    // clock, and ends the wait after ten seconds; the file is then read as it stands, which is why
    // callers check the result for null.
    eng::TaskScheduler* scheduler = eng::TaskScheduler::Current();
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    do {
      Seconds(0.1);
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    } while (scheduler && scheduler->PendingJobs() != 0 && std::chrono::steady_clock::now() < deadline);
    return LocalDatabaseManager::LoadPlayerData();
  }
  // These three ids have to equal the ones a newly built manager carries: the start-up test
  // expects them without setting them.
  std::string Normal() const { return "6c1e0f9a2b7d4e35"; }
  std::string Rewarded() const { return "9f3a71c0d2e84b56"; }
  std::string Banner() const { return "2d8b5e14a9c07f63"; }
  // Scripts the plain Show operation, so the outcome holds for interstitial and rewarded units
  // alike. A test that needs them to differ scripts Show: plus the unit id.
  void ShowScript(const std::string& outcome, double seconds = 0.5) {
    sdk().SetAnswer("Show", Answer::Succeed({{"outcome", outcome}, {"seconds", seconds}}));
  }
};

TEST_F(MediationAdManagerTest, StartUpNamesTheKeptUnitsAndTurnsTheSdksOwnRetriesOff) {
  struct Case {
    bool highTiers;
    bool allEmpty;
  };
  for (Case c : {Case{true, false}, Case{false, true}}) {
    auto m = std::make_shared<MediationAdManager>();
    // Ids must be changed before Initialize, which hands them to the SDK.
    if (c.highTiers) {
      m->interstitialAdUnitIdHigh = "aaaaaaaaaaaaaaaa";
      m->rewardedAdUnitIdMedium = "bbbbbbbbbbbbbbbb";
    }
    if (c.allEmpty) m->interstitialAdUnitId = m->rewardedAdUnitId = m->bannerAdUnitId = "";
    AdMod::AdsManager::Hold(m);
    sdk().ClearCalls();
    int initialised = 0;
    m->OnAdInitialized.Add([&] { ++initialised; });
    m->Initialize();
    // The second call must do nothing: one InitializeSdk call and one OnAdInitialized raise are
    // expected from the pair.
    m->Initialize();
    Frames(4);
    EXPECT_EQ(initialised, 1);
    EXPECT_EQ(sdk().SdkKey().size(), 86u);
    const auto init = sdk().CallsOf("InitializeSdk");
    ASSERT_EQ(init.size(), 1u);
    // With no unit left there is nothing to name, so the id list is empty and no extra parameter
    // may be set at all.
    if (c.allEmpty) {
      EXPECT_TRUE(init[0].args["adUnitIds"].empty());
      EXPECT_EQ(sdk().CountOf("SetExtraParameter"), 0);
      continue;
    }
    // Interstitial tiers come first, then rewarded, then the banner, from the highest tier to the
    // normal one. Tiers without an id are left out.
    const std::vector<std::string> kept = {"aaaaaaaaaaaaaaaa", Normal(), "bbbbbbbbbbbbbbbb", Rewarded(), Banner()};
    EXPECT_EQ(init[0].args["adUnitIds"].get<std::vector<std::string>>(), kept);
    EXPECT_EQ(sdk().ExtraParameters()["disable_b2b_ad_unit_ids"],
              "aaaaaaaaaaaaaaaa," + Normal() + ",bbbbbbbbbbbbbbbb," + Rewarded() + "," + Banner());
    for (const auto& unit : kept) EXPECT_EQ(sdk().UnitExtraParameters(unit)["disable_auto_retries"], "true") << unit;
    // Unlike the list given to the SDK, this text keeps a place for each tier, so the unset medium
    // one leaves two commas in a row.
    EXPECT_EQ(m->GetInterstitialAdUnitId(), "aaaaaaaaaaaaaaaa,," + Normal());
  }
}

TEST_F(MediationAdManagerTest, BannerBacksOffUpToAMinuteAndASuccessStartsOverAtTwoSeconds) {
  sdk().SetAnswer("Banner", Answer::Fail(204));
  auto m = Started(false);
  int failures = 0, hides = 0;
  m->OnBannerAdFailedToLoad.Add([&] { ++failures; });
  m->OnBannerAdHide.Add([&] { ++hides; });
  m->RequestShowBannerAd();
  // The creations fall at 0, 2, 6, 14, 30, 62, 126 and 190 s: eight attempts with seven waits
  // between them, all inside these 191 s. The wait doubles and then stays at 64.
  Seconds(2 + 4 + 8 + 16 + 32 + 64 + 64 + 1);
  std::vector<int> waits;
  const auto created = sdk().CallsOf("CreateBanner");
  for (std::size_t i = 1; i < created.size(); ++i) waits.push_back((created[i].frame - created[i - 1].frame) / 60);
  EXPECT_EQ(waits, (std::vector<int>{2, 4, 8, 16, 32, 64, 64}));
  EXPECT_EQ(failures, 8);
  // Each failed load also raises the hide event, so a listener hears both.
  EXPECT_EQ(hides, 8);

  sdk().SetAnswer("Banner", Answer::Succeed());
  // The next attempt is due 64 s after the one at 190 s, so 65 more seconds are just enough to
  // reach it.
  Seconds(65);
  EXPECT_TRUE(m->IsBannerLoaded());
  EXPECT_EQ(m->BannerRetryAttempt, 0);
  const int before = sdk().CountOf("CreateBanner");
  m->RequestShowBannerAd();
  EXPECT_EQ(sdk().CountOf("CreateBanner"), before) << "a loaded banner is not created twice";
}

TEST_F(MediationAdManagerTest, TheBannerShowsOnlyPastTheGateLoadedAndNotBoughtAway) {
  auto m = Started(false);
  auto& level = *DataManager::PlayerData->LevelSaveData;
  int showed = 0;
  m->OnBannerAdShowed.Add([&] { ++showed; });
  // This early call must leave no trace: the count of shows at the end is 1, from the later calls
  // alone.
  m->ShowBannerAds();  // not loaded
  m->RequestShowBannerAd();
  Frames(4);
  ASSERT_TRUE(m->IsBannerLoaded());
  level.TimeLineIdDisplay = 1;  // the default gate is timeline 1, era 2
  level.EraId = 1;
  m->ShowBannerAds();
  Frames(2);
  EXPECT_FALSE(m->IsBannerShowing()) << "one era short";
  level.EraId = 2;
  // The player is past the gate and the banner is loaded here, so the purchase key is the only
  // thing that holds it back.
  eng::PlayerPrefs::SetInt(DataManager::RemoveAdsKey, 1);
  m->ShowBannerAds();
  EXPECT_FALSE(m->IsBannerShowing()) << "remove-ads bought";
  eng::PlayerPrefs::DeleteKey(DataManager::RemoveAdsKey);
  m->ShowBannerAds();
  m->ShowBannerAds();
  Frames(2);
  EXPECT_TRUE(m->IsBannerShowing());
  EXPECT_TRUE(sdk().BannerVisible());
  EXPECT_EQ(showed, 1) << "a second show while showing raises nothing";
  EXPECT_GT(m->GetBannerHeight(), 100.f) << "points times the density";

  // Hiding also clears the loaded state, which is why the next show is refused although gate and
  // purchase still allow it.
  m->HideBannerAd();
  EXPECT_FALSE(m->IsBannerLoaded());
  m->ShowBannerAds();
  EXPECT_FALSE(m->IsBannerShowing()) << "after a hide a new loaded report is needed";
}

TEST_F(MediationAdManagerTest, PaidBannerImpressionsAreCountedAndReportedEvenWithoutARecord) {
  auto m = Started(false);
  std::vector<AdMod::AdImpressionData> impressions;
  std::thread::id reportedOn;
  m->OnAdImpression.Add([&](AdMod::AdImpressionData d) { impressions.push_back(d); });
  m->OnBackgroundAdImpression.Add([&](eng::sdk::AdInfo) { reportedOn = std::this_thread::get_id(); });
  PastTheGate();
  m->RequestShowBannerAd();
  Frames(3);
  m->ShowBannerAds();
  auto s = sdk().settings();
  // Changed only after the first load, whose refresh wait is already set; the new value takes
  // effect from the following refresh.
  s.bannerRefreshSeconds = 1;
  sdk().SetSettings(s);
  Seconds(32);  // the refresh set at the first load, then one a second
  ASSERT_FALSE(impressions.empty());
  EXPECT_EQ(impressions[0].Placement, "BANNER");
  EXPECT_EQ(impressions[0].SessionId, m->BannerSessionID);
  EXPECT_TRUE(std::regex_match(impressions[0].SessionId, std::regex("[0-9a-f]{8}")));
  // The stored banner count moves in step with the reported impressions, one for one.
  EXPECT_EQ(DataManager::PlayerData->AdsWatchedAmount->AdsBannerCount, static_cast<int>(impressions.size()));
  EXPECT_NE(reportedOn, std::this_thread::get_id()) << "the background impression runs on the SDK's thread";

  // With the record gone there is no counter to raise, but the impression event must still go out.
  DataManager::PlayerData.reset();
  const auto n = impressions.size();
  Seconds(2);
  EXPECT_GT(impressions.size(), n) << "still reported without a player record";
}

TEST_F(MediationAdManagerTest, TheWaterfallRetriesThreeTimesACycleAndItsWaitsGrowAcrossCycles) {
  sdk().SetAnswer("Load:" + Normal(), Answer::Fail(204));
  auto m = Started(false);
  int failedEvents = 0;
  m->OnInterstitialFailedToLoad.Add([&] { ++failedEvents; });
  // 15 s cover the wait before the first load, 2 + 4 + 8 the three retries, and 10 are slack. One
  // load and three retries make the four expected.
  Seconds(15 + 2 + 4 + 8 + 10);
  EXPECT_EQ(LoadsOf(Normal()), 4);
  EXPECT_EQ(SecondsBetweenLoads(Normal()), (std::vector<int>{2, 4, 8}));
  // One handler hears all four failures, so a raise does not empty this list, although Dispose
  // does.
  EXPECT_EQ(failedEvents, 4);
  Seconds(120);
  EXPECT_EQ(LoadsOf(Normal()), 4) << "the cycle ended";

  // A new cycle starts with a load at once and brings three more retries, but the attempt number
  // carries on from the last cycle: 16, 32 and 64 s follow, not 2, 4 and 8.
  m->LoadInterstitial();
  Seconds(16 + 32 + 64 + 10);
  EXPECT_EQ(LoadsOf(Normal()), 8);
  auto waits = SecondsBetweenLoads(Normal());
  // Eight loads give seven gaps. The first three belong to the first cycle and the fourth is the
  // pause between the cycles, so the second cycle's waits begin at index 4.
  EXPECT_EQ(std::vector<int>(waits.begin() + 4, waits.end()), (std::vector<int>{16, 32, 64}));

  sdk().SetAnswer("Load:" + Normal(), Answer::Succeed());
  m->LoadInterstitial();
  Frames(4);
  // Only a successful load sets the attempt number back, so the next failure starts from the short
  // waits again.
  EXPECT_EQ(m->InterstitialRetryAttempt, 0);
  EXPECT_TRUE(m->InterstitialIsLoaded());
}

TEST_F(MediationAdManagerTest, ALowerTierLoadsOnlyAfterTheTierAboveFailed) {
  auto m = std::make_shared<MediationAdManager>();
  m->rewardedAdUnitIdHigh = "1111111111111111";
  m->rewardedAdUnitIdMedium = "2222222222222222";
  // Both upper tiers fail and the normal unit has no scripted failure, so the waterfall has to
  // walk through all three to end with an ad.
  sdk().SetAnswer("Load:1111111111111111", Answer::Fail(204));
  sdk().SetAnswer("Load:2222222222222222", Answer::Fail(204));
  AdMod::AdsManager::Hold(m);
  m->Initialize();
  Frames(4);
  Seconds(11);
  std::vector<std::string> order;
  for (auto& c : sdk().Calls())
    if (c.args.value("format", "") == "REWARDED" && c.operation.rfind("Load", 0) == 0) order.push_back(c.args["unit"]);
  ASSERT_GE(order.size(), 3u);
  // Only the first three loads are compared, since the order of the tiers is the point and further
  // loads may follow.
  EXPECT_EQ(std::vector<std::string>(order.begin(), order.begin() + 3),
            (std::vector<std::string>{"1111111111111111", "2222222222222222", Rewarded()}));
  EXPECT_TRUE(m->IsRewardedVideoLoaded());
}

TEST_F(MediationAdManagerTest, PacingAtAndAroundTheEraGate) {
  auto m = Started();
  auto& pd = *DataManager::PlayerData;
  pd.LevelSaveData->TimeLineIdDisplay = 1;
  pd.LevelSaveData->EraId = 1;  // below the gate (1, 2)
  pd.LevelDisplay = 10;
  // Below the gate a refusal still moves the last level up to the current 10, so the level count
  // starts from the point where the player passes the gate.
  EXPECT_FALSE(m->RequestShowInterstitial("p"));
  EXPECT_EQ(MediationAdManager::LastLevelShowInterstitial, 10);
  pd.LevelSaveData->EraId = 2;
  // 11 - 10 = 1 is short of the interval of 2. The refusal must leave the mark at 10, or level 12
  // would be only one level away and be refused as well.
  pd.LevelDisplay = 11;
  EXPECT_FALSE(m->RequestShowInterstitial("p"));
  EXPECT_EQ(MediationAdManager::LastLevelShowInterstitial, 10) << "a refusal past the gate changes nothing";
  pd.LevelDisplay = 12;
  EXPECT_TRUE(m->RequestShowInterstitial("p"));
  EXPECT_EQ(m->InterstitialType, "p");

  // Remote intervals below 3 give 2; the seconds after a rewarded video are strict.
  const std::vector<std::pair<int, int>> intervals = {{1, 2}, {2, 2}, {3, 3}, {7, 7}};
  for (auto [remote, used] : intervals) {
    eng::PlayerPrefs::SetInt(RC::InterstitialLevelIntervalAndroidKey, remote);
    EXPECT_EQ(MediationAdManager::GetLevelIntervalToShowInterstitial(), used) << remote;
  }
}

TEST_F(MediationAdManagerTest, AnInterstitialWaitsMoreThanTheRemoteSecondsAfterARewardedVideo) {
  RC::InterstitialAfterRewardValue = 60;
  auto m = Started();
  // Level 20 is far past the last interstitial, so only the seconds since the rewarded video can
  // refuse the request below.
  PastTheGate();
  ASSERT_TRUE(m->TryRequestShowRewardedVideo("r", nullptr, nullptr));
  Seconds(2);
  const UtcDateTime closed = m->LastShowRewardedAds;
  ASSERT_NE(closed, UtcDateTime::MinValue());
  // Exactly 60 s after the video is still refused and 61 s is allowed: the time passed must be
  // greater than the remote value, not equal to it.
  clock_->Set((closed + std::chrono::seconds(60)).ToUtcTime());
  EXPECT_FALSE(m->RequestShowInterstitial("p"));
  clock_->Set((closed + std::chrono::seconds(61)).ToUtcTime());
  EXPECT_TRUE(m->RequestShowInterstitial("p"));
}

TEST_F(MediationAdManagerTest, SkipInterstitialItemsAreSpentInPlaceOfPacedAdsEvenWithRemoveAds) {
  for (bool removeAds : {false, true}) {
    auto m = Started();
    // The last shown level is static and survives the first round, so the second round plays at
    // level 150 to stay clear of the level interval.
    PastTheGate(100 + (removeAds ? 50 : 0));
    DataManager::PlayerData->RemoveImperativeAds = removeAds;
    DataManager::PlayerData->Currency->SkipInterAds = 3;
    const int countBefore = MediationAdManager::AdsCountThisSession;
    // Each request spends one item and returns false. All of them, and the fourth below, use the
    // same level, so spending must not move the last shown level; otherwise the level interval
    // would refuse the fourth.
    for (int i = 0; i < 3; ++i) EXPECT_FALSE(m->RequestShowInterstitial("p")) << i;
    EXPECT_EQ(DataManager::PlayerData->Currency->SkipInterAds, 0);
    // Each item spent is saved at once: the file holds none left.
    auto saved = Saved();
    ASSERT_TRUE(saved && saved->Currency);
    EXPECT_EQ(saved->Currency->SkipInterAds, 0);
    EXPECT_EQ(MediationAdManager::AdsCountThisSession, countBefore);
    // With no items left the usual rules decide: the ad shows unless remove-ads is set. In the
    // second round the three items were spent although no ad could have shown.
    EXPECT_EQ(m->RequestShowInterstitial("p"), !removeAds);
    EXPECT_EQ(MediationAdManager::AdsCountThisSession, countBefore + (removeAds ? 0 : 1));
    Seconds(3);
    if (removeAds) {
      // An interstitial shown for a reward still shows.
      sdk().SetReady(Rewarded(), false);
      sdk().ClearCalls();
      ASSERT_TRUE(m->InterstitialIsLoaded());
      Journal j;
      EXPECT_TRUE(m->TryRequestShowRewardedVideo("r", j.Note("rewarded"), j.Note("closed")));
      Seconds(2);
      EXPECT_EQ(j.entries, (std::vector<std::string>{"rewarded", "closed"}));
      EXPECT_EQ(sdk().CountOf("Show"), 1);
    }
    AdMod::AdsManager::Reset();
    DataManager::PlayerData->RemoveImperativeAds = false;
  }
}

TEST_F(MediationAdManagerTest, ARefusedInterstitialRunsItsCloseActionAtTheNextDrainNotBefore) {
  auto m = Started();
  int closed = 0;
  EXPECT_FALSE(m->TryRequestShowInterstitial("p", [&] { ++closed; }));  // below the gate
  // The action is queued, not called from inside the request, so a caller finishes its own step
  // before its close action runs.
  EXPECT_EQ(closed, 0);
  GameTimeManager::Drain();
  EXPECT_EQ(closed, 1);
}

// The caller's view of every interstitial outcome, on a controlled clock.
TEST_F(MediationAdManagerTest, InterstitialOutcomesInTheOrderTheCallerSeesThem) {
  // secondsToClose adds up the stages: one second behind the overlay, then the scripted half
  // second, and for neverHidden five more until the watchdog steps in, 6.5 in all. A failed
  // display closes right after the first second.
  struct Case {
    const char* outcome;
    double secondsToClose;  // from the request
    std::vector<std::string> expected;
    bool marksMoved;
  };
  const std::vector<Case> cases = {
      {"watched", 1.6, {"display p", "overlay kept", "ShowSucceeded", "onClose"}, true},
      {"neverHidden", 1.0 + 0.5 + 5.0, {"display p", "overlay kept", "ShowSucceeded", "onClose"}, true},
      {"displayFailed", 1.1, {"ShowFailed", "onClose"}, false},
  };
  LoadingAdsPanel* overlay = AdOverlay();
  for (const auto& c : cases) {
    ShowScript(c.outcome);
    auto m = Started();
    PastTheGate();
    sdk().ClearCalls();
    Journal j;
    Watch(*m, j);
    m->OnInterstitialShowFailed.Add(j.Note("ShowFailed"));
    // Added after the handler in Watch, so its entry follows display p. It records that the
    // overlay is still up at the moment of display.
    m->SendTrackingAdsEvent.Add([&j, overlay](AdMod::AdEventInfo) {
      j.entries.push_back(overlay->IsActive ? "overlay kept" : "overlay gone");
    });
    const int lastLevel = MediationAdManager::LastLevelShowInterstitial = 5;
    // The overlay must be gone before the caller's action runs; were it still up, the entry would
    // read differently and the comparison would fail.
    ASSERT_TRUE(m->TryRequestShowInterstitial("p", [&j, overlay] {
      j.entries.push_back(overlay->IsActive ? "onClose, overlay on" : "onClose");
    })) << c.outcome;
    EXPECT_TRUE(overlay->IsActive) << "the overlay goes up with the request";
    Seconds(0.9);
    EXPECT_EQ(sdk().CountOf("Show"), 0) << "the show waits a second behind the overlay";
    // Stops 0.3 s before the expected close. For displayFailed the sum is 1.1 - 0.9 - 0.3 = -0.1,
    // which gives a negative frame count, so no frame runs and the check happens at 0.9 s.
    Seconds(c.secondsToClose - 0.9 - 0.3);
    EXPECT_TRUE(j.entries.empty() || j.entries.back().rfind("onClose", 0) != 0) << c.outcome << ": closed too early";
    Seconds(0.6);
    EXPECT_EQ(j.entries, c.expected) << c.outcome;
    // Only an ad that reached the screen moves the level mark away from 5; a failed display leaves
    // it, so the player's next chance is not pushed back.
    EXPECT_EQ(MediationAdManager::LastLevelShowInterstitial != lastLevel, c.marksMoved) << c.outcome;
    // However the display ended, the interstitial unit starts a new load cycle.
    int reloads = 0;
    for (const auto& call : sdk().CallsOf("Load"))
      if (call.args.value("unit", "") == Normal()) ++reloads;
    EXPECT_GE(reloads, 1) << c.outcome << ": no new load after the display";
    EXPECT_FALSE(PlaytimeTracker::IsWatchingAds());
    AdMod::AdsManager::Reset();
  }
}

TEST_F(MediationAdManagerTest, TheWatchdogClosesAnUnendedAdAtTimeScaleZeroAndALateHiddenReportIsHarmless) {
  ShowScript("neverHidden", 0.5);
  auto m = Started();
  PastTheGate();
  int closes = 0;
  eng::Time::SetTimeScale(0.f);  // the run's settings pause
  ASSERT_TRUE(m->TryRequestShowInterstitial("p", [&] { ++closes; }));
  // The close is due at 1 + 0.5 + 5 = 6.5 s and the test runs 7. Delays measured in game time
  // would never end at time scale zero.
  Seconds(1.5 + 5.5);
  EXPECT_EQ(closes, 1) << "unscaled time: the overlay clears although game time stands still";
  eng::Time::SetTimeScale(1.f);
  // The SDK's hidden report after the force close runs the close step once more, to no one.
  sdk().Interstitial.OnAdHiddenEvent.Invoke(Normal(), eng::sdk::AdInfo{});
  Frames(2);
  EXPECT_EQ(closes, 1);
}

TEST_F(MediationAdManagerTest, ASecondDisplayWithinTheWatchdogsDelayCancelsTheFirstWatchdog) {
  ShowScript("neverHidden", 0);
  auto m = Started();
  int closes = 0;
  // Counts the manager's own closed event, because these requests skip the checks and pass no
  // close action.
  m->OnInterstitialClosed.Add([&] { ++closes; });
  m->RequestShowInterAdsNoCheck("a");
  Seconds(3);
  // The first show used up the loaded ad, so the unit is made ready by hand for the second
  // request.
  sdk().SetReady(Normal(), true);
  m->RequestShowInterAdsNoCheck("b");
  Frames(3);
  // About 6 s have passed since the first display and 3 since the second. A watchdog takes five
  // seconds, so the first one is overdue and the second is not.
  Seconds(3);
  EXPECT_EQ(closes, 0) << "the first watchdog would have fired by now";
  // Now about 5.5 s after the second display: its watchdog has closed the ad, once.
  Seconds(2.5);
  EXPECT_EQ(closes, 1);
}

TEST_F(MediationAdManagerTest, RewardedOfferOutcomesInTheOrderTheCallerSeesThem) {
  struct Case {
    const char* name;
    std::function<void(MediationAdManager&)> arrange;
    bool result;
    std::vector<std::string> expected;
  };
  auto noRewarded = [this](MediationAdManager&) { sdk().SetReady(Rewarded(), false); };
  // The reward comes only with a completed ad or a spent skip-ad item, and before the close
  // action. A failed display or an early close still runs the close action, so the caller is not
  // left waiting. The two refusals run neither action, unlike a refused interstitial, which still
  // runs its close action.
  const std::vector<Case> cases = {
      {"watched", [this](MediationAdManager&) { ShowScript("watched"); }, true,
       {"display r", "RewardedDisplay", "onVideoRewarded", "onVideoClosed"}},
      {"hidden before the reward", [this](MediationAdManager&) { ShowScript("hiddenEarly"); }, true,
       {"display r", "RewardedDisplay", "onVideoClosed"}},
      {"display failure", [this](MediationAdManager&) { ShowScript("displayFailed"); }, true, {"onVideoClosed"}},
      {"interstitial in its place", [&](MediationAdManager& m) { noRewarded(m); ShowScript("watched"); }, true,
       {"display INTER_FOR_REWARD_r", "ShowSucceeded", "onVideoRewarded", "onVideoClosed"}},
      // The reward only for an interstitial that was on screen.
      {"interstitial in its place fails to display",
       [&](MediationAdManager& m) { noRewarded(m); ShowScript("displayFailed"); }, true, {"onVideoClosed"}},
      {"skip-ad item", [](MediationAdManager&) { DataManager::PlayerData->Currency->SkipAds = 1; }, true,
       {"onVideoRewarded", "onVideoClosed"}},
      {"offline", [](MediationAdManager&) {
         // The item is there but there is no connection, so the case shows that the connection is
         // checked before an item is spent.
         DataManager::PlayerData->Currency->SkipAds = 1;
         eng::Application::SetInternetReachable(false);
       }, false, {}},
      {"no ad at all", [&](MediationAdManager& m) { noRewarded(m); sdk().SetReady(Normal(), false); }, false, {}},
  };
  for (const auto& c : cases) {
    sdk().ClearScript();
    auto m = Started();
    c.arrange(*m);
    Journal j;
    // The journal actions are handed over with the offer itself and so survive its emptying of the
    // lists, while handlers added beforehand would be lost.
    const bool result = m->TryRequestShowRewardedVideo("r", j.Note("onVideoRewarded"), j.Note("onVideoClosed"));
    Watch(*m, j);  // after the offer, which empties the per-request lists
    EXPECT_EQ(result, c.result) << c.name;
    // Long enough for the slowest case, the interstitial in place of the video, and for a stray
    // second callback to show up in the journal.
    Seconds(8);
    EXPECT_EQ(j.entries, c.expected) << c.name;
    if (std::string(c.name) == "offline") { EXPECT_EQ(DataManager::PlayerData->Currency->SkipAds, 1) << "not spent"; }
    if (std::string(c.name) == "skip-ad item") {
      EXPECT_EQ(DataManager::PlayerData->Currency->SkipAds, 0);
      auto saved = Saved();  // spent and saved at once
      ASSERT_TRUE(saved && saved->Currency);
      EXPECT_EQ(saved->Currency->SkipAds, 0);
    }
    eng::Application::SetInternetReachable(true);
    DataManager::PlayerData->Currency->SkipAds = 0;
    AdMod::AdsManager::Reset();
  }
}

TEST_F(MediationAdManagerTest, ASecondOfferDropsTheFirstButNotAnInterstitialRequestStillWaiting) {
  // The first rewarded show is never answered, so its wrappers still wait at the second offer.
  sdk().QueueAnswers("Show:" + Rewarded(),
                     {Answer::Never(), Answer::Succeed({{"outcome", "watched"}, {"seconds", 0.5}})});
  // The interstitial waits a second and then runs for three, so it ends about 4 s after its
  // request, long after the half-second rewarded video. That fixes the expected order.
  sdk().SetAnswer("Show:" + Normal(), Answer::Succeed({{"outcome", "watched"}, {"seconds", 3}}));
  auto m = Started();
  PastTheGate();
  Journal j;
  ASSERT_TRUE(m->TryRequestShowInterstitial("next level", j.Note("next level")));
  ASSERT_TRUE(m->TryRequestShowRewardedVideo("first", j.Note("first rewarded"), j.Note("first closed")));
  // The first offer used up the loaded video, so the unit must be made ready again or the second
  // offer would find no rewarded ad.
  sdk().SetReady(Rewarded(), true);
  ASSERT_TRUE(m->TryRequestShowRewardedVideo("second", j.Note("second rewarded"), j.Note("second closed")));
  Seconds(8);
  // Neither action of the first offer may appear: the second one replaces them for good.
  EXPECT_EQ(j.entries, (std::vector<std::string>{"second rewarded", "second closed", "next level"}))
      << "the waiting interstitial's close action survives the rewarded offers";
}

TEST_F(MediationAdManagerTest, AFullScreenAdTakesTheAppsFocusAndStopsGameTime) {
  ShowScript("watched", 3);
  auto m = Started();
  std::vector<std::string> app;
  world_->app().focusChanged.Add([&](bool f) { app.push_back(f ? "focus" : "no focus"); });
  world_->app().pauseChanged.Add([&](bool p) { app.push_back(p ? "pause" : "resume"); });
  ASSERT_TRUE(m->TryRequestShowRewardedVideo("r", nullptr, nullptr));
  // A few frames let the SDK's answer come back and the ad open; game time is read only after
  // that.
  Frames(3);
  EXPECT_TRUE(sdk().CurrentAd().has_value());
  const double gameTime = eng::Time::time();
  Seconds(1);
  // A full second of frames runs with the ad open and game time does not move at all, so the
  // values can be compared exactly.
  EXPECT_EQ(eng::Time::time(), gameTime);
  EXPECT_TRUE(PlaytimeTracker::IsWatchingAds());
  Seconds(3);
  EXPECT_FALSE(sdk().CurrentAd().has_value());
  EXPECT_GT(eng::Time::time(), gameTime);
  // The events nest: focus goes first and comes back last, with pause and resume between them.
  EXPECT_EQ(app, (std::vector<std::string>{"no focus", "pause", "resume", "focus"}));
  EXPECT_EQ(DataManager::PlayerData->AdsWatchedAmount->AdsRewardedCount, 1);
}

}  // namespace
}  // namespace ads_test

namespace ads_test {
namespace {

// The fixture class is visible here because this unnamed namespace is the same one that was opened
// above in this source file.
TEST_F(MediationAdManagerTest, SecondsBetweenInterstitialsByLevelFromTheRemoteTable) {
  struct Case {
    std::string text;
    int level;
    int seconds;
  };
  // The highest key not above the level decides: level 9 takes the entry for 2, which is 180.
  // Level 0 lies below the first key and takes that entry, 300. A text that yields no pairs gives
  // 0 seconds.
  const std::vector<Case> cases = {
      {R"( {"1":300, "2":180})", 0, 300}, {R"( {"1":300, "2":180})", 1, 300}, {R"( {"1":300, "2":180})", 2, 180},
      {R"( {"1":300, "2":180})", 9, 180}, {"", 1, 0},                       {"junk", 1, 0},
  };
  for (const auto& c : cases) {
    RemoteConfigDatas::InterAdsIntervalAndroidValue = c.text;
    EXPECT_EQ(MediationAdManager::GetTimeToDisplayInterstitialAds(c.level), c.seconds) << c.text << " @" << c.level;
  }
  // The remote values are static, so the last text tried here would otherwise carry over into
  // later tests.
  RemoteConfigDatas::ResetToDefaults();
}

}  // namespace
}  // namespace ads_test
