#include "ServicesFixture.h"

#include <thread>

#include "engine/core/Time.h"
#include "services/SocialSdkManager.h"
#include "services/TrackingEvent.h"
#include "services/ads/AdImpressionData.h"

using namespace services_test;
using eng::StandIn;

namespace {

class AttributionManagerTest : public ServicesWorld {};

TEST_F(AttributionManagerTest, AnEmptyAppTokenStartsNothing) {
  auto* a = MakeAttribution("");
  a->InitAttributionApp();
  Settle(3);
  EXPECT_EQ(attribution().CountOf("Start"), 0);
  EXPECT_FALSE(a->IsInitialized);
}

TEST_F(AttributionManagerTest, AtMostFourStartsEvenWhenTrackingFailsLater) {
  // The first three starts throw and the fourth succeeds, so the limit is reached by a start that
  // works. Its session then fails, which asks for a fifth attempt that must not happen.
  attribution().QueueAnswers("Start", {StandIn::Answer::Fail(1), StandIn::Answer::Fail(1), StandIn::Answer::Fail(1),
                                       StandIn::Answer::Succeed()});
  attribution().SetAnswer("Session", StandIn::Answer::Fail(2, "offline"));
  auto* a = MakeAttribution();
  a->InitAttributionApp();
  // Read without running a frame first: all four attempts take place inside InitAttributionApp.
  EXPECT_EQ(a->Attempts(), 4);
  EXPECT_EQ(attribution().CountOf("Start"), 4);
  // One call each, although Start ran four times: these steps follow a start that succeeded, not
  // the three that threw.
  EXPECT_EQ(attribution().CountOf("TrackThirdPartySharing"), 1);
  EXPECT_EQ(attribution().CountOf("SetEnabled"), 1);
  // The session of the fourth start fails: the retry it queues returns at once.
  Settle(6);
  EXPECT_FALSE(a->IsInitialized);
  EXPECT_EQ(a->Attempts(), 4);
  EXPECT_EQ(attribution().CountOf("Start"), 4);
}

TEST_F(AttributionManagerTest, FourThrowingStartsLeaveTheServiceUnstarted) {
  // SetAnswer gives the same answer to each call, whereas QueueAnswers hands out one per call, so
  // here all four starts throw.
  attribution().SetAnswer("Start", StandIn::Answer::Fail(1));
  auto* a = MakeAttribution();
  a->InitAttributionApp();
  EXPECT_EQ(a->Attempts(), 4);
  EXPECT_EQ(attribution().CountOf("Start"), 4);
  EXPECT_FALSE(attribution().Started());
  // Events are still handed to the service.
  AttributionManager::TrackEvent(eng::sdk::AttributionEvent("game_start"));
  Settle(2);
  EXPECT_EQ(attribution().CountOf("TrackEvent"), 1);
}

TEST_F(AttributionManagerTest, TheAttributionIsReadOnTheMainThreadOnly) {
  // Analytics must be ready first, because the attribution ends up in its user properties and a
  // property set before readiness is dropped.
  ReadyAnalytics();
  eng::sdk::AttributionRecord r;
  r.campaign = "";
  r.network = "";
  attribution().SetAttribution(r);
  auto* a = MakeAttribution();
  std::vector<std::thread::id> seenOn;
  // Added before the start so that the first notification is recorded too.
  a->OnAttributionChanged.Add([&](std::optional<eng::sdk::AttributionRecord>) { seenOn.push_back(std::this_thread::get_id()); });
  a->InitAttributionApp();
  // The session answers on the service's thread; the record is taken up on the main thread.
  Settle(6);
  EXPECT_TRUE(a->IsInitialized);
  // Without this the loop below would pass on an empty list.
  ASSERT_FALSE(seenOn.empty());
  for (auto id : seenOn) EXPECT_EQ(id, std::this_thread::get_id());
  EXPECT_EQ(AttributionManager::CAMPAIGN, "Unknown");
  EXPECT_EQ(AttributionManager::NETWORK, "Unknown");
  EXPECT_EQ(analytics().UserProperty("campaign"), "Unknown");
  EXPECT_EQ(analytics().UserProperty("network"), "Unknown");
  // Asked again once tracking started.
  EXPECT_EQ(attribution().CountOf("GetAttributionAsync"), 1);
}

TEST_F(AttributionManagerTest, EventsAndImpressionRevenueReachTheService) {
  auto* a = MakeAttribution();
  a->InitAttributionApp();
  Settle(4);
  eng::sdk::AttributionEvent e("game_end");
  e.AddCallbackParameter("progress", "100");
  AttributionManager::TrackEvent(e);
  EXPECT_EQ(attribution().CountOf("TrackEvent"), 0);  // queued for the main thread
  AdMod::AdImpressionData imp;
  imp.Revenue = 0.02;
  imp.NetworkName = "AdMob";
  imp.AdUnitIdentifier = "0123456789abcdef";
  imp.Placement = "ad_lose_home";
  // Joining at once keeps the captured references valid for the thread's whole run, and the work
  // it queued is in place before Settle.
  std::thread([&] { a->OnAdImpression(imp); }).join();  // the ad SDK reports from its own thread
  Settle(2);
  const auto events = attribution().TrackedEvents();
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0].callbackParameters[0].second, "100");
  const auto revenues = attribution().AdRevenues();
  ASSERT_EQ(revenues.size(), 1u);
  const auto& rev = revenues[0];
  // On this path the source is the manager's own adRevenueSource; the tracker test below passes
  // its source as an argument.
  EXPECT_EQ(rev.source, a->adRevenueSource);
  EXPECT_EQ(rev.currency, "USD");
  EXPECT_EQ(rev.network, "AdMob");
  EXPECT_EQ(rev.adUnit, "0123456789abcdef");
  EXPECT_EQ(rev.placement, "ad_lose_home");
}

