#include "engine/sdk/StandIn.h"

#include <gtest/gtest.h>

#include <atomic>
#include <fstream>
#include <mutex>
#include <set>
#include <thread>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/reflect/FieldCodecs.h"
#include "support/HeadlessWorld.h"

using eng::StandIn;

namespace {

// A minimal SDK on the base: one answered operation and one fire-and-forget.
class EchoSdk : public StandIn {
 public:
  explicit EchoSdk(eng::World& w) : StandIn(w, "echo", /*allowWorker=*/true) {}
  // Call records the operation and schedules its answer, while the Record in Tell leaves nothing
  // to deliver.
  void Ask(std::string key, std::function<void(const Answer&)> done) { Call("Ask", {{"key", key}}, std::move(done)); }
  void Tell(int n) { Record("Tell", {{"n", n}}); }
};

class StandInTest : public testing_support::HeadlessWorld {
 protected:
  EchoSdk& sdk() { return world_->Service<EchoSdk>(); }
  // Writes the profile's script, makes the first call (the stand-in reads its script then) and
  // gives the errors logged meanwhile; `succeeded` tells how the call was answered.
  std::vector<std::string> FirstCallWithScript(const std::string& text, bool& succeeded) {
    std::filesystem::create_directories(profile() / "sdk");
    { std::ofstream(profile() / "sdk" / "echo.json") << text; }
    std::vector<std::string> errors;
    int id = eng::Log::AddWatcher([&](eng::LogLevel l, std::string_view m) {
      if (l == eng::LogLevel::Error) errors.emplace_back(m);
    });
    // Cleared first, so a call that gets no answer reads as not succeeded.
    succeeded = false;
    sdk().Ask("k", [&succeeded](const StandIn::Answer& a) { succeeded = a.Succeeded(); });
    // Removed before Step, so only errors logged during the call itself are collected. Step then
    // delivers the answer while the caller's flag is still alive.
    eng::Log::RemoveWatcher(id);
    Step();
    return errors;
  }
};

TEST_F(StandInTest, AnswersInALaterFrameNeverInsideTheCall) {
  std::vector<int> frames;
  sdk().Ask("a", [&](const StandIn::Answer& a) {
    EXPECT_TRUE(a.Succeeded());
    frames.push_back(eng::Time::frameCount());
  });
  EXPECT_TRUE(frames.empty());
  EXPECT_EQ(sdk().PendingCount(), 1);
  Step();
  // Asked in frame 0, delivered in frame 1.
  EXPECT_EQ(frames, std::vector<int>{1});
  Step(3);
  EXPECT_EQ(frames.size(), 1u);
  EXPECT_EQ(sdk().PendingCount(), 0);
}

TEST_F(StandInTest, ScriptedOutcomesDelaysAndRepeats) {
  struct Case {
    const char* script;
    int stepsBeforeFirst;  // frames until the first delivery
    int deliveries;        // after 10 more frames
    StandIn::Outcome outcome;
    int code;
  };
  const Case cases[] = {
      {R"({"answer":"succeed"})", 1, 1, StandIn::Outcome::Succeed, 0},
      {R"({"answer":"fail","code":-2,"message":"boom"})", 1, 1, StandIn::Outcome::Fail, -2},
      {R"({"answer":"cancel"})", 1, 1, StandIn::Outcome::Cancel, 0},
      {R"({"answer":"never"})", -1, 0, StandIn::Outcome::Never, 0},
      {R"({"answer":"succeed","delayFrames":4})", 4, 1, StandIn::Outcome::Succeed, 0},
      {R"({"answer":"succeed","delaySeconds":0.1})", 6, 1, StandIn::Outcome::Succeed, 0},
      {R"({"answer":"succeed","twice":true})", 1, 2, StandIn::Outcome::Succeed, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.script);
    auto script = nlohmann::json::object({{"operations", {{"Ask", nlohmann::json::parse(c.script)}}}});
    std::string error;
    ASSERT_TRUE(sdk().SetScript(script, &error)) << error;
    std::vector<StandIn::Answer> got;
    // Stays -1 when no answer comes, as the "never" case expects; a second delivery does not
    // change it.
    int firstAt = -1;
    const int start = eng::Time::frameCount();
    sdk().Ask("k", [&](const StandIn::Answer& a) {
      if (got.empty()) firstAt = eng::Time::frameCount() - start;
      got.push_back(a);
    });
    // Twelve frames cover the longest wait, 0.1 seconds or 6 frames at 60 a second, and a repeated
    // delivery. The callback refers to locals of this round, so nothing may still be due when the
    // round ends.
    Step(12);
    EXPECT_EQ(static_cast<int>(got.size()), c.deliveries);
    EXPECT_EQ(firstAt, c.stepsBeforeFirst);
    if (!got.empty()) {
      EXPECT_EQ(got[0].outcome, c.outcome);
      EXPECT_EQ(got[0].code, c.code);
    }
  }
}

TEST_F(StandInTest, SequenceTakesTheNextAnswerAndTheLastRepeats) {
  sdk().QueueAnswers("Ask", {StandIn::Answer::Fail(1), StandIn::Answer::Cancel(), StandIn::Answer::Succeed(42)});
  std::vector<StandIn::Outcome> seen;
  // Five calls in one frame use up the three queued answers and then get the last one twice more;
  // one Step delivers them in the order of the calls.
  for (int i = 0; i < 5; ++i) sdk().Ask("k", [&](const StandIn::Answer& a) { seen.push_back(a.outcome); });
  Step();
  using O = StandIn::Outcome;
  EXPECT_EQ(seen, (std::vector<O>{O::Fail, O::Cancel, O::Succeed, O::Succeed, O::Succeed}));
}

TEST_F(StandInTest, RecordsEveryCallWithItsArgumentsAndFrame) {
  sdk().Tell(3);
  Step();
  // A call without a callback is allowed and is recorded like the others.
  sdk().Ask("x", nullptr);
  auto calls = sdk().Calls();
  ASSERT_EQ(calls.size(), 2u);
  EXPECT_EQ(calls[0].operation, "Tell");
  EXPECT_EQ(calls[0].args["n"], 3);
  EXPECT_EQ(calls[0].frame, 0);
  EXPECT_EQ(calls[1].args["key"], "x");
  EXPECT_EQ(calls[1].frame, 1);
  EXPECT_EQ(sdk().CountOf("Ask"), 1);
  sdk().ClearCalls();
  EXPECT_TRUE(sdk().Calls().empty());
}

TEST_F(StandInTest, ReadsItsScriptFromTheProfileAndRejectsABadOne) {
  std::filesystem::create_directories(profile() / "sdk");
  {
    // Ask is not named here, so it falls back to the default entry.
    std::ofstream(profile() / "sdk" / "echo.json") << R"({"default":{"answer":"fail","code":7}})";
  }
  int code = 0;
  sdk().Ask("k", [&](const StandIn::Answer& a) { code = a.code; });
  Step();
  EXPECT_EQ(code, 7);

  std::string error;
  EXPECT_FALSE(sdk().SetScript(nlohmann::json::parse(R"({"operations":{"Ask":{"answer":"maybe"}}})"), &error));
  EXPECT_NE(error.find("maybe"), std::string::npos);
  // An empty sequence has no last answer to repeat and is refused too.
  EXPECT_FALSE(sdk().SetScript(nlohmann::json::parse(R"({"operations":{"Ask":[]}})"), &error));
  // The rejected scripts left the file's script in place.
  code = 0;
  sdk().Ask("k", [&](const StandIn::Answer& a) { code = a.code; });
  Step();
  EXPECT_EQ(code, 7);
}

TEST_F(StandInTest, MalformedFileIsLoggedAndIgnored) {
  bool ok = false;
  const auto errors = FirstCallWithScript("{not json", ok);
  EXPECT_TRUE(ok);
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("echo"), std::string::npos);
}

