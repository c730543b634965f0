/*
 * Drives the local analytics service through scripted answers and checks what callers see: return
 * values, callbacks, exceptions, in-memory events and the log file. The service comes from the
 * fixture's world. Answers arrive asynchronously, so a test makes its call, settles, and then
 * reads the result. Logging needs a dependency check that succeeded, and keeping events also needs
 * collection switched on.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <mutex>

#include "engine/core/Application.h"
#include "engine/reflect/FieldCodecs.h"
#include "engine/sdk/LocalAnalyticsService.h"
#include "support/HeadlessWorld.h"

using nlohmann::json;
using namespace eng::sdk;

namespace {

class AnalyticsStandInTest : public testing_support::HeadlessWorld {
 protected:
  LocalAnalyticsService& sdk() { return world_->Service<LocalAnalyticsService>(); }
  // Deliveries come at a later frame, on a worker thread.
  void Settle() {
    // The step comes first because the frame is what hands the answers over; joining before it
    // would leave them still to come.
    Step();
    sdk().JoinWorkers();
  }
  DependencyStatus Check() {
    // Starts at a value that no case expects, so an answer that never arrives fails the
    // comparison.
    DependencyStatus got = DependencyStatus::UnavailableInvalid;
    sdk().CheckAndFixDependenciesAsync([&](DependencyStatus s) { got = s; });
    // The callback writes to a local by reference, so it has to run before this function returns.
    Settle();
    return got;
  }
  void Ready() {
    // A failed ASSERT leaves this helper but not the calling test, which carries on with
    // collection still off.
    ASSERT_EQ(Check(), DependencyStatus::Available);
    sdk().SetAnalyticsCollectionEnabled(true);
  }
  std::vector<json> LogLines() {
    Step();  // the file is flushed at the end of each frame
    std::vector<json> out;
    std::ifstream in(sdk().EventLogPath());
    for (std::string line; std::getline(in, line);) out.push_back(json::parse(line));
    return out;
  }
};

TEST_F(AnalyticsStandInTest, DependencyCheckAnswersAsScriptedOrByTheNetwork) {
  using A = eng::StandIn::Answer;
  // An empty success follows the network, while a named status wins over it: offline with
  // "Available" still gives Available. A cancelled check gives UnavailableOther even online.
  struct Case {
    bool online;
    A answer;
    DependencyStatus expected;
  } cases[] = {
      {true, A::Succeed(), DependencyStatus::Available},
      {false, A::Succeed(), DependencyStatus::UnavailableOther},
      {true, A::Succeed("UnavailableUpdating"), DependencyStatus::UnavailableUpdating},
      {false, A::Succeed("Available"), DependencyStatus::Available},
      {true, A::Cancel(), DependencyStatus::UnavailableOther},
  };
  for (const auto& c : cases) {
    eng::Application::SetInternetReachable(c.online);
    sdk().SetAnswer("CheckAndFixDependenciesAsync", c.answer);
    EXPECT_EQ(Check(), c.expected) << c.online << " " << c.answer.result.dump();
  }
}

TEST_F(AnalyticsStandInTest, AScriptedFailureThrowsAndTheAppStaysMissing) {
  sdk().SetAnswer("CheckAndFixDependenciesAsync", eng::StandIn::Answer::Fail(1, "play services missing"));
  bool answered = false;
  EXPECT_THROW(sdk().CheckAndFixDependenciesAsync([&](DependencyStatus) { answered = true; }), SdkError);
  // The failure is thrown from the call itself; settling afterwards shows that no late callback
  // follows it.
  Settle();
  EXPECT_FALSE(answered);
  EXPECT_EQ(sdk().DefaultAppName(), "");
  EXPECT_THROW(sdk().LogEvent("login", {}), SdkError);
  EXPECT_THROW(sdk().SetUserProperty("a", "b"), SdkError);
}

TEST_F(AnalyticsStandInTest, ParametersKeepTheirKindInMemoryAndInTheFile) {
  Ready();
  sdk().SetUserId("device-1");
  sdk().SetUserProperty("day_play", "3");
  // The values are whole numbers on purpose: 2.0 written as a plain 2 would come back from the
  // file as an integer and lose its kind.
  sdk().LogEvent("game_end", {AnalyticsParameter::Int("status", 0), AnalyticsParameter::Real("value", 2.0),
                              AnalyticsParameter::Text("play_id", "ab12cd34")});
  auto events = sdk().Events();
  ASSERT_EQ(events.size(), 1u);
  EXPECT_TRUE(events[0].Find("status")->isInt());
  EXPECT_TRUE(events[0].Find("value")->isReal());
  EXPECT_EQ(std::get<std::string>(events[0].Find("play_id")->value), "ab12cd34");

  auto lines = LogLines();
  // One line each for the user id, the property and the event, in call order; the dependency check
  // and the collection switch write none.
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0]["kind"], "user_id");
  EXPECT_EQ(lines[1]["name"], "day_play");
  // Indexing a const json requires the key to exist, since it cannot insert a missing one.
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
  // Uses Check instead of Ready so that collection stays off. The first event is then dropped
  // without an exception, though the call is still counted.
  ASSERT_EQ(Check(), DependencyStatus::Available);
  sdk().LogEvent("login", {});
  EXPECT_TRUE(sdk().Events().empty());
  EXPECT_EQ(sdk().CountOf("LogEvent"), 1);
  sdk().SetAnalyticsCollectionEnabled(true);
  sdk().LogEvent("login", {});
  // One event, not two: what was logged while collection was off is not kept back and added later.
  EXPECT_EQ(sdk().EventsNamed("login").size(), 1u);
}

TEST_F(AnalyticsStandInTest, CrashReportsAreForwardedOnceCollectionIsOn) {
  eng::CrashReports::Report("before");
  sdk().SetCrashCollectionEnabled(true);
  eng::CrashReports::Report("save failed", "disk full");
  sdk().SetCrashCollectionEnabled(false);
  eng::CrashReports::Report("after");
  auto got = sdk().CrashReportsReceived();
  // Of three reports just the middle one arrives, so switching on does not replay earlier ones.
  ASSERT_EQ(got.size(), 1u);
  EXPECT_EQ(got[0].message, "save failed");
  EXPECT_EQ(got[0].detail, "disk full");
  eng::CrashReports::Clear();
}

TEST_F(AnalyticsStandInTest, PushTasksFaultAsScriptedAndForAnEmptyTopic) {
  // Each answer runs on its own worker thread; collect under a lock and sort by call.
  std::mutex m;
  // The keys are call numbers and a map iterates in key order, so results line up with the calls
  // whichever worker finishes first.
  std::map<int, TaskResult> byCall;
  sdk().SubscribeTopicAsync("", [&](TaskResult r) { std::lock_guard l(m); byCall[0] = r; });
  sdk().SubscribeTopicAsync("news", [&](TaskResult r) { std::lock_guard l(m); byCall[1] = r; });
  sdk().SetAnswer("RequestPushPermissionAsync", eng::StandIn::Answer::Fail(2));
  sdk().RequestPushPermissionAsync([&](TaskResult r) { std::lock_guard l(m); byCall[2] = r; });
  // Joins the workers, so the map can be read below without the lock.
  Settle();
  std::vector<TaskResult> results;
  for (auto& [k, v] : byCall) results.push_back(v);
  ASSERT_EQ(results.size(), 3u);
  EXPECT_EQ(results[0], TaskResult::Faulted);
  EXPECT_EQ(results[1], TaskResult::Completed);
  EXPECT_EQ(results[2], TaskResult::Faulted);
  // The topic that faulted leaves no entry behind.
  EXPECT_EQ(sdk().Topics(), std::vector<std::string>{"news"});
  EXPECT_FALSE(sdk().PushPermissionGranted());

  std::string token;
  sdk().SetPushHandlers(nullptr, [&](const std::string& t) { token = t; });
  sdk().DeliverPushToken("tok");
  Settle();
  EXPECT_EQ(token, "tok");
}

}  // namespace
