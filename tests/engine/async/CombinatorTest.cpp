// First-of and all-of, their time-outs, and the callback bridges.
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "tests/engine/async/AsyncTestSupport.h"

using namespace eng;

namespace {

// Adds to finished only after the wait has ended normally. A cancelled run never gets there, so
// the counter tells how many inputs really ran to their end.
Task<int> ValueAfter(int frames, int value, int* finished) {
  auto wait = DelayFrame(frames);
  co_await wait;
  (*finished)++;
  co_return value;
}

// The text is taken by value so that it lives in the coroutine frame. A reference could dangle,
// because the throw happens frames after the caller's argument has gone.
Task<int> IntFailAfter(int frames, std::string text) {
  auto wait = DelayFrame(frames);
  co_await wait;
  throw std::runtime_error(text);
}

// Its condition never holds, so cancellation is the way it ends. A resumed count other than 0
// would mean that the wait was let through by mistake.
Task<void> Never(int* resumed) {
  auto wait = WaitUntil([] { return false; });  // named: see Waits.h
  co_await wait;
  (*resumed)++;
}

// The boot sequence's shape: a condition or a time-out, whichever comes first.
Task<int> ConditionOrTimeout(bool* flag, float seconds) {
  // The lambda copies this pointer, so the condition does not depend on where the parameter is
  // kept. The bool itself belongs to the caller and must outlive the task.
  bool* f = flag;
  Task<void> condition = WaitUntil([f] { return *f; });
  Task<void> timeout = Delay(seconds);
  // The result is the position of the winner in the argument list: 0 for the condition, 1 for the
  // time-out.
  int which = co_await WhenAny(std::move(condition), std::move(timeout));
  co_return which;
}

// Turns each way a first-of can end into text, so that a table can compare it. A time-out is no
// exception here but index -1. Cancellation needs its own handler because OperationCanceled is not
// caught as a std::exception.
Task<std::string> AnyOutcome(std::vector<Task<int>> tasks, float timeout) {
  try {
    int which = co_await WhenAny(tasks, timeout);
    co_return "index " + std::to_string(which);
  } catch (const OperationCanceled&) {
    co_return std::string("canceled");
  } catch (const std::exception& e) {
    co_return std::string("failed ") + e.what();
  }
}

// Joins the values in the order of the inputs, whatever order they finished in. A failure or a
// cancellation becomes text in the same way as in AnyOutcome.
Task<std::string> AllOutcome(std::vector<Task<int>> tasks) {
  try {
    std::vector<int> values = co_await WhenAll(std::move(tasks));
    std::string out;
    for (int v : values) out += std::to_string(v) + ",";
    co_return out;
  } catch (const OperationCanceled&) {
    co_return std::string("canceled");
  } catch (const std::exception& e) {
    co_return std::string("failed ") + e.what();
  }
}

Task<std::string> AwaitLoad(std::shared_ptr<AsyncOperation> op) {
  try {
    co_await AwaitOperation(op);
    co_return std::string("loaded");
  } catch (const AsyncOperationFailed& e) {
    co_return std::string("failed: ") + e.what();
  }
}

}  // namespace

class CombinatorTest : public async_test::AsyncWorld {};

TEST_F(CombinatorTest, FirstOfWithTimeOutLeavesNothingRunning) {
  bool flag = false;
  auto timedOut = ConditionOrTimeout(&flag, 0.5f);
  // At 60 frames per second 0.5 s is 30 frames, so the task is still pending after 29 and ends on
  // the next one.
  Step(29);
  EXPECT_TRUE(timedOut.IsPending());
  Step();
  EXPECT_EQ(timedOut.GetResult(), 1);
  // No waits left means that the losing condition was taken out of the scheduler, where it would
  // otherwise be polled on every frame.
  EXPECT_EQ(TaskScheduler::Current()->PendingWaits(), 0u);

  auto conditionFirst = ConditionOrTimeout(&flag, 0.5f);
  Step(3);
  flag = true;
  Step();
  EXPECT_EQ(conditionFirst.GetResult(), 0);
  EXPECT_EQ(TaskScheduler::Current()->PendingWaits(), 0u);

  // Losers given as tasks are cancelled before the winner's awaiter resumes.
  int resumed = 0;
  Task<void> loser = Never(&resumed);
  int finished = 0;
  Task<int> winner = ValueAfter(2, 1, &finished);
  // Both tasks are passed as named handles, so the test can still ask the loser for its state
  // afterwards.
  auto any = WhenAny(loser, winner);
  Step(2);
  EXPECT_EQ(any.GetResult(), 1);
  EXPECT_TRUE(loser.IsCanceled());
  EXPECT_EQ(resumed, 0);
  EXPECT_EQ(TaskScheduler::Current()->PendingWaits(), 0u);
}

