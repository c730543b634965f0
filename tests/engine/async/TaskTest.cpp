// Tasks: eager start, status, results and failures, frame and time waits, cancellation,
// fire-and-forget and the end of the World.
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "tests/engine/async/AsyncTestSupport.h"

using namespace eng;

namespace {

// A task writes here through a pointer, so the Mark must outlive it. A frame of -1 means the task
// has not got past its wait; 0 is a real value, for a wait that ends before any frame has run.
struct Mark {
  int frame = -1;
  int count = 0;
};

// The wait is a by-value parameter, so it lives in the coroutine's own frame for as long as the
// task is suspended. The count would show a second resume, which the frame number alone could
// hide.
Task<void> AwaitFrameWait(FrameWait w, Mark* m) {
  co_await w;
  m->frame = Time::frameCount();
  m->count++;
}

Task<void> AwaitDelay(float seconds, bool unscaled, Mark* m) {
  auto wait = Delay(seconds, unscaled);
  co_await wait;
  m->frame = Time::frameCount();
}

// The yield forces a real suspension, so a parent awaiting this has to suspend too and be resumed
// by its child.
Task<int> Twice(int x) {
  auto wait = Yield();
  co_await wait;
  co_return x * 2;
}

Task<int> AddAfterChild(int x) {
  int doubled = co_await Twice(x);
  co_return doubled + 1;
}

// The text is taken by value because it is read after the suspension; a reference to the caller's
// temporary would dangle by then.
Task<void> Throws(std::string text) {
  auto wait = Yield();
  co_await wait;
  throw std::runtime_error(text);
}

Task<void> ThrowsAtOnce(std::string text) {
  throw std::runtime_error(text);
  // Never reached, but a co_return in the body is what makes this function a coroutine. Without it
  // the exception would leave the call directly instead of being stored in the task.
  co_return;
}

Task<std::string> CatchChild(std::string text) {
  try {
    co_await Throws(text);
  } catch (const std::runtime_error& e) {
    co_return std::string("caught ") + e.what();
  }
  co_return std::string("nothing");
}

// Turns the way a wait ended into a string, so the task itself succeeds even when it was
// cancelled. The handler for OperationCanceled has to stand before the catch-all, or a
// cancellation would be reported as "failed".
Task<std::string> ClassifyDelay(float seconds, CancellationToken token) {
  try {
    auto wait = Delay(seconds, token);
    co_await wait;
  } catch (const OperationCanceled&) {
    co_return std::string("canceled");
  } catch (...) {
    co_return std::string("failed");
  }
  co_return std::string("done");
}

// The predicate is never true, so only a cancellation or the end of the World ends the wait. The
// counter stays at 0 unless the code after the wait runs, which is what the callers check.
Task<void> WaitForever(CancellationToken token, int* resumed) {
  auto wait = WaitUntil([] { return false; }, token);  // named: see Waits.h
  co_await wait;
  (*resumed)++;
}

Task<void> UntilFlag(bool* flag, Mark* m) {
  auto wait = WaitUntil([flag] { return *flag; });
  co_await wait;
  m->frame = Time::frameCount();
}

// Started before frame 1, this logs "end-of-frame" in frame 1. The update phase of that frame is
// over by then, so "update" comes in frame 2, and "late" follows in the same frame because late
// update comes after update.
Task<void> RecordPhases(std::vector<std::string>* log) {
  auto endOfFrame = Yield(FramePhase::EndOfFrame);
  co_await endOfFrame;
  log->push_back("end-of-frame");
  auto update = Yield(FramePhase::AfterUpdate);
  co_await update;
  log->push_back("update");
  auto late = Yield(FramePhase::AfterLateUpdate);
  co_await late;
  log->push_back("late");
}

// Waits `frames` frames on `token`; logs its name when it ends ("x" added when cancelled),
// then cancels `next` if given, or with `again` waits one more frame and logs "<name>2".
Task<void> JournalWait(std::string name, int frames, CancellationToken token, CancellationTokenSource* next, bool again,
                       std::vector<std::string>* log) {
  try {
    auto wait = DelayFrame(frames, token);
    co_await wait;
  } catch (const OperationCanceled&) {
    log->push_back(name + "x");
    // A cancelled wait leaves here, so it neither cancels the next source nor waits again.
    co_return;
  }
  // The name is logged before the cancel because Cancel() resumes the other task on the spot: C's
  // entry has to precede the "Ex" that E writes from inside this call.
  log->push_back(name);
  if (next) next->Cancel();
  if (!again) co_return;
  auto more = NextFrame();
  co_await more;
  log->push_back(name + "2");
}

}  // namespace

