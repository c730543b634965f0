#include <gtest/gtest.h>

#include <thread>

#include "engine/reflect/FieldCodecs.h"
#include "engine/sdk/LocalAttributionService.h"
#include "engine/sdk/LocalSocialSdk.h"
#include "support/HeadlessWorld.h"

using nlohmann::json;
using namespace eng::sdk;

namespace {

class AttributionStandInTest : public testing_support::HeadlessWorld {
 protected:
  LocalAttributionService& sdk() { return world_->Service<LocalAttributionService>(); }
  // Steps before joining, so work the frame hands to a worker has finished by the time a test
  // reads what its callback wrote.
  void Settle() {
    Step();
    sdk().JoinWorkers();
  }
  // The callbacks capture this and write into the fixture, so the fixture must outlive a session
  // started with this config.
  AttributionConfig Config() {
    AttributionConfig c;
    c.appToken = "abcdef123456";
    c.trackingSucceeded = [this](AttributionSessionSuccess s) {
      std::lock_guard l(m);
      log.push_back("ok " + s.adid);
      offMain = std::this_thread::get_id() != mainId;
    };
    c.trackingFailed = [this](AttributionSessionFailure f) {
      std::lock_guard l(m);
      log.push_back("fail " + f.message);
    };
    c.attributionChanged = [this](std::optional<AttributionRecord> r) {
      std::lock_guard l(m);
      log.push_back("attribution " + (r ? r->campaign : std::string("none")));
    };
    return c;
  }
  // Guards log and offMain on the callback side. The test bodies read both without it, which
  // relies on Settle() having joined the workers first.
  std::mutex m;
  std::vector<std::string> log;
  bool offMain = false;
  std::thread::id mainId = std::this_thread::get_id();
};

TEST_F(AttributionStandInTest, StartRefusesBadTokensAndScriptedFailures) {
  auto c = Config();
  // Each token departs from the accepted form of twelve lower-case letters and digits: empty, five
  // characters, upper case, thirteen characters.
  for (const char* token : {"", "short", "ABCDEF123456", "abcdef1234567"}) {
    c.appToken = token;
    EXPECT_THROW(sdk().Start(c), SdkError) << token;
  }
  // The queue is used in order: the first valid Start() takes the failure, throws and leaves
  // Started() false, and the second takes the success.
  sdk().QueueAnswers("Start", {eng::StandIn::Answer::Fail(1), eng::StandIn::Answer::Succeed()});
  EXPECT_THROW(sdk().Start(Config()), SdkError);
  EXPECT_FALSE(sdk().Started());
  sdk().Start(Config());
  EXPECT_TRUE(sdk().Started());
}

TEST_F(AttributionStandInTest, ASessionReportsOnTheWorkerThenTheAttributionOnce) {
  AttributionRecord rec;
  rec.campaign = "Summer_Promo_US";
  rec.network = "Organic";
  sdk().SetAttribution(rec);
  sdk().SetAnswer("Session", eng::StandIn::Answer::Succeed({{"adid", "adid-1"}}));
  sdk().Start(Config());
  Settle();
  ASSERT_EQ(log, (std::vector<std::string>{"ok adid-1", "attribution Summer_Promo_US"}));
  EXPECT_TRUE(offMain);
  sdk().Start(Config());  // a second start is ignored
  Settle();
  // Still two entries, since a session run a second time would have added to the log.
  EXPECT_EQ(log.size(), 2u);

  std::optional<AttributionRecord> asked;
  std::optional<std::string> adid;
  sdk().GetAttributionAsync([&](std::optional<AttributionRecord> r) { asked = r; });
  sdk().GetAdidAsync([&](std::optional<std::string> a) { adid = a; });
  Settle();
  ASSERT_TRUE(asked);
  EXPECT_EQ(asked->network, "Organic");
  EXPECT_EQ(adid, "adid-1");
}

TEST_F(AttributionStandInTest, AFailedSessionCanBeLaunchedAgain) {
  sdk().QueueAnswers("Session", {eng::StandIn::Answer::Fail(1, "server down"), eng::StandIn::Answer::Succeed()});
  sdk().Start(Config());
  Settle();
  EXPECT_FALSE(sdk().SessionActive());
  // Begins with a value so that the check below proves the callback ran and passed nothing; an
  // empty start would hold even without a call.
  std::optional<std::string> adid = "x";
  sdk().GetAdidAsync([&](std::optional<std::string> a) { adid = a; });
  Settle();
  EXPECT_FALSE(adid);
  sdk().Start(Config());
  Settle();
  EXPECT_TRUE(sdk().SessionActive());
  ASSERT_EQ(log.size(), 2u);
  EXPECT_EQ(log[0], "fail server down");
  // The second answer scripts no adid, so only the prefix is compared.
  EXPECT_EQ(log[1].substr(0, 3), "ok ");
}

TEST_F(AttributionStandInTest, EventsAreAcceptedOnlyWhileASessionIsUpAndEnabled) {
  AttributionEvent e("game_start");
  e.AddCallbackParameter("current_stage", "3");
  sdk().TrackEvent(e);
  sdk().Start(Config());
  Settle();
  sdk().TrackEvent(e);
  sdk().TrackEvent(AttributionEvent(""));
  sdk().SetEnabled(false);
  sdk().TrackEvent(e);
  // Enabling again needs no new Start(): the ad revenue and the purchase below are both accepted.
  sdk().SetEnabled(true);
  AdRevenueRecord rev{"applovin_max_sdk", 0.012, "USD", "AdMob", "unit", "ad_shop_energy"};
  sdk().TrackAdRevenue(rev);
  AttributionEvent buy("tok123");
  buy.SetRevenue(3.99, "EUR");
  PurchaseVerification result = PurchaseVerification::Unknown;
  sdk().VerifyAndTrackPlayStorePurchase(buy, [&](PurchaseVerification v) { result = v; });
  Settle();

  // Counts calls, not acceptances. Of the four, the one before Start(), the one with an empty
  // token and the one made while disabled are dropped, which leaves one tracked event.
  EXPECT_EQ(sdk().CountOf("TrackEvent"), 4);
  ASSERT_EQ(sdk().TrackedEvents().size(), 1u);
  EXPECT_EQ(sdk().TrackedEvents()[0].callbackParameters[0].second, "3");
  ASSERT_EQ(sdk().AdRevenues().size(), 1u);
  EXPECT_EQ(sdk().AdRevenues()[0].placement, "ad_shop_energy");
  EXPECT_EQ(result, PurchaseVerification::Passed);
  ASSERT_EQ(sdk().StorePurchases().size(), 1u);
  EXPECT_DOUBLE_EQ(*sdk().StorePurchases()[0].revenue, 3.99);
}

class SocialStandInTest : public testing_support::HeadlessWorld {
 protected:
  LocalSocialSdk& sdk() { return world_->Service<LocalSocialSdk>(); }
};

TEST_F(SocialStandInTest, InitCompletesOnTheMainThreadAtTheNextFrame) {
  int completed = 0;
  std::vector<bool> shown;
  sdk().Init([&] { ++completed; }, [&](bool s) { shown.push_back(s); });
  EXPECT_FALSE(sdk().IsInitialized());
  Step();
  EXPECT_EQ(completed, 1);
  EXPECT_TRUE(sdk().IsInitialized());
  sdk().ActivateApp();
  EXPECT_EQ(sdk().Activations(), 1);
  // Both changes are made before a single Step(), and they arrive as two calls in order instead of
  // being merged into the last state.
  sdk().SimulateGameShown(false);
  sdk().SimulateGameShown(true);
  Step();
  EXPECT_EQ(shown, (std::vector<bool>{false, true}));
}

TEST_F(SocialStandInTest, AFailedInitCompletesButActivationIsRefused) {
  sdk().SetAnswer("Init", eng::StandIn::Answer::Fail(1));
  int completed = 0;
  sdk().Init([&] { ++completed; }, nullptr);
  Step();
  // Completion says that the attempt ended, not that it worked; IsInitialized() tells the two
  // apart.
  EXPECT_EQ(completed, 1);
  EXPECT_FALSE(sdk().IsInitialized());
  sdk().ActivateApp();
  EXPECT_EQ(sdk().Activations(), 0);
  // The refused call is still recorded, hence one counted call against zero activations.
  EXPECT_EQ(sdk().CountOf("ActivateApp"), 1);
}

}  // namespace
