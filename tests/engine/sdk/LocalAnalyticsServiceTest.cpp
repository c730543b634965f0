#include <gtest/gtest.h>

#include <fstream>

#include "engine/core/Application.h"
#include "engine/sdk/LocalAnalyticsService.h"
#include "support/HeadlessWorld.h"

using nlohmann::json;
using namespace eng::sdk;

namespace {

class AnalyticsStandInTest : public testing_support::HeadlessWorld {
 protected:
  LocalAnalyticsService& sdk() { return world_->Service<LocalAnalyticsService>(); }
  DependencyStatus Check() {
    DependencyStatus got = DependencyStatus::UnavailableInvalid;
    sdk().CheckAndFixDependenciesAsync([&](DependencyStatus s) { got = s; });
    sdk().Flush();
    return got;
  }
  void Ready() {
    ASSERT_EQ(Check(), DependencyStatus::Available);
    sdk().SetAnalyticsCollectionEnabled(true);
  }
  std::vector<json> LogLines() {
    std::vector<json> out;
    std::ifstream in(sdk().EventLogPath());
    for (std::string line; std::getline(in, line);) out.push_back(json::parse(line));
    return out;
  }
};

TEST_F(AnalyticsStandInTest, DependencyCheckAnswersAsScriptedOrByTheNetwork) {
  struct Case {
    bool online;
    json step;
    DependencyStatus expected;
  } cases[] = {
      {true, json::object(), DependencyStatus::Available},
      {false, json::object(), DependencyStatus::UnavailableOther},
      {true, {{"status", "UnavailableUpdating"}}, DependencyStatus::UnavailableUpdating},
      {false, {{"status", "Available"}}, DependencyStatus::Available},
  };
  for (const auto& c : cases) {
    eng::Application::SetInternetReachable(c.online);
    sdk().SetScript("CheckDependencies", c.step);
    EXPECT_EQ(Check(), c.expected) << c.step.dump();
  }
}

TEST_F(AnalyticsStandInTest, AScriptedFailureThrowsAndTheAppStaysMissing) {
  sdk().SetScript("CheckDependencies", {{"fail", "play services missing"}});
  EXPECT_THROW(sdk().CheckAndFixDependenciesAsync([](DependencyStatus) {}), SdkError);
  EXPECT_EQ(sdk().DefaultAppName(), "");
  EXPECT_THROW(sdk().LogEvent("login", {}), SdkError);
  EXPECT_THROW(sdk().SetUserProperty("a", "b"), SdkError);
}

TEST_F(AnalyticsStandInTest, ParametersKeepTheirKindInMemoryAndInTheFile) {
  Ready();
  sdk().SetUserId("device-1");
  sdk().SetUserProperty("day_play", "3");
  sdk().LogEvent("game_end", {AnalyticsParameter::Int("status", 0), AnalyticsParameter::Real("value", 2.0),
                              AnalyticsParameter::Text("play_id", "ab12cd34")});
  auto events = sdk().Events();
  ASSERT_EQ(events.size(), 1u);
  EXPECT_TRUE(events[0].Find("status")->isInt());
  EXPECT_TRUE(events[0].Find("value")->isReal());
  EXPECT_EQ(std::get<std::string>(events[0].Find("play_id")->value), "ab12cd34");

  auto lines = LogLines();
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0]["kind"], "user_id");
  EXPECT_EQ(lines[1]["name"], "day_play");
  const json& p = lines[2]["parameters"];
  EXPECT_EQ(lines[2]["name"], "game_end");
  EXPECT_TRUE(p["status"].is_number_integer());
  EXPECT_EQ(p["status"], 0);
  EXPECT_TRUE(p["value"].is_number_float());
  EXPECT_EQ(p["play_id"], "ab12cd34");
  EXPECT_EQ(sdk().UserProperty("day_play"), "3");
  EXPECT_EQ(sdk().UserId(), "device-1");
}

TEST_F(AnalyticsStandInTest, NothingIsCollectedWhileCollectionIsOff) {
  ASSERT_EQ(Check(), DependencyStatus::Available);
  sdk().LogEvent("login", {});
  EXPECT_TRUE(sdk().Events().empty());
  EXPECT_EQ(sdk().CallCount("LogEvent"), 1);
  sdk().SetAnalyticsCollectionEnabled(true);
  sdk().LogEvent("login", {});
  EXPECT_EQ(sdk().EventsNamed("login").size(), 1u);
}

TEST_F(AnalyticsStandInTest, CrashReportsAreForwardedOnceCollectionIsOn) {
  eng::CrashReports::Report("before");
  sdk().SetCrashCollectionEnabled(true);
  eng::CrashReports::Report("save failed", "disk full");
  sdk().SetCrashCollectionEnabled(false);
  eng::CrashReports::Report("after");
  auto got = sdk().CrashReportsReceived();
  ASSERT_EQ(got.size(), 1u);
  EXPECT_EQ(got[0].message, "save failed");
  EXPECT_EQ(got[0].detail, "disk full");
  eng::CrashReports::Clear();
}

TEST_F(AnalyticsStandInTest, PushTasksFaultAsScriptedAndForAnEmptyTopic) {
  std::vector<TaskResult> results;
  sdk().SubscribeTopicAsync("", [&](TaskResult r) { results.push_back(r); });
  sdk().SubscribeTopicAsync("news", [&](TaskResult r) { results.push_back(r); });
  sdk().SetScript("RequestPushPermission", {{"fail", true}});
  sdk().RequestPushPermissionAsync([&](TaskResult r) { results.push_back(r); });
  sdk().Flush();
  ASSERT_EQ(results.size(), 3u);
  EXPECT_EQ(results[0], TaskResult::Faulted);
  EXPECT_EQ(results[1], TaskResult::Completed);
  EXPECT_EQ(results[2], TaskResult::Faulted);
  EXPECT_EQ(sdk().Topics(), std::vector<std::string>{"news"});
  EXPECT_FALSE(sdk().PushPermissionGranted());

  std::string token;
  sdk().SetPushHandlers(nullptr, [&](const std::string& t) { token = t; });
  sdk().DeliverPushToken("tok");
  sdk().Flush();
  EXPECT_EQ(token, "tok");
}

}  // namespace