class TaskTest : public async_test::AsyncWorld {};

// Frame 1 ends only B's first wait. In frame 2 C ends and cancels E, F ends and cancels A, and B's
// second wait ends last: C, Ex, F, Ax, B2. D is left alone and ends in frame 3.
TEST_F(TaskTest, WaitsResumeInTheOrderTheyCameWhileOthersEndMidRun) {
  // C ends and cancels E, which is further on in the same run; F ends and cancels A, which
  // an earlier part of that run kept waiting (A has moved up the list by then); B waits
  // again and goes after every older wait of the next run.
  std::vector<std::string> log;
  CancellationTokenSource a, e;
  std::vector<Task<void>> tasks;
  tasks.push_back(JournalWait("C", 2, {}, &e, false, &log));
  tasks.push_back(JournalWait("A", 3, a.Token(), nullptr, false, &log));
  tasks.push_back(JournalWait("F", 2, {}, &a, false, &log));
  tasks.push_back(JournalWait("D", 3, {}, nullptr, false, &log));
  tasks.push_back(JournalWait("E", 3, e.Token(), nullptr, false, &log));
  tasks.push_back(JournalWait("B", 1, {}, nullptr, true, &log));
  auto* sched = TaskScheduler::Current();
  // Each task ran up to its first wait inside the call that made it, so six waits are pending
  // before any frame.
  EXPECT_EQ(sched->PendingWaits(), 6u);
  Step();
  EXPECT_EQ(log, (std::vector<std::string>{"B"}));
  // Still six: B's first wait has ended, but B added a new one while the run was going on.
  EXPECT_EQ(sched->PendingWaits(), 6u);
  Step();
  EXPECT_EQ(log, (std::vector<std::string>{"B", "C", "Ex", "F", "Ax", "B2"}));
  EXPECT_EQ(sched->PendingWaits(), 1u);
  Step(2);
  EXPECT_EQ(log, (std::vector<std::string>{"B", "C", "Ex", "F", "Ax", "B2", "D"}));
  EXPECT_EQ(sched->PendingWaits(), 0u);
  // E and A count as succeeded too, because JournalWait catches the cancellation and returns
  // normally.
  for (auto& t : tasks) EXPECT_TRUE(t.IsSucceeded());
}

TEST_F(TaskTest, RunsAtOnceUntilItsFirstWaitThenOnTheFrameLoop) {
  Task<int> t = AddAfterChild(20);
  EXPECT_EQ(t.Status(), TaskStatus::Pending);
  // Asking for the result of a pending task throws; it does not block until the task is done.
  EXPECT_THROW(t.GetResult(), std::logic_error);
  // One frame is enough for both tasks: the child's yield ends, it returns 40, and the parent goes
  // on at once to give 41.
  Step();
  ASSERT_EQ(t.Status(), TaskStatus::Succeeded);
  EXPECT_EQ(t.GetResult(), 41);

  Task<std::string> caught = CatchChild("boom");
  Step();
  EXPECT_EQ(caught.GetResult(), "caught boom");

  // A task that throws before any wait is faulted when the call returns.
  Task<void> early = ThrowsAtOnce("early");
  EXPECT_TRUE(early.IsFaulted());
  EXPECT_THROW(early.GetResult(), std::runtime_error);
  // The child's failure was caught by its parent and the early one was read through GetResult(),
  // so neither has gone to the sink.
  EXPECT_TRUE(sunk.empty());
}

