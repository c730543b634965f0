/*
 * Runs the ads demo scene in stepped time, requests one rewarded offer and checks both the
 * analytics log file and the player's ad counter. The ad and analytics services finish work
 * outside the frame loop, so the fixture joins them after every step and again before the world
 * goes.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "data/service/DataManager.h"
#include "engine/core/Scene.h"
#include "engine/sdk/LocalAdMediationSdk.h"
#include "engine/sdk/LocalAnalyticsService.h"
#include "framework/shell/GameTimeManager.h"
#include "services/ads/AdsManager.h"
#include "support/HeadlessWorld.h"
#include "tools/ads/AdsDemo.h"

namespace {

class AdsDemoTest : public testing_support::HeadlessWorld {
 protected:
  // The joins come before world_.reset() because the services are reached through the world.
  // PlayerData is static and would otherwise carry over into the next test.
  void TearDown() override {
    AdMod::AdsManager::Reset();
    world_->Service<eng::sdk::LocalAdMediationSdk>().JoinCallbacks();
    world_->Service<eng::sdk::LocalAnalyticsService>().JoinWorkers();
    GameTimeManager::Drain();
    world_.reset();
    DataManager::PlayerData.reset();
    HeadlessWorld::TearDown();
  }
  // Sixty steps make a second, so Seconds(16) runs 960. Joining after each step keeps the result
  // independent of thread timing.
  void Seconds(double s) {
    for (int i = 0; i < static_cast<int>(s * 60); ++i) {
      Step();
      world_->Service<eng::sdk::LocalAdMediationSdk>().JoinCallbacks();
      world_->Service<eng::sdk::LocalAnalyticsService>().JoinWorkers();
    }
  }
};

// The scene as a person runs it: its sample script answers a rewarded offer, and the analytics
// file shows the display and the paid impression.
TEST_F(AdsDemoTest, ARewardedOfferReachesTheAnalyticsFile) {
  AdsDemo::Register();
  ASSERT_TRUE(eng::SceneManager::LoadScene("ads_demo"));
  Seconds(16);
  AdsDemo* demo = eng::FindFirstObjectByType<AdsDemo>();
  ASSERT_NE(demo, nullptr);
  ASSERT_TRUE(AdMod::AdsManager::Current()->IsRewardedVideoLoaded());
  demo->RewardedOffer();
  Seconds(5);
  std::ifstream in(world_->Service<eng::sdk::LocalAnalyticsService>().EventLogPath());
  std::stringstream all;
  all << in.rdbuf();
  EXPECT_NE(all.str().find("\"ad_display\""), std::string::npos);
  EXPECT_NE(all.str().find("\"ad_impression\""), std::string::npos);
  EXPECT_EQ(DataManager::PlayerData->AdsWatchedAmount->AdsRewardedCount, 1);
}

}  // namespace
