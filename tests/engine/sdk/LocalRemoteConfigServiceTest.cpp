#include <gtest/gtest.h>

#include <fstream>

#include "engine/core/Application.h"
#include "engine/reflect/FieldCodecs.h"
#include "engine/sdk/LocalRemoteConfigService.h"
#include "support/HeadlessWorld.h"

using nlohmann::json;
using namespace eng::sdk;

namespace {

TEST(ConfigValueTest, ConvertsTextLikeTheService) {
  // Whole numbers are cut toward zero and accept exponents: "2.9" gives 2 and "1e3" gives 1000.
  // Text that is no number gives 0, not an error. True comes from "true", "1" and "ON", while "42"
  // is false although it is not zero.
  struct Case {
    const char* text;
    long long asLong;
    double asDouble;
    bool asBool;
  } cases[] = {
      {"42", 42, 42.0, false},   {" -7 ", -7, -7.0, false}, {"2.9", 2, 2.9, false},
      {"abc", 0, 0.0, false},    {"", 0, 0.0, false},       {"true", 0, 0.0, true},
      {"1", 1, 1.0, true},       {"ON", 0, 0.0, true},      {"1e3", 1000, 1000.0, false},
      {"+5", 5, 5.0, false},
  };
  for (const auto& c : cases) {
    ConfigValue v{c.text, ValueSource::RemoteValue};
    EXPECT_EQ(v.LongValue(), c.asLong) << c.text;
    EXPECT_DOUBLE_EQ(v.DoubleValue(), c.asDouble) << c.text;
    EXPECT_EQ(v.BooleanValue(), c.asBool) << c.text;
  }
}

class RemoteConfigStandInTest : public testing_support::HeadlessWorld {
 protected:
  LocalRemoteConfigService& sdk() { return world_->Service<LocalRemoteConfigService>(); }
  void Settle() {
    Step();
    sdk().JoinWorkers();
  }
  TaskResult Fetch() {
    // No test expects Canceled, so a callback that did not run fails the comparison.
    TaskResult r = TaskResult::Canceled;
    sdk().FetchAsync([&](TaskResult x) { r = x; });
    Settle();
    return r;
  }
  // Returns the flag for whether anything new took effect and drops the task result.
  bool Activate() {
    bool changed = false;
    sdk().ActivateAsync([&](TaskResult, bool c) { changed = c; });
    Settle();
    return changed;
  }
};

TEST_F(RemoteConfigStandInTest, DefaultsThenFetchedValuesOnlyAfterActivation) {
  nlohmann::ordered_json defaults;
  defaults["heart_recover_time"] = 3600;
  defaults["net_iap"] = 0.8f;
  defaults["user_camp"] = "";
  sdk().SetDefaultsAsync(defaults, nullptr);
  Settle();
  EXPECT_EQ(sdk().GetValue("heart_recover_time").LongValue(), 3600);
  EXPECT_EQ(sdk().GetValue("heart_recover_time").source, ValueSource::DefaultValue);
  // A key with neither a default nor a remote value still gives a value, marked StaticValue.
  EXPECT_EQ(sdk().GetValue("missing").source, ValueSource::StaticValue);
  ASSERT_EQ(sdk().Defaults().size(), 3u);
  EXPECT_EQ(sdk().Defaults()[1].first, "net_iap");

  sdk().SetServerValues({{"heart_recover_time", 1800}, {"user_camp", R"({"UserCamps":{}})"}});
  EXPECT_EQ(Fetch(), TaskResult::Completed);
  EXPECT_EQ(sdk().lastFetchStatus(), LastFetchStatus::Success);
  EXPECT_EQ(sdk().GetValue("heart_recover_time").LongValue(), 3600);
  EXPECT_TRUE(Activate());
  EXPECT_EQ(sdk().GetValue("heart_recover_time").LongValue(), 1800);
  EXPECT_EQ(sdk().GetValue("heart_recover_time").source, ValueSource::RemoteValue);
  EXPECT_EQ(sdk().GetValue("user_camp").StringValue(), R"({"UserCamps":{}})");
  EXPECT_FALSE(Activate());  // nothing new fetched
}

TEST_F(RemoteConfigStandInTest, ValuesComeFromTheProfileFile) {
  std::filesystem::create_directories(eng::Application::sdkPath());
  {
    // Written before the test first asks for the service, so the file is there whenever the
    // service reads it.
    std::ofstream(eng::Application::sdkPath() / "remote_config.json")
        << R"({"operations": {"FetchAsync": {"result": {"inter_level_interval_android": 4, "weekend_sale_days": "{\"Days\":[1]}"}}}})";
  }
  ASSERT_EQ(Fetch(), TaskResult::Completed);
  Activate();
  EXPECT_EQ(sdk().GetValue("inter_level_interval_android").LongValue(), 4);
  // The file holds JSON inside a JSON string. Reading it removes one level of escaping, and the
  // inner text stays text.
  EXPECT_EQ(sdk().GetValue("weekend_sale_days").StringValue(), R"({"Days":[1]})");
}

TEST_F(RemoteConfigStandInTest, FetchFailsBySwitchScriptOrWithoutInternet) {
  sdk().SetServerValues({{"k", 1}});
  sdk().SetFetchFails(true);
  EXPECT_EQ(Fetch(), TaskResult::Faulted);
  EXPECT_EQ(sdk().lastFetchStatus(), LastFetchStatus::Failure);
  sdk().SetFetchFails(false);
  eng::Application::SetInternetReachable(false);
  EXPECT_EQ(Fetch(), TaskResult::Faulted);
  // Reachability is set back first, so that the next failure can only come from the scripted
  // answer.
  eng::Application::SetInternetReachable(true);
  sdk().SetAnswer("FetchAsync", eng::StandIn::Answer::Fail(1));
  EXPECT_EQ(Fetch(), TaskResult::Faulted);
  // None of the three fetches succeeded, so there is nothing to activate and k stays without a
  // remote value.
  EXPECT_FALSE(Activate());
  EXPECT_EQ(sdk().GetValue("k").source, ValueSource::StaticValue);
}

TEST_F(RemoteConfigStandInTest, ADelayedFetchStaysPendingUntilItsTime) {
  auto slow = eng::StandIn::Answer::Succeed();
  slow.delaySeconds = 2.0;
  sdk().SetAnswer("FetchAsync", slow);
  bool done = false;
  sdk().FetchAsync([&](TaskResult) { done = true; });
  // Settle() steps a frame too, so the fetch is still pending after 61 frames and done after 123.
  // At 60 frames a second the two seconds would be 120.
  Step(60);
  Settle();
  EXPECT_FALSE(done);
  EXPECT_EQ(sdk().lastFetchStatus(), LastFetchStatus::Pending);
  Step(61);
  Settle();
  EXPECT_TRUE(done);
  EXPECT_EQ(sdk().lastFetchStatus(), LastFetchStatus::Success);
}

}  // namespace