TEST_F(StandInTest, DeliveryMayCallAgainAndWorkerDeliveriesLeaveTheMainThread) {
  int second = 0;
  // The inner call is made during the delivery in frame 1 and is answered in frame 2, not in the
  // same pass.
  sdk().Ask("first", [&](const StandIn::Answer&) { sdk().Ask("second", [&](const StandIn::Answer&) { ++second; }); });
  Step();
  EXPECT_EQ(second, 0);
  Step();
  EXPECT_EQ(second, 1);

  auto w = StandIn::Answer::Succeed();
  w.worker = true;
  sdk().SetAnswer("Ask", w);
  std::atomic<bool> offMain{false};
  const auto mainId = std::this_thread::get_id();
  sdk().Ask("w", [&](const StandIn::Answer&) { offMain = std::this_thread::get_id() != mainId; });
  Step();
  // Waits for the callback to finish before offMain is read and goes out of scope.
  sdk().JoinWorkers();
  EXPECT_TRUE(offMain);
}

TEST_F(StandInTest, CallsFromAWorkerThreadAreAnsweredOnTheMainThread) {
  std::thread::id deliveredOn;
  std::thread t([&] { sdk().Ask("bg", [&](const StandIn::Answer&) { deliveredOn = std::this_thread::get_id(); }); });
  t.join();
  // A call made off the main thread is recorded with -1 instead of a frame number.
  EXPECT_EQ(sdk().Calls()[0].frame, -1);
  Step();
  EXPECT_EQ(deliveredOn, std::this_thread::get_id());
}

}  // namespace