// An ad's revenue reported through the tracker: in USD, the platform as its source, the
// placement given or else the ad's own, handed to the service on the main thread only.
TEST_F(AttributionManagerTest, AdRevenueFromTheTrackerReachesTheServiceOnTheMainThread) {
  MakeAttribution()->InitAttributionApp();
  Settle(4);
  AdMod::AdImpressionData ad;
  ad.Revenue = 0.0125;
  ad.NetworkName = "Unity";
  ad.AdUnitIdentifier = "unit-7";
  ad.Placement = "ad_endgame_reward";
  struct Row {
    const char* what;
    const char* placement;
    const char* expected;
  };
  const Row rows[] = {{"the placement given", "ad_lose_home", "ad_lose_home"},
                      {"the ad's own when none is given", "", "ad_endgame_reward"}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    // The service keeps revenues from earlier rows, so each row checks for one more than before (0
    // to 1, then 1 to 2) and looks at the last entry.
    const std::size_t before = attribution().AdRevenues().size();
    std::thread([&] { TrackingEvent::TrackRevenueAttributionEvent(ad, "applovin_max_sdk", row.placement); }).join();
    EXPECT_EQ(attribution().AdRevenues().size(), before);  // not yet: queued for the main thread
    Settle(2);
    const auto revenues = attribution().AdRevenues();
    ASSERT_EQ(revenues.size(), before + 1);
    const auto& rev = revenues.back();
    EXPECT_EQ(rev.source, "applovin_max_sdk");
    EXPECT_DOUBLE_EQ(rev.revenue, 0.0125);
    EXPECT_EQ(rev.currency, "USD");
    EXPECT_EQ(rev.network, "Unity");
    EXPECT_EQ(rev.adUnit, "unit-7");
    EXPECT_EQ(rev.placement, row.expected);
  }
}

TEST_F(AttributionManagerTest, ASecondManagerIsDestroyed) {
  auto* first = MakeAttribution();
  MakeAttribution();
  // Gives the second manager a frame to be started and removed before Instance is read.
  Step();
  EXPECT_EQ(AttributionManager::Instance(), first);
}

class SocialSdkManagerTest : public ServicesWorld {};

TEST_F(SocialSdkManagerTest, StartsTheSdkThenReportsActivation) {
  eng::GameObject::Create("Social")->AddComponent<SocialSdkManager>();
  // Still zero right after creation: activation waits for the SDK's initialisation, which
  // completes during the next Step.
  EXPECT_EQ(social().Activations(), 0);
  Step();
  EXPECT_TRUE(social().IsInitialized());
  EXPECT_EQ(social().Activations(), 1);
  // Already initialised: activation at once.
  eng::GameObject::Create("Social2")->AddComponent<SocialSdkManager>();
  // No Step in between: with the SDK already initialised, the second component activates while it
  // is being added, and Init is not called again.
  EXPECT_EQ(social().Activations(), 2);
  EXPECT_EQ(social().CountOf("Init"), 1);
}

TEST_F(SocialSdkManagerTest, TheSdksScreensPauseAndResumeTheGame) {
  eng::GameObject::Create("Social")->AddComponent<SocialSdkManager>();
  Step();
  // False means that the SDK covers the game with a screen of its own. The time scale drops to 0
  // for as long as that lasts and returns to 1 on true.
  social().SimulateGameShown(false);
  Step();
  EXPECT_EQ(eng::Time::timeScale(), 0.f);
  social().SimulateGameShown(true);
  Step();
  EXPECT_EQ(eng::Time::timeScale(), 1.f);
}

TEST_F(SocialSdkManagerTest, AFailedInitReportsNoActivation) {
  social().SetAnswer("Init", StandIn::Answer::Fail(1));
  eng::GameObject::Create("Social")->AddComponent<SocialSdkManager>();
  Step();
  // Counts the calls themselves, so that even an activation attempt after the failed Init would be
  // noticed.
  EXPECT_EQ(social().CountOf("ActivateApp"), 0);
}

}  // namespace
