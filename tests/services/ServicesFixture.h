/*
 * Gives the service tests a shared base that starts every test from the same static state and lets
 * it drive the game frame by frame. Code under test hands work to SDK worker threads and picks up
 * the answers in a later frame, so the helpers alternate between stepping and joining the workers.
 * The local services record what they receive; the lookup helpers and parameter checks then read
 * those records back. Server values and scripted answers belong before ReadyAnalytics, which
 * already runs the fetch.
 */
#pragma once
// A headless world with the SDK stand-ins, a fresh player record and the services' static
// state back to a new run.
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "data/service/DataManager.h"
#include "engine/core/GameObject.h"
#include "engine/sdk/LocalAnalyticsService.h"
#include "engine/sdk/LocalAttributionService.h"
#include "engine/sdk/LocalRemoteConfigService.h"
#include "engine/sdk/LocalSocialSdk.h"
#include "framework/shell/GameTimeManager.h"
#include "gameplay/level/ChallengeGameplayManager.h"
#include "gameplay/level/GameplayManager.h"
#include "services/AnalyticsManager.h"
#include "services/AttributionManager.h"
#include "services/RemoteConfigDatas.h"
#include "services/UserBehaviorTracker.h"
#include "support/HeadlessWorld.h"
#include "ui/screens/VictoryPanel.h"

namespace services_test {

class ServicesWorld : public testing_support::HeadlessWorld {
 protected:
  // The statics set here outlive a single test, so whatever one test leaves in them has to be
  // overwritten before the next begins. A derived SetUp must call this one first, since the
  // accessors below need the world it builds.
  void SetUp() override {
    HeadlessWorld::SetUp();
    RemoteConfigDatas::ResetToDefaults();
    auto pd = std::make_shared<PlayerData>();
    pd->Currency = std::make_shared<Currency>();
    pd->WheelData = std::make_shared<WheelData>();
    pd->CapacityData = std::make_shared<CapacityData>();
    DataManager::PlayerData = pd;
    GameplayManager::PlayID.clear();
    ChallengeGameplayManager::CurrentChallengeMode = ChallengeMode::None;
    VictoryPanel::TimeLineId = VictoryPanel::EraId = VictoryPanel::LevelDisplay = 0;
    VictoryPanel::EraLevelStage = VictoryPanel::EraLoopAmount = 0;
    // No two tokens are alike, so a test can tell from the token that was sent which field the
    // code picked.
    UserBehaviorTracker::storePurchaseEventToken = "st0re1";
    UserBehaviorTracker::webShopPurchaseEventToken = "w3bsh0";
    UserBehaviorTracker::adImpression5EventToken = "imp5aa";
    UserBehaviorTracker::adImpression10EventToken = "imp10b";
    UserBehaviorTracker::adImpression5Played30EventToken = "i5p30c";
    UserBehaviorTracker::adImpression10Played30EventToken = "i10p3d";
    GameTimeManager::Instance();
  }
  void TearDown() override {
    // Joining goes through world_, so it has to come before the reset. It also ensures that no
    // worker is still answering while the services are destroyed.
    JoinSdkWorkers();
    GameTimeManager::Drain();
    world_.reset();
    // The player record is released after the world, so code that runs while the world is taken
    // down still finds it.
    DataManager::PlayerData.reset();
    HeadlessWorld::TearDown();
  }

  // These references are valid until TearDown resets world_; do not keep one beyond the test.
  eng::sdk::LocalAnalyticsService& analytics() { return world_->Service<eng::sdk::LocalAnalyticsService>(); }
  eng::sdk::LocalAttributionService& attribution() { return world_->Service<eng::sdk::LocalAttributionService>(); }
  eng::sdk::LocalRemoteConfigService& remoteConfig() { return world_->Service<eng::sdk::LocalRemoteConfigService>(); }
  eng::sdk::LocalSocialSdk& social() { return world_->Service<eng::sdk::LocalSocialSdk>(); }