TEST_F(CombinatorTest, FirstOfOutcomes) {
  struct Case {
    const char* name;
    std::vector<int> frames;  // per input; -1: a failing input after 1 frame
    float timeout;
    std::string expected;
    int stepsNeeded;
  };
  // The step counts leave a frame to spare: 0.25 s is 15 frames and gets 16 steps, a two-frame
  // wait gets 3. In the tie both inputs fall due in the same frame, and the lower index must win.
  const Case cases[] = {
      {"fastest wins", {5, 2, 9}, 10.f, "index 1", 3},
      {"ties go to the first", {2, 2}, 10.f, "index 0", 3},
      {"time-out", {100, 200}, 0.25f, "index -1", 16},
      {"a failure first is thrown", {5, -1}, 10.f, "failed broke", 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    int finished = 0;
    std::vector<Task<int>> inputs;
    for (int f : c.frames) {
      if (f < 0) {
        inputs.push_back(IntFailAfter(1, "broke"));
      } else {
        inputs.push_back(ValueAfter(f, f, &finished));
      }
    }
    // The vector is copied, but its handles refer to the same tasks, so inputs can be examined
    // after the outcome is known.
    auto outcome = AnyOutcome(inputs, c.timeout);
    Step(c.stepsNeeded);
    ASSERT_TRUE(outcome.IsCompleted());
    EXPECT_EQ(outcome.GetResult(), c.expected);
    // At most one input may run past its wait, even in the tie, because the winner cancels the
    // others before they resume. When the time-out or the failure comes first, the count is 0.
    EXPECT_LE(finished, 1);
    for (auto& t : inputs) EXPECT_TRUE(t.IsCompleted());
    EXPECT_EQ(TaskScheduler::Current()->PendingWaits(), 0u);
  }
  // The failure was thrown into an awaiter that caught it, so it counts as observed and must not
  // reach the sink as well.
  EXPECT_TRUE(sunk.empty());
}

TEST_F(CombinatorTest, AllOfWaitsForEveryInput) {
  int finished = 0;
  std::vector<Task<int>> values;
  values.push_back(ValueAfter(3, 3, &finished));
  values.push_back(ValueAfter(1, 1, &finished));
  values.push_back(ValueAfter(2, 2, &finished));
  auto all = AllOutcome(values);
  Step(2);
  EXPECT_TRUE(all.IsPending());
  Step();
  // The inputs finish in the order 1, 2, 3, yet the result keeps the order in which they were
  // given.
  EXPECT_EQ(all.GetResult(), "3,1,2,");

  // A failure is thrown once every input has ended, not before.
  std::vector<Task<int>> mixed;
  mixed.push_back(IntFailAfter(1, "first"));
  mixed.push_back(ValueAfter(4, 4, &finished));
  auto failed = AllOutcome(mixed);
  // The failing input ended in frame 1, but the other needs 4 frames. The result is therefore
  // still open after 3 steps and is thrown on the fourth.
  Step(3);
  EXPECT_TRUE(failed.IsPending());
  Step();
  EXPECT_EQ(failed.GetResult(), "failed first");
  EXPECT_TRUE(sunk.empty());

  // Mixed awaitables, and the time-out form cancelling what is left.
  bool flag = false;
  bool* f = &flag;
  auto both = WhenAll(WaitUntil([f] { return *f; }), Delay(0.1f));
  // The delay of 0.1 s is over after 6 frames, so from then on only the flag holds the pair back.
  Step(10);
  flag = true;
  Step();
  EXPECT_TRUE(both.IsSucceeded());

  int resumed = 0;
  std::vector<Task<void>> slow;
  slow.push_back(Never(&resumed));
  slow.push_back(Delay(0.05f).AsTask());
  // With a time-out the result is a bool, false when time ran out. The 0.05 s delay has long
  // succeeded by then and keeps that state, while the endless input is cancelled.
  auto timed = WhenAll(slow, 0.5f);
  Step(31);
  EXPECT_FALSE(timed.GetResult());
  EXPECT_TRUE(slow[0].IsCanceled());
  EXPECT_TRUE(slow[1].IsSucceeded());
  EXPECT_EQ(TaskScheduler::Current()->PendingWaits(), 0u);
}

TEST_F(CombinatorTest, TimeoutTellsValueFromTimeOut) {
  int finished = 0;
  auto quick = Timeout(ValueAfter(2, 42, &finished), 1.f);
  auto slow = Timeout(ValueAfter(200, 7, &finished), 1.f);  // frames do not freeze
  int resumed = 0;
  auto never = Timeout(Never(&resumed), 0.5f, true);
  // Set after the three tasks have started, so it acts on time-outs already running. Frame waits
  // go on counting: quick ends after 2 frames, and slow uses up 61 of its 200.
  Time::SetTimeScale(0.f);  // the unscaled time-out still runs out
  Step(61);
  EXPECT_EQ(quick.GetResult(), std::optional<int>(42));
  EXPECT_TRUE(slow.IsPending());  // its scaled time-out is frozen
  EXPECT_FALSE(never.GetResult());
  Time::SetTimeScale(1.f);
  // Scaled time moves again, and 61 frames cover the 1 s time-out. By then slow has counted about
  // 122 of its 200 frames, so the time-out wins and the optional is empty.
  Step(61);
  EXPECT_EQ(slow.GetResult(), std::optional<int>());
  EXPECT_EQ(finished, 1);
  EXPECT_EQ(TaskScheduler::Current()->PendingWaits(), 0u);
}

// Cancellation also has to travel downwards, from the combined task to its inputs. The delay
// passed to WhenAll has no handle here, so the count of pending waits is what shows that it went
// too.
TEST_F(CombinatorTest, CancellingFirstOfCancelsItsInputs) {
  int r1 = 0, r2 = 0;
  Task<void> a = Never(&r1);
  Task<void> b = Never(&r2);
  auto any = WhenAny(a, b);
  any.Cancel();
  EXPECT_TRUE(any.IsCanceled());
  EXPECT_TRUE(a.IsCanceled());
  EXPECT_TRUE(b.IsCanceled());

  Task<void> c = Never(&r1);
  auto all = WhenAll(c, Delay(1.f));
  all.Cancel();
  EXPECT_TRUE(all.IsCanceled());
  EXPECT_TRUE(c.IsCanceled());
  EXPECT_EQ(TaskScheduler::Current()->PendingWaits(), 0u);
}

TEST_F(CombinatorTest, SceneLoadCanBeAwaited) {
  SceneManager::RegisterScene("Bridged", [](Scene&) {});
  auto loaded = AwaitLoad(SceneManager::LoadSceneAsync("Bridged", LoadSceneMode::Additive));
  auto missing = AwaitLoad(SceneManager::LoadSceneAsync("NoSuchScene", LoadSceneMode::Additive));
  ASSERT_TRUE(StepUntil([&] { return loaded.IsCompleted() && missing.IsCompleted(); }));
  EXPECT_EQ(loaded.GetResult(), "loaded");
  EXPECT_NE(missing.GetResult().find("failed: "), std::string::npos);
  EXPECT_NE(SceneManager::GetSceneByName("Bridged"), nullptr);
  // An operation already done completes at once.
  auto again = SceneManager::UnloadSceneAsync("Bridged");
  ASSERT_TRUE(StepUntil([&] { return again->isDone(); }));
  auto late = AwaitLoad(again);
  // Read without a Step in between, since the operation was done before it was awaited. The text
  // says "loaded" because AwaitLoad returns it for any operation that succeeds.
  EXPECT_EQ(late.GetResult(), "loaded");
}

TEST_F(CombinatorTest, CallbackApisCanBeAwaited) {
  struct Case {
    const char* name;
    int how;  // 0 called on main, 1 called from a thread, 2 called twice, 3 dropped, 4 failure callback
    std::string expected;
  };
  const Case cases[] = {
      {"main thread", 0, "value 5"},
      {"worker thread", 1, "value 5"},
      {"called twice keeps the first", 2, "value 5"},
      {"dropped completion", 3, "canceled"},
      {"failure callback", 4, "failed refused"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Keeps the completion callback alive after the starter lambda has returned, standing in for
    // an API that calls back later. Each case gets a fresh one.
    std::function<void(int)> held;
    std::function<void(std::string)> heldFail;
    Task<int> t;
    if (c.how == 4) {
      t = FromCallbacks<int>([&](std::function<void(int)> done, std::function<void(std::string)> fail) {
        held = std::move(done);
        heldFail = std::move(fail);
      });
    } else {
      t = FromCallback<int>([&](std::function<void(int)> done) { held = std::move(done); });
    }
    EXPECT_TRUE(t.IsPending());
    switch (c.how) {
      case 0: held(5); break;
      case 1: {
        // The thread calls its own copy of the callback. The join ensures that the value has been
        // handed in, but the task may still need a frame on the main thread, hence StepUntil
        // below.
        std::thread other([cb = held] { cb(5); });
        other.join();
        break;
      }
      case 2:
        held(5);
        held(6);
        break;
      // Clears the last copy of the callback. Nobody can complete the task any more, so it has to
      // end as cancelled and not wait for ever.
      case 3: held = nullptr; break;
      default: heldFail("refused"); break;
    }
    struct Describe {
      static Task<std::string> Run(Task<int> t) {
        try {
          int v = co_await t;
          co_return "value " + std::to_string(v);
        } catch (const OperationCanceled&) {
          co_return std::string("canceled");
        } catch (const std::exception& e) {
          co_return std::string("failed ") + e.what();
        }
      }
    };
    auto d = Describe::Run(t);
    ASSERT_TRUE(StepUntil([&] { return d.IsCompleted(); }));
    EXPECT_EQ(d.GetResult(), c.expected);
  }
}
