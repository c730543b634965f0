/*
 * Checks how ServiceManager ties analytics, attribution and ads together at run time. The wiring
 * tests first place the managers they need, then call Bootstrap, which adds the component and runs
 * one frame so that its start can find them. From there they raise attribution events or show an
 * ad, let frames pass, and read back what arrived as analytics events or in the attribution fake.
 * The advertising id test needs no ServiceManager object, since it goes through static calls and
 * scripted cloud answers.
 */
#include <gtest/gtest.h>

#include "engine/sdk/LocalCloudServicesPlatform.h"
#include "services/AnalyticsEventName.h"
#include "services/ServiceManager.h"
#include "services/ads/AdsFixture.h"

namespace ads_test {
namespace {

class ServiceManagerTest : public AdsWorld {
 protected:
  ServiceManager* Bootstrap() {
    ServiceManager* s = eng::GameObject::Create("Services")->AddComponent<ServiceManager>();
    Frames(1);  // its start wires the services
    return s;
  }
  eng::sdk::LocalCloudServicesPlatform& cloud() { return world_->Service<eng::sdk::LocalCloudServicesPlatform>(); }
};

TEST_F(ServiceManagerTest, AnAttributionBeforeAnalyticsIsReadyIsHeldAndDeliveredExactlyOnce) {
  AnalyticsManager* analyticsManager = MakeAnalytics();
  AttributionManager* attribution = MakeAttribution();
  ServiceManager* s = Bootstrap();
  ASSERT_FALSE(s->analyticsReady());

  eng::sdk::AttributionRecord first, second;
  first.trackerName = "spring";
  second.trackerName = "summer";
  // Both records arrive while analyticsReady() is false and share one slot, so "summer" overwrites
  // "spring" and "spring" is never sent.
  attribution->OnAttributionChanged.Invoke(first);
  attribution->OnAttributionChanged.Invoke(second);
  EXPECT_EQ(s->pendingAttribution()->trackerName, "summer") << "a later record replaces the held one";

  analyticsManager->InitAnalyticsApp();
  Settle(12);
  ASSERT_TRUE(s->analyticsReady());
  EXPECT_FALSE(s->pendingAttribution().has_value());
  // The slot is already empty here; settling once more gives a repeated delivery time to show up
  // before the events are counted.
  Settle();
  auto delivered = EventsNamed(AnalyticsEventName::CALLBACK_ATTRIO_ATRIBUTES);
  ASSERT_EQ(delivered.size(), 1u) << "delivered exactly once";
  EXPECT_EQ(services_test::TextParam(delivered[0], "trackername"), "summer");

  // Afterwards records go straight through.
  eng::sdk::AttributionRecord third;
  third.trackerName = "autumn";
  attribution->OnAttributionChanged.Invoke(third);
  EXPECT_FALSE(s->pendingAttribution().has_value());
  Settle();
  delivered = EventsNamed(AnalyticsEventName::CALLBACK_ATTRIO_ATRIBUTES);
  ASSERT_EQ(delivered.size(), 2u);
  EXPECT_EQ(services_test::TextParam(delivered[1], "trackername"), "autumn");
}

TEST_F(ServiceManagerTest, AdsReadyStartsAttributionAndImpressionsReachBothServices) {
  ReadyAnalytics();
  AttributionManager* wrapper = MakeAttribution();
  auto m = std::make_shared<MediationAdManager>();
  AdMod::AdsManager::Hold(m);
  Bootstrap();
  // Wiring alone must not start attribution; it waits for the ad SDK, which Initialize() brings up
  // below.
  EXPECT_FALSE(wrapper->IsInitialized);
  m->Initialize();
  Frames(6);
  EXPECT_TRUE(attribution().Started()) << "started once the ad SDK reported ready";
  EXPECT_EQ(cloud().EnvironmentName(), "production");

  Seconds(11);
  ASSERT_TRUE(m->TryRequestShowRewardedVideo("ad_shop_diamon", nullptr, nullptr));
  Frames(6);
  EXPECT_EQ(EventsNamed("ad_impression").size(), 1u);
  EXPECT_EQ(services_test::TextParam(OnlyEvent("ad_display"), "placement"), "ad_shop_diamon");
  // The workers are joined before the list is read, so a revenue record still in progress is not
  // missed.
  attribution().JoinWorkers();
  ASSERT_EQ(attribution().AdRevenues().size(), 1u);
  EXPECT_EQ(attribution().AdRevenues()[0].adUnit, m->rewardedAdUnitId);
}

TEST_F(ServiceManagerTest, TheAdvertisingIdIsEmptyWhenThePlatformCannotSayOrHasNone) {
  EXPECT_EQ(ServiceManager::GetIDFA(), "");
  cloud().SetAnswer("GetAdvertisingId", Answer::Succeed("38400000-8cf0-11bd-b23e-10b96e40000d"));
  EXPECT_EQ(ServiceManager::GetIDFA(), "38400000-8cf0-11bd-b23e-10b96e40000d");
  // One failure is seen through two calls: GetGoogleAdId() lets the SdkError out, while GetIDFA()
  // turns it into an empty string and does not fall back on the id it returned before.
  cloud().SetAnswer("GetAdvertisingId", Answer::Fail(1, "no play services"));
  EXPECT_THROW(ServiceManager::GetGoogleAdId(), eng::sdk::SdkError);
  EXPECT_EQ(ServiceManager::GetIDFA(), "");
}

}  // namespace
}  // namespace ads_test