  void JoinSdkWorkers() {
    analytics().JoinWorkers();
    attribution().JoinWorkers();
    remoteConfig().JoinWorkers();
  }
  // Frames, each followed by the SDKs' worker answers, so hand-offs reach the next frame.
  void Settle(int frames = 6) {
    // The loop ends with a join, so an answer given after the last frame stays waiting until the
    // next Step. A chain of several hand-offs needs at least one frame for each.
    for (int i = 0; i < frames; ++i) {
      Step();
      JoinSdkWorkers();
    }
  }
  // Counts 60 frames to a second. The cast truncates, so adding 0.5 rounds to the nearest frame:
  // 130 seconds become 7800 frames. Workers are not joined in between.
  void StepSeconds(double seconds) { Step(static_cast<int>(seconds * 60.0 + 0.5)); }

  AnalyticsManager* MakeAnalytics() { return eng::GameObject::Create("Analytics")->AddComponent<AnalyticsManager>(); }
  // A manager whose service is ready, with the remote fetch settled.
  AnalyticsManager* ReadyAnalytics() {
    AnalyticsManager* m = MakeAnalytics();
    m->InitAnalyticsApp();
    Settle(12);
    // EXPECT does not stop the test, so the manager is returned even if this fails. A failed fetch
    // still counts as initialised; success has to be checked through GetRemoteConfigValueComplete.
    EXPECT_TRUE(AnalyticsManager::IsInitialized);
    return m;
  }
  AttributionManager* MakeAttribution(std::string token = "abcdef123456") {
    AttributionManager* a = eng::GameObject::Create("Attribution")->AddComponent<AttributionManager>();
    // The token is in place before the caller runs InitAttributionApp, which this helper leaves to
    // the test.
    a->appToken = std::move(token);
    return a;
  }

  std::vector<eng::sdk::AnalyticsEvent> EventsNamed(const std::string& name) { return analytics().EventsNamed(name); }
  eng::sdk::AnalyticsEvent OnlyEvent(const std::string& name) {
    auto events = EventsNamed(name);
    EXPECT_EQ(events.size(), 1u) << name;
    // With no event, an empty one is returned so that the caller's parameter checks fail in turn
    // instead of reading past the end of an empty vector.
    return events.empty() ? eng::sdk::AnalyticsEvent{} : events[0];
  }
  std::vector<nlohmann::json> JsonLines() {
    Step();  // the file is flushed at the end of each frame
    std::vector<nlohmann::json> out;
    std::ifstream in(analytics().EventLogPath());
    // A line that is not valid JSON makes parse throw, which fails the test. A file that cannot be
    // opened just yields an empty result, so callers should check the count.
    for (std::string line; std::getline(in, line);) out.push_back(nlohmann::json::parse(line));
    return out;
  }
};

// Parameter checks by kind.
inline long long IntParam(const eng::sdk::AnalyticsEvent& e, const std::string& name) {
  const auto* p = e.Find(name);
  EXPECT_NE(p, nullptr) << name;
  EXPECT_TRUE(p && p->isInt()) << name << " is not an integer";
  return p && p->isInt() ? std::get<long long>(p->value) : -999999;
}
inline double RealParam(const eng::sdk::AnalyticsEvent& e, const std::string& name) {
  const auto* p = e.Find(name);
  EXPECT_NE(p, nullptr) << name;
  EXPECT_TRUE(p && p->isReal()) << name << " is not a real";
  return p && p->isReal() ? std::get<double>(p->value) : -999999.0;
}
inline std::string TextParam(const eng::sdk::AnalyticsEvent& e, const std::string& name) {
  const auto* p = e.Find(name);
  EXPECT_NE(p, nullptr) << name;
  EXPECT_TRUE(p && p->isText()) << name << " is not a text";
  return p && p->isText() ? std::get<std::string>(p->value) : std::string("<missing>");
}
// Keeps the order of sending, so comparing the result with a list checks the order as well as the
// names.
inline std::vector<std::string> ParamNames(const eng::sdk::AnalyticsEvent& e) {
  std::vector<std::string> out;
  for (const auto& p : e.parameters) out.push_back(p.name);
  return out;
}

}  // namespace services_test