TEST_F(StandInTest, RecordStaysBoundedAndWorkerDeliveriesShareTwoThreads) {
  for (int i = 0; i < 1000; ++i) sdk().Tell(i);
  auto calls = sdk().Calls();
  ASSERT_EQ(calls.size(), StandIn::kDefaultRecordLimit);
  // The record drops its oldest entries: with a limit of L, calls 1000 - L to 999 remain.
  EXPECT_EQ(calls.front().args["n"], 1000 - static_cast<int>(StandIn::kDefaultRecordLimit)) << "the newest are kept";
  EXPECT_EQ(calls.back().args["n"], 999);
  EXPECT_EQ(sdk().CountOf("Tell"), 1000) << "counts cover every call";
  // A limit of 0 keeps no calls but the counting goes on, from 1000 to 1001. ClearCalls resets the
  // counts as well.
  sdk().SetRecordLimit(0);
  sdk().Tell(1);
  EXPECT_TRUE(sdk().Calls().empty());
  EXPECT_EQ(sdk().CountOf("Tell"), 1001);
  sdk().ClearCalls();
  EXPECT_EQ(sdk().CountOf("Tell"), 0);

  // 500 worker deliveries: all arrive, from at most the pool's threads.
  StandIn::Answer onWorker;
  onWorker.worker = true;
  sdk().SetAnswer("Ask", onWorker);
  std::mutex m;
  std::set<std::thread::id> threads;
  std::atomic<int> delivered{0};
  for (int i = 0; i < 500; ++i) {
    sdk().Ask("k", [&](const StandIn::Answer&) {
      // Deliveries may run on more than one thread at a time, and std::set must not be changed
      // concurrently.
      std::lock_guard lock(m);
      threads.insert(std::this_thread::get_id());
      ++delivered;
    });
  }
  Step();
  sdk().JoinWorkers();
  EXPECT_EQ(delivered.load(), 500);
  EXPECT_LE(threads.size(), static_cast<std::size_t>(StandIn::kDeliveryThreads));
  EXPECT_EQ(threads.count(std::this_thread::get_id()), 0u);
}

namespace {

// A script nested far deeper than any real one (copying its answer recursed once per level).
TEST_F(StandInTest, AScriptNestedTooDeepIsRefusedAndTheDefaultAnswersStand) {
  bool ok = false;
  // The brackets balance, so the text is refused for its depth and not for its syntax. Its default
  // answer is a failure: had the script been taken in, ok would be false.
  const auto errors = FirstCallWithScript(R"({"default": {"answer": "fail", "code": 3, "result": )" +
                                              std::string(100000, '[') + std::string(100000, ']') + "}}",
                                          ok);
  EXPECT_TRUE(ok) << "the refused script left the default answer";
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("nested deeper than"), std::string::npos) << errors[0];
}

}  // namespace
