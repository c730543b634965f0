/*
 * Pins down the event rules of BaseAdManager through the inert NoAdManager, then the AdsManager
 * holder and eng::AtomicEvent on their own. A raiser only queues its work; handlers run inside
 * GameTimeManager::Drain, so the tests raise, drain and then compare a Journal. Two separate
 * things empty a handler list: the first raise of a one-shot event, and Dispose for the
 * per-request events. A handler that must hear more than one request therefore depends on which
 * event it was added to.
 */
#include <gtest/gtest.h>

#include <thread>

#include "engine/core/AtomicEvent.h"
#include "services/ads/AdsFixture.h"
#include "services/ads/NoAdManager.h"

namespace ads_test {
namespace {

using AdMod::BaseAdManager;
using AdMod::NoAdManager;

// The inert manager with its raisers reachable.
class RaisingManager : public NoAdManager {
 public:
  using BaseAdManager::InvokeBannerAdLoaded;
  using BaseAdManager::InvokeInterstitialClosed;
  using BaseAdManager::InvokeVideoClosed;
  using BaseAdManager::InvokeVideoRewarded;
};

using BaseAdManagerTest = AdsWorld;

TEST_F(BaseAdManagerTest, RaisersQueueEvenOnTheMainThreadAndOneShotListsHearOneRaise) {
  auto m = std::make_shared<RaisingManager>();
  Journal j;
  m->OnVideoClosed.Add(j.Note("closed"));
  m->OnBannerAdLoaded.Add(j.Note("banner"));
  m->OnVideoRewarded.Add([&](double amount) { j.entries.push_back("reward " + std::to_string(int(amount))); });

  // The raise order, reward then closed then banner, differs from the order in which the handlers
  // were added, so the journal shows that the queue keeps the order of the raises.
  m->InvokeVideoRewarded(3);
  m->InvokeVideoClosed();
  m->InvokeBannerAdLoaded();
  EXPECT_TRUE(j.entries.empty()) << "a raiser on the main thread still waits for the drain";
  GameTimeManager::Drain();
  EXPECT_EQ(j.entries, (std::vector<std::string>{"reward 3", "closed", "banner"}));

  // All three are raised again with no handler added in between; only the banner handler is still
  // there to hear it.
  m->InvokeVideoRewarded(1);
  m->InvokeVideoClosed();
  m->InvokeBannerAdLoaded();
  GameTimeManager::Drain();
  EXPECT_EQ(j.entries, (std::vector<std::string>{"reward 3", "closed", "banner", "banner"}))
      << "one-shot lists were emptied by their first raise; the banner list was not";

  // A raise made by a handler inside a drain fires later in that same drain.
  m->OnInterstitialClosed.Add(j.Note("inter closed"));
  // The inner raise is queued while the drain is already running, so a drain has to pick up work
  // added during it and not stop at what was queued when it began.
  GameTimeManager::ExecuteOnMainThread([&] { m->InvokeInterstitialClosed(); });
  GameTimeManager::Drain();
  EXPECT_EQ(j.entries.back(), "inter closed");
}

TEST_F(BaseAdManagerTest, ARaiseQueuedBeforeTheManagerIsGoneDoesNothing) {
  auto m = std::make_shared<RaisingManager>();
  int heard = 0;
  m->OnVideoClosed.Add([&] { ++heard; });
  m->InvokeVideoClosed();
  // The raise is still queued when the last owner lets go. The queued step must cope with a
  // manager that no longer exists and must not deliver the event after its death.
  m.reset();
  GameTimeManager::Drain();
  EXPECT_EQ(heard, 0);
}

TEST_F(BaseAdManagerTest, DisposeEmptiesTheFourteenPerRequestListsOnly) {
  // Each case pairs an event with a way to add a handler and a way to count handlers, so events
  // with different handler signatures fit in one table.
  RaisingManager m;
  struct Case {
    const char* name;
    std::function<std::size_t()> count;
    std::function<void()> add;
    bool emptied;
  };
  auto none = [] {};
  std::vector<Case> cases;
// The macro serves the 18 events whose handlers take no argument, and #ev turns the member name
// into the failure label. The four events with an argument need a handler of their own type and
// are added by hand below.
#define ADS_CASE(ev, emptied) \
  cases.push_back({#ev, [&] { return m.ev.Count(); }, [&] { m.ev.Add(none); }, emptied})
  ADS_CASE(OnBannerAdLoaded, false);
  ADS_CASE(OnBannerAdFailedToLoad, false);
  ADS_CASE(OnBannerAdClicked, true);
  ADS_CASE(OnBannerAdShowed, false);
  ADS_CASE(OnBannerAdHide, false);
  ADS_CASE(OnVideoLoaded, true);
  ADS_CASE(OnVideoFailedToLoad, true);
  ADS_CASE(OnVideoFailedToShow, true);
  ADS_CASE(OnRewardedAdDisplay, true);
  ADS_CASE(OnRewardedVideoClicked, false);
  ADS_CASE(OnVideoClosed, true);
  ADS_CASE(OnInterstitialLoaded, true);
  ADS_CASE(OnInterstitialFailedToLoad, true);
  ADS_CASE(OnInterstitialClosed, true);
  ADS_CASE(OnInterstitialShowSucceeded, true);
  ADS_CASE(OnInterstitialShowFailed, true);
  ADS_CASE(OnInterstitialClicked, true);
  ADS_CASE(OnAdInitialized, true);
#undef ADS_CASE
  cases.push_back({"OnVideoRewarded", [&] { return m.OnVideoRewarded.Count(); }, [&] { m.OnVideoRewarded.Add([](double) {}); }, true});
  cases.push_back({"OnAdImpression", [&] { return m.OnAdImpression.Count(); },
                   [&] { m.OnAdImpression.Add([](AdMod::AdImpressionData) {}); }, false});
  cases.push_back({"OnBackgroundAdImpression", [&] { return m.OnBackgroundAdImpression.Count(); },
                   [&] { m.OnBackgroundAdImpression.Add([](eng::sdk::AdInfo) {}); }, false});
  cases.push_back({"SendTrackingAdsEvent", [&] { return m.SendTrackingAdsEvent.Count(); },
                   [&] { m.SendTrackingAdsEvent.Add([](AdMod::AdEventInfo) {}); }, false});
  // 18 + 4 = 22. An event newly added to the manager needs a row here as well, with a decision on
  // whether Dispose empties it.
  ASSERT_EQ(cases.size(), 22u);
  for (auto& c : cases) c.add();
  m.Dispose();
  int emptied = 0;
  for (auto& c : cases) {
    // Checked in both directions: a per-request list that keeps its handler fails, and so does a
    // lasting list that loses it.
    EXPECT_EQ(c.count() == 0, c.emptied) << c.name;
    emptied += c.emptied;
  }
  EXPECT_EQ(emptied, 14);
}

TEST_F(BaseAdManagerTest, AdPlatformOfANetworkNameTakesTheFirstMatchingFragment) {
  // A fragment may stand anywhere in the name, as in myIronSourceNetwork, and APPLOVIN_EXCHANGE
  // matches despite its capitals. AdMob-Vungle bidding holds two fragments and gives AdMob. An
  // empty name gives Unknown, while a name that matches no fragment gives Other.
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"", "Unknown"},
      {"Google AdMob", "AdMob"},
      {"AdMob-Vungle bidding", "AdMob"},
      {"APPLOVIN_EXCHANGE", "AppLovin"},
      {"Unity Ads", "UnityAds"},
      {"Liftoff Vungle", "Vungle"},
      {"myIronSourceNetwork", "IronSource"},
      {"Chartboost", "Chartboost"},
      {"Pangle", "Other"},
  };
  for (const auto& [name, platform] : cases) EXPECT_EQ(BaseAdManager::GetAdPlatform(name), platform) << name;
}

TEST_F(BaseAdManagerTest, TheInertManagerRunsBothActionsAtOnceAndStillSaysNothingWasShown) {
  NoAdManager m;
  Journal j;
  // No drain is needed here: both actions run inside the call, the reward first. A false result
  // therefore does not tell the caller that its actions were skipped. Null actions are accepted
  // too.
  EXPECT_FALSE(m.TryRequestShowRewardedVideo("p", j.Note("rewarded"), j.Note("closed")));
  EXPECT_EQ(j.entries, (std::vector<std::string>{"rewarded", "closed"}));
  EXPECT_FALSE(m.TryRequestShowRewardedVideo("p", nullptr, nullptr));
  EXPECT_FALSE(m.TryRequestShowInterstitial("p", j.Note("inter")));
  EXPECT_EQ(j.entries.back(), "inter");
}

TEST_F(BaseAdManagerTest, TheHolderMakesOneManagerAndStartsTheServiceOnce) {
  BaseAdManager* a = AdMod::AdsManager::Instance();
  BaseAdManager* b = AdMod::AdsManager::Instance();
  EXPECT_EQ(a, b);
  EXPECT_NE(dynamic_cast<MediationAdManager*>(a), nullptr);
  // The first Instance call both creates the manager and starts the SDK; the second returns the
  // same pointer and starts nothing.
  EXPECT_EQ(sdk().CountOf("InitializeSdk"), 1);
  AdMod::AdsManager::Reset();
  // Current only looks: after a reset it returns null and does not create a manager, unlike
  // Instance.
  EXPECT_EQ(AdMod::AdsManager::Current(), nullptr);
  AdMod::AdsManager::Instance();
  EXPECT_EQ(sdk().CountOf("InitializeSdk"), 2) << "after a reset the next instance is a fresh, started one";
}

TEST(AtomicEventTest, SubscribersComeAndGoFromOtherThreadsWhileItIsRaised) {
  eng::AtomicEvent<int> e;
  std::atomic<long> sum{0};
  const auto keep = e.Add([&](int v) { sum += v; });
  std::atomic<bool> stop{false};
  std::thread churn([&] {
    // Each pass removes the handler it added before it looks at stop again, so after the join only
    // the long-lived handler is left. The last check, HasHandlers, relies on that.
    while (!stop) {
      const auto id = e.Add([](int) {});
      e.Remove(id);
    }
  });
  for (int i = 0; i < 20000; ++i) e.Invoke(1);
  stop = true;
  churn.join();
  // 20000 raises of 1 add up to 20000, so a raise missed or delivered twice during the churn would
  // show in the sum.
  EXPECT_EQ(sum.load(), 20000) << "the long-lived handler heard every raise";
  EXPECT_TRUE(e.Remove(keep));
  // An id is good for one removal; the second attempt reports false.
  EXPECT_FALSE(e.Remove(keep));
  EXPECT_FALSE(e.HasHandlers());
}

}  // namespace
}  // namespace ads_test
