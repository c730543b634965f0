#include <gtest/gtest.h>

#include <atomic>
#include <fstream>
#include <thread>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/sdk/LocalSocialSdk.h"
#include "support/HeadlessWorld.h"

using nlohmann::json;
using eng::sdk::SdkStandIn;

namespace {

class SdkStandInTest : public testing_support::HeadlessWorld {
 protected:
  // The social stand-in is the smallest concrete one; its base is what is under test here.
  SdkStandIn& standIn() { return world_->Service<eng::sdk::LocalSocialSdk>(); }
};

TEST_F(SdkStandInTest, StepsAreUsedInOrderAndTheLastRepeats) {
  standIn().SetScript("Op", json::array({{{"fail", true}}, {{"delay", 2}}, {{"never", true}}}));
  EXPECT_TRUE(SdkStandIn::Fails(standIn().NextStep("Op")));
  EXPECT_EQ(standIn().NextStep("Op").value("delay", 0), 2);
  // Three steps are scripted, so the third call takes the last one and calls four and five get it
  // again.
  for (int i = 0; i < 3; ++i) EXPECT_TRUE(SdkStandIn::NeverAnswers(standIn().NextStep("Op")));
  EXPECT_TRUE(standIn().NextStep("Unscripted").empty());
  // A bare object in place of an array counts as a single step, which repeats in the same way.
  standIn().SetScript("Single", {{"fail", "no network"}});
  EXPECT_EQ(SdkStandIn::FailReason(standIn().NextStep("Single"), "x"), "no network");
  EXPECT_EQ(SdkStandIn::FailReason(standIn().NextStep("Single"), "x"), "no network");
}

TEST_F(SdkStandInTest, ReadsItsScriptFileFromTheProfile) {
  std::filesystem::create_directories(eng::Application::sdkPath());
  {
    std::ofstream(eng::Application::sdkPath() / "social.json") << R"({"Init": {"fail": true}, "extra": 5})";
  }
  ASSERT_TRUE(standIn().LoadScriptFile());
  EXPECT_TRUE(SdkStandIn::Fails(standIn().NextStep("Init")));
  EXPECT_EQ(standIn().ScriptData("extra"), 5);
}

TEST_F(SdkStandInTest, ABrokenScriptFileIsReportedAndIgnored) {
  // This step has to be gone after the failed load: a broken file leaves no script at all, not the
  // earlier one.
  standIn().SetScript("Init", {{"never", true}});
  std::filesystem::create_directories(eng::Application::sdkPath());
  {
    std::ofstream(eng::Application::sdkPath() / "social.json") << R"({"Init": {"fail": tr)";
  }
  std::vector<std::string> errors;
  int w = eng::Log::AddWatcher([&](eng::LogLevel l, std::string_view m) {
    if (l == eng::LogLevel::Error) errors.emplace_back(m);
  });
  EXPECT_FALSE(standIn().LoadScriptFile());
  // The watcher writes to a local by reference, so it goes before an ASSERT can leave the test.
  eng::Log::RemoveWatcher(w);
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("social.json"), std::string::npos);
  EXPECT_TRUE(standIn().NextStep("Init").empty());
}

TEST_F(SdkStandInTest, AnswersComeOnTheWorkerAfterTheirDelayOrNever) {
  std::atomic<int> answered{0};
  std::atomic<bool> offMain{false};
  const auto mainId = std::this_thread::get_id();
  auto answer = [&] {
    offMain = std::this_thread::get_id() != mainId;
    ++answered;
  };
  standIn().Answer(json::object(), SdkStandIn::On::Worker, answer);
  standIn().Flush();
  EXPECT_EQ(answered, 1);
  EXPECT_TRUE(offMain);

  standIn().Answer({{"delay", 1.0}}, SdkStandIn::On::Worker, answer);
  standIn().Answer({{"never", true}}, SdkStandIn::On::Worker, answer);
  // An answer that never comes is not counted as pending; the delayed one is.
  EXPECT_EQ(standIn().PendingAnswers(), 1);
  Step(30);  // half a second
  standIn().Flush();
  EXPECT_EQ(answered, 1);
  // 30 + 31 = 61 frames of 1/60 second, just past the delay of 1.0 second.
  Step(31);
  standIn().Flush();
  EXPECT_EQ(answered, 2);
  Step(600);
  standIn().Flush();
  EXPECT_EQ(answered, 2);
}

TEST_F(SdkStandInTest, MainThreadAnswersWaitForTheNextFrame) {
  int answered = 0;
  standIn().Answer(json::object(), SdkStandIn::On::Main, [&] { ++answered; });
  EXPECT_EQ(answered, 0);
  Step();
  EXPECT_EQ(answered, 1);
}

TEST_F(SdkStandInTest, RecordsCallsWithTheirThread) {
  standIn().Record("A", {{"x", 1}});
  // Joining first fixes the order: B is recorded after A and before Calls takes its list.
  std::thread([&] { standIn().Record("B"); }).join();
  auto calls = standIn().Calls();
  ASSERT_EQ(calls.size(), 2u);
  EXPECT_EQ(calls[0].args["x"], 1);
  EXPECT_TRUE(calls[0].onMainThread);
  EXPECT_FALSE(calls[1].onMainThread);
  EXPECT_EQ(standIn().CallCount("B"), 1);
}

}  // namespace