// The expected frame is the steps already run plus the frames asked for, with anything below one
// counted as one: 2 + 5 = 7, and 3 with -4 gives 3 + 1 = 4.
TEST_F(TaskTest, FrameWaitsResumeInTheirFrame) {
  struct Case {
    const char* name;
    int stepsBefore;  // frames already run when the wait starts (outside the frame loop)
    int frames;
    FramePhase phase;
    int expectedFrame;
  };
  const Case cases[] = {
      {"yield from frame 0", 0, 0, FramePhase::AfterUpdate, 1},
      {"next frame", 0, 1, FramePhase::AfterUpdate, 1},
      {"five frames", 0, 5, FramePhase::AfterUpdate, 5},
      {"five frames after two ran", 2, 5, FramePhase::AfterUpdate, 7},
      {"three frames, end of frame", 1, 3, FramePhase::EndOfFrame, 4},
      {"negative counts as a yield", 3, -4, FramePhase::AfterLateUpdate, 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each row gets a fresh world, as the expected frames count from 0. The SetUp() of the last
    // row is paired with the TearDown() the test framework runs itself.
    TearDown();
    SetUp();
    Step(c.stepsBefore);
    Mark m;
    auto t = AwaitFrameWait(DelayFrame(c.frames, c.phase), &m);
    // Goes two frames past the expected one, so that a wait resumed twice would show up in the
    // count.
    Step(c.expectedFrame - c.stepsBefore + 2);
    EXPECT_EQ(m.frame, c.expectedFrame);
    EXPECT_EQ(m.count, 1);
    EXPECT_TRUE(t.IsSucceeded());
  }
}

TEST_F(TaskTest, PhasesRunInFrameOrder) {
  std::vector<std::string> log;
  auto t = RecordPhases(&log);
  Step();
  EXPECT_EQ(log, (std::vector<std::string>{"end-of-frame"}));
  Step();
  // Update and late update of the same frame.
  EXPECT_EQ(log, (std::vector<std::string>{"end-of-frame", "update", "late"}));
  EXPECT_TRUE(t.IsSucceeded());
}

TEST_F(TaskTest, WaitStartedInsideItsPhaseWaitsForTheNextRun) {
  // A task resumed by the update phase that yields to the same phase goes on next frame.
  Mark m;
  auto first = AwaitFrameWait(Yield(), &m);
  Step();
  EXPECT_EQ(m.frame, 1);
  struct Chain {
    static Task<void> Run(Mark* m) {
      auto first = Yield();
      co_await first;
      int before = Time::frameCount();
      auto second = Yield();
      co_await second;
      // Here the field holds a distance, not a frame number: resumed in frames 1 and 2, the task
      // stores 1. If the second yield were served in the run that started it, this would be 0.
      m->frame = Time::frameCount() - before;
    }
  };
  Mark gap;
  auto t = Chain::Run(&gap);
  Step(3);
  EXPECT_EQ(gap.frame, 1);
}

// A frame is 1/60 s of unscaled time. At half speed it adds 1/120 s of scaled time, so 0.5 s takes
// 60 frames; an unscaled 0.5 s takes 30 whatever the time scale is.
TEST_F(TaskTest, DelaysCountScaledOrUnscaledTime) {
  struct Case {
    const char* name;
    float seconds;
    bool unscaled;
    float timeScale;
    int expectedFrame;  // -1: still waiting after 600 frames
  };
  const Case cases[] = {
      {"one second at 60 fps", 1.f, false, 1.f, 60},
      {"half speed takes twice the frames", 0.5f, false, 0.5f, 60},
      {"time scale zero never ends a scaled wait", 0.25f, false, 0.f, -1},
      {"time scale zero leaves an unscaled wait alone", 1.f, true, 0.f, 60},
      {"unscaled ignores a fast clock", 0.5f, true, 4.f, 30},
      {"zero seconds ends at once", 0.f, false, 1.f, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TearDown();
    SetUp();
    Time::SetTimeScale(c.timeScale);
    Mark m;
    auto t = AwaitDelay(c.seconds, c.unscaled, &m);
    // Stops at the first frame in which the task has gone on, so the zero-second row takes no step
    // at all. The limit of 600 is what ends the row whose clock stands still.
    for (int i = 0; i < 600 && m.frame < 0; ++i) Step();
    EXPECT_EQ(m.frame, c.expectedFrame);
    EXPECT_EQ(t.IsPending(), c.expectedFrame < 0);
  }
}

TEST_F(TaskTest, WaitUntilChecksAtOnceThenEachFrame) {
  bool flag = true;
  Mark now;
  // The predicate already holds, so the task finishes inside this call, while the frame count is
  // still 0.
  auto immediate = UntilFlag(&flag, &now);
  EXPECT_TRUE(immediate.IsSucceeded());
  EXPECT_EQ(now.frame, 0);

  flag = false;
  Mark later;
  auto waiting = UntilFlag(&flag, &later);
  Step(4);
  EXPECT_TRUE(waiting.IsPending());
  // Setting the flag resumes nothing by itself; the predicate is looked at again in the next
  // frame, the fifth.
  flag = true;
  Step();
  EXPECT_EQ(later.frame, 5);
  EXPECT_TRUE(waiting.IsSucceeded());
}

TEST_F(TaskTest, CancellationIsToldApartFromFailure) {
  CancellationTokenSource cts;
  auto t = ClassifyDelay(10.f, cts.Token());
  Step(3);
  cts.Cancel();
  // The wait ends inside Cancel(); the task is not faulted.
  EXPECT_EQ(t.GetResult(), "canceled");

  // With a token that is already cancelled the wait ends within the call, so the result is there
  // without a step.
  auto late = ClassifyDelay(0.1f, CancellationToken::Canceled());
  EXPECT_EQ(late.GetResult(), "canceled");

  // A task that lets the cancellation escape ends Canceled, and reports nothing.
  int resumed = 0;
  CancellationTokenSource cts2;
  {
    auto forever = WaitForever(cts2.Token(), &resumed);
    cts2.Cancel();
    EXPECT_EQ(forever.Status(), TaskStatus::Canceled);
    EXPECT_THROW(forever.GetResult(), OperationCanceled);
  }
  EXPECT_EQ(resumed, 0);
  // The scope above has destroyed the cancelled task, so the empty sink also covers dropping such
  // a task.
  EXPECT_TRUE(sunk.empty());

  auto failing = Throws("real failure");
  Step();
  EXPECT_EQ(failing.Status(), TaskStatus::Faulted);
  EXPECT_EQ(DescribeFailure(failing.Exception()), "real failure");
}

TEST_F(TaskTest, TaskCancelStopsItAtItsCurrentWait) {
  int resumed = 0;
  // No source stands behind this token, so Task::Cancel() has to reach the wait through the task
  // itself.
  auto t = WaitForever({}, &resumed);
  auto* sched = TaskScheduler::Current();
  EXPECT_EQ(sched->PendingWaits(), 1u);
  t.Cancel();
  EXPECT_TRUE(t.IsCanceled());
  EXPECT_EQ(resumed, 0);
  EXPECT_EQ(sched->PendingWaits(), 0u);

  // Cancelling a parent reaches the child it awaits.
  struct Parent {
    static Task<void> Run(int* resumed) {
      CancellationToken none;
      co_await WaitForever(none, resumed);
      (*resumed)++;
    }
  };
  auto p = Parent::Run(&resumed);
  p.Cancel();
  EXPECT_TRUE(p.IsCanceled());
  // Covers both increments: neither the child nor the parent ran past its co_await.
  EXPECT_EQ(resumed, 0);
  EXPECT_EQ(sched->PendingWaits(), 0u);
}

// Cancellation goes from a parent to the linked source only, not back up and not across to the
// other parent. The delay's result is read without a step, since the cancel passes through the
// link and ends the wait at once.
TEST_F(TaskTest, LinkedSourcesFollowAnyParent) {
  struct Case {
    const char* name;
    int cancel;  // 0: first parent, 1: second parent, 2: the linked source itself
    bool firstAfter, secondAfter, linkedAfter;
  };
  const Case cases[] = {
      {"first parent", 0, true, false, true},
      {"second parent", 1, false, true, true},
      {"linked alone", 2, false, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CancellationTokenSource a, b;
    auto linked = CancellationTokenSource::CreateLinkedTokenSource(a.Token(), b.Token());
    auto t = ClassifyDelay(5.f, linked.Token());
    if (c.cancel == 0) a.Cancel();
    if (c.cancel == 1) b.Cancel();
    if (c.cancel == 2) linked.Cancel();
    EXPECT_EQ(a.IsCancellationRequested(), c.firstAfter);
    EXPECT_EQ(b.IsCancellationRequested(), c.secondAfter);
    EXPECT_EQ(linked.IsCancellationRequested(), c.linkedAfter);
    EXPECT_EQ(t.GetResult(), "canceled");
  }
  // Linking to a cancelled token starts cancelled; a disposed link stops following.
  CancellationTokenSource gone;
  gone.Cancel();
  auto born = CancellationTokenSource::CreateLinkedTokenSource(gone.Token(), CancellationToken::None());
  EXPECT_TRUE(born.IsCancellationRequested());
  CancellationTokenSource parent;
  std::vector<CancellationToken> one{parent.Token()};
  auto child = CancellationTokenSource::CreateLinkedTokenSource(one);
  child.Dispose();
  parent.Cancel();
  EXPECT_FALSE(child.IsCancellationRequested());
}

TEST_F(TaskTest, RegistrationsRunOnceAndStopWhenDisposed) {
  CancellationTokenSource cts;
  int a = 0, b = 0;
  auto ra = cts.Token().Register([&] { ++a; });
  {
    // The registration lasts as long as this object. It is destroyed at the closing brace, before
    // the cancel, so b stays 0; ra is kept in a variable so that its callback is still registered
    // then.
    auto rb = cts.Token().Register([&] { ++b; });
  }
  cts.Cancel();
  cts.Cancel();
  EXPECT_EQ(a, 1);
  EXPECT_EQ(b, 0);
  int late = 0;
  // The source is already cancelled, so the callback runs inside Register().
  auto rl = cts.Token().Register([&] { ++late; });
  EXPECT_EQ(late, 1);
  EXPECT_THROW(cts.Token().ThrowIfCancellationRequested(), OperationCanceled);
}

// A failure goes to the sink only if nobody took it: a handler or an awaiting parent keeps it out,
// and a cancellation does not count as a failure.
TEST_F(TaskTest, ForgottenFailuresReachTheSinkOnce) {
  struct Case {
    const char* name;
    int how;  // 0 Forget(), 1 dropped unobserved, 2 Forget(handler), 3 awaited, 4 cancelled
    int sinkCount;
    int handlerCount;
  };
  const Case cases[] = {
      {"forgotten", 0, 1, 0},
      {"dropped without a look", 1, 1, 0},
      {"forgotten with a handler", 2, 0, 1},
      {"awaited by a parent", 3, 0, 0},
      {"cancelled, not failed", 4, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    sunk.clear();
    int handled = 0;
    {
      if (c.how == 0) Throws("lost").Forget();
      if (c.how == 1) {
        // The handle goes away while the task is still at its yield. The task runs on without it
        // and fails in the step below.
        auto dropped = Throws("lost");
      }
      if (c.how == 2) Throws("lost").Forget([&](std::exception_ptr e) { handled += DescribeFailure(e) == "lost"; });
      if (c.how == 3) {
        auto parent = CatchChild("lost");
        Step(2);
        EXPECT_EQ(parent.GetResult(), "caught lost");
      }
      if (c.how == 4) {
        CancellationTokenSource cts;
        int resumed = 0;
        WaitForever(cts.Token(), &resumed).Forget();
        // Ends the forgotten task while the counter it points to is still in scope.
        cts.Cancel();
      }
      Step(2);
    }
    EXPECT_EQ(static_cast<int>(sunk.size()), c.sinkCount);
    if (!sunk.empty()) {
      EXPECT_EQ(sunk.front(), "lost");
    }
    EXPECT_EQ(handled, c.handlerCount);
  }
}

TEST_F(TaskTest, DefaultSinkLogsAndKeepsRunning) {
  // An empty function selects the default sink. The call returns the fixture's sink, which is put
  // back before the first ASSERT, as a failed ASSERT would leave the test early.
  auto mine = SetUnobservedFailureSink({});  // back to the log
  std::vector<std::string> logged;
  int watcher = Log::AddWatcher([&](LogLevel level, std::string_view text) {
    if (level == LogLevel::Error) logged.emplace_back(text);
  });
  Throws("to the log").Forget();
  Step();
  Log::RemoveWatcher(watcher);
  SetUnobservedFailureSink(std::move(mine));
  ASSERT_EQ(logged.size(), 1u);
  EXPECT_NE(logged[0].find("to the log"), std::string::npos);
}

TEST_F(TaskTest, EndOfWorldEndsEveryWaitAsCanceled) {
  int resumed = 0;
  auto forever = WaitForever({}, &resumed);
  auto slow = ClassifyDelay(1000.f, {});
  Step();
  // Both tasks outlive the World. One lets the cancellation escape and ends Canceled, while the
  // other catches it and returns a value.
  world_.reset();
  EXPECT_TRUE(forever.IsCanceled());
  EXPECT_EQ(slow.GetResult(), "canceled");
  EXPECT_EQ(resumed, 0);
}
