// Completion sources, the async semaphore, worker round trips and tasks bound to an owner.
#include <atomic>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "tests/engine/async/AsyncTestSupport.h"

using namespace eng;

namespace {

// Awaits the task and turns its end into text: a value, a cancellation or a failure with its
// message. Cancellation has a handler of its own because a std::exception handler does not catch
// it.
Task<std::string> Describe(Task<int> t) {
  try {
    int v = co_await t;
    co_return "value " + std::to_string(v);
  } catch (const OperationCanceled&) {
    co_return std::string("canceled");
  } catch (const std::exception& e) {
    co_return std::string("failed ") + e.what();
  }
}

// Takes a slot, keeps it for the given number of frames and gives it back by an explicit Release.
// The log lines around the wait show whether two holders ever overlap.
Task<void> HoldSlot(AsyncSemaphore* sem, int id, int frames, std::vector<std::string>* log) {
  auto slot = sem->WaitAsync();
  co_await slot;
  log->push_back("in " + std::to_string(id));
  auto wait = DelayFrame(frames);
  co_await wait;
  log->push_back("out " + std::to_string(id));
  sem->Release();
}

Task<void> HoldWithGuard(AsyncSemaphore* sem, int id, CancellationToken token, std::vector<std::string>* log) {
  auto lockWait = sem->LockAsync(token);
  // The guard must have a name. It keeps the slot until the coroutine's locals are destroyed, and
  // an unnamed result would give the slot back at the end of this statement, before the wait.
  auto held = co_await lockWait;
  log->push_back("in " + std::to_string(id));
  auto wait = NextFrame();
  co_await wait;
  log->push_back("out " + std::to_string(id));
}

// Reports both ends of the trip: the job writes the id of the thread it runs on, and the returned
// id is that of the thread on which the coroutine goes on after the await.
Task<std::thread::id> WorkerRoundTrip(std::thread::id* workerThread, std::string* failure) {
  std::thread::id* out = workerThread;
  int v = co_await RunOnWorker([out] {
    *out = std::this_thread::get_id();
    return 21;
  });
  if (v != 21) *failure = "wrong value";
  co_return std::this_thread::get_id();
}

// Has nothing to wait for, so it is complete when the call returns and its result can be read
// without a Step.
Task<int> Finished(int x) { co_return x; }

// Ends one frame after it starts, with `x`.
Task<int> NextFrameValue(int x) {
  auto wait = NextFrame();
  co_await wait;
  co_return x;
}

Task<std::string> WorkerThrows() {
  try {
    co_await RunOnWorker([] {
      throw std::runtime_error("worker failed");
      // Not reached, but it gives the lambda its int return type.
      return 0;
    });
  } catch (const std::exception& e) {
    co_return std::string(e.what());
  }
  co_return std::string("no failure");
}

// Moves the coroutine itself between threads, unlike RunOnWorker, which sends a separate job. The
// code between the two awaits runs on the worker, and what follows the second runs on the main
// thread again.
Task<int> HopThere(std::thread::id* seen) {
  auto toWorker = SwitchToWorkerThread();
  co_await toWorker;
  *seen = std::this_thread::get_id();
  auto toMain = SwitchToMainThread();
  co_await toMain;
  co_return 7;
}

// A component whose task writes to it after a wait, cancelled by its destruction.
class Ticker : public Component {
 public:
  int ticks = 0;
  // These counters are static so that they can still be read after the component has been
  // destroyed.
  static inline int finishedAfterDestroy = 0;
  static inline int canceledRuns = 0;

  static Task<void> Run(Ticker* self, CancellationToken token) {
    try {
      for (;;) {
        // The token is what ends this endless loop: when the owner dies, the wait throws
        // OperationCanceled instead of returning to the tick below.
        auto wait = Delay(0.1f, token);
        co_await wait;
        self->ticks++;  // never reached once the owner is gone
      }
    } catch (const OperationCanceled&) {
      // Touches a static counter and not self. The cancellation is swallowed here, so the task
      // ends as succeeded and not as canceled.
      canceledRuns++;
      co_return;
    }
    finishedAfterDestroy++;
  }
  void Start() override { task = Run(this, GetCancellationTokenOnDestroy(this)); }
  Task<void> task;
};

}  // namespace

class CompletionTest : public async_test::AsyncWorld {};

TEST_F(CompletionTest, CompletionSourceFirstCompletionWins) {
  struct Case {
    const char* name;
    int how;  // 0 value, 1 failure, 2 cancel, 3 dropped, 4 task cancelled
    std::string expected;
  };
  const Case cases[] = {
      {"value", 0, "value 5"},
      {"failure", 1, "failed bad"},
      {"cancelled", 2, "canceled"},
      {"source dropped", 3, "canceled"},
      {"task cancelled", 4, "canceled"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Held by pointer so that the "source dropped" case can destroy it while its task is being
    // awaited.
    auto source = std::make_unique<TaskCompletionSource<int>>();
    auto t = Describe(source->GetTask());
    EXPECT_TRUE(t.IsPending());
    bool accepted = true;
    switch (c.how) {
      case 0: accepted = source->TrySetResult(5); break;
      case 1: accepted = source->TrySetException(std::make_exception_ptr(std::runtime_error("bad"))); break;
      case 2: accepted = source->TrySetCanceled(); break;
      case 3: source.reset(); break;
      // Cancels from the consumer's side. GetTask returns a handle to the same task that Describe
      // awaits, so the source finds it already ended and refuses the later attempts.
      default: source->GetTask().Cancel(); break;
    }
    EXPECT_TRUE(accepted);
    // Completion on the main thread resumes the awaiter inside the call.
    EXPECT_EQ(t.GetResult(), c.expected);
    // Null in the dropped case. In the others the first completion stands, and each later attempt
    // has to report false.
    if (source) {
      EXPECT_FALSE(source->TrySetResult(9));
      EXPECT_FALSE(source->TrySetCanceled());
    }
  }
}

TEST_F(CompletionTest, CompletionFromAnotherThreadResumesOnTheMainThread) {
  TaskCompletionSource<int> source;
  struct Probe {
    static Task<std::thread::id> Run(Task<int> t, int* value) {
      *value = co_await t;
      co_return std::this_thread::get_id();
    }
  };
  int value = 0;
  auto t = Probe::Run(source.GetTask(), &value);
  // The thread completes a copy of the source, and copies share one task. After the join the
  // result has certainly been delivered, so the pending check below shows that the awaiter is not
  // resumed on the foreign thread.
  std::thread other([source]() mutable { source.TrySetResult(12); });
  other.join();
  EXPECT_TRUE(t.IsPending());  // waits for the main thread's drain
  ASSERT_TRUE(StepUntil([&] { return t.IsCompleted(); }));
  EXPECT_EQ(value, 12);
  EXPECT_EQ(t.GetResult(), std::this_thread::get_id());
}

TEST_F(CompletionTest, TasksDroppedOnAnotherThreadWhileTheMainThreadMakesMore) {
  // The last handle of a task may go on any thread (a job that captured it); its memory goes
  // back there while the main thread keeps making and ending tasks of the same sizes.
  constexpr int kTasks = 20000;
  std::vector<Task<int>> elsewhere;
  elsewhere.reserve(kTasks);
  for (int i = 0; i < kTasks; ++i) elsewhere.push_back(Finished(i));
  std::atomic<bool> go{false};
  // Waits for the flag before dropping anything, so that its frees overlap with the main thread's
  // new tasks. From here until the join this thread alone touches the vector.
  std::thread dropper([&elsewhere, &go] {
    while (!go.load()) std::this_thread::yield();
    while (!elsewhere.empty()) elsewhere.pop_back();
  });
  go = true;
  long sum = 0;
  std::vector<Task<int>> waiting;
  for (int round = 0; round < 4; ++round) {
    for (int i = 0; i < kTasks / 4; ++i) sum += Finished(i).GetResult();
    // These stay suspended until the Step below, so frames of unfinished tasks are mixed in with
    // those that end at once.
    for (int i = 0; i < 256; ++i) waiting.push_back(NextFrameValue(i));
    Step();
    for (auto& t : waiting) sum += t.GetResult();
    waiting.clear();
  }
  dropper.join();
  // Each round adds 0 to 4999, which is 12,497,500, and 0 to 255, which is 32,640. Four rounds
  // make 50,120,560, so a lost or mixed-up result would show in the sum.
  EXPECT_EQ(sum, 4L * ((kTasks / 4L) * (kTasks / 4L - 1) / 2 + 255L * 256 / 2));
}

TEST_F(CompletionTest, SemaphoreHandsTheSlotOutInArrivalOrder) {
  AsyncSemaphore sem;
  std::vector<std::string> log;
  auto a = HoldSlot(&sem, 1, 2, &log);
  auto b = HoldSlot(&sem, 2, 1, &log);
  auto c = HoldSlot(&sem, 3, 1, &log);
  // The semaphore starts with one free slot. The first task takes it inside its own call, which
  // leaves two in the queue.
  EXPECT_EQ(sem.WaitingCount(), 2u);
  // The holders need 2 + 1 + 1 = 4 frames one after another, so 6 steps leave some to spare.
  Step(6);
  EXPECT_EQ(log, (std::vector<std::string>{"in 1", "out 1", "in 2", "out 2", "in 3", "out 3"}));
  EXPECT_EQ(sem.CurrentCount(), 1);
  EXPECT_TRUE(a.IsSucceeded() && b.IsSucceeded() && c.IsSucceeded());
  // The single slot is already free, and one more Release would push the count over its maximum.
  EXPECT_THROW(sem.Release(), std::logic_error);
}

TEST_F(CompletionTest, CancelledSemaphoreWaiterLeavesTheQueue) {
  AsyncSemaphore sem;
  std::vector<std::string> log;
  CancellationTokenSource cancelSecond;
  auto a = HoldWithGuard(&sem, 1, {}, &log);
  auto b = HoldWithGuard(&sem, 2, cancelSecond.Token(), &log);
  auto c = HoldWithGuard(&sem, 3, {}, &log);
  // The second task is still queued, so it ends at once without ever logging "in 2". When the
  // first lets go, the slot must pass to the third and not get lost on the cancelled waiter.
  cancelSecond.Cancel();
  EXPECT_TRUE(b.IsCanceled());
  EXPECT_EQ(sem.WaitingCount(), 1u);
  Step(3);
  EXPECT_EQ(log, (std::vector<std::string>{"in 1", "out 1", "in 3", "out 3"}));
  EXPECT_EQ(sem.CurrentCount(), 1);
  // A semaphore that dies with waiters ends them.
  auto sem2 = std::make_unique<AsyncSemaphore>(0, 1);
  auto d = HoldWithGuard(sem2.get(), 4, {}, &log);
  sem2.reset();
  EXPECT_TRUE(d.IsCanceled());
}

TEST_F(CompletionTest, WorkerRoundTripComputesElsewhereAndComesBack) {
  std::thread::id worker;
  std::string failure;
  auto t = WorkerRoundTrip(&worker, &failure);
  ASSERT_TRUE(StepUntil([&] { return t.IsCompleted(); }));
  EXPECT_EQ(failure, "");
  // A default id belongs to no thread, so this shows that the job wrote something before the next
  // check compares it with the main thread.
  EXPECT_NE(worker, std::thread::id());
  EXPECT_NE(worker, std::this_thread::get_id());
  EXPECT_EQ(t.GetResult(), std::this_thread::get_id());

  auto failing = WorkerThrows();
  ASSERT_TRUE(StepUntil([&] { return failing.IsCompleted(); }));
  EXPECT_EQ(failing.GetResult(), "worker failed");

  std::thread::id hopped;
  auto hop = HopThere(&hopped);
  ASSERT_TRUE(StepUntil([&] { return hop.IsCompleted(); }));
  EXPECT_EQ(hop.GetResult(), 7);
  EXPECT_NE(hopped, std::this_thread::get_id());
}

TEST_F(CompletionTest, CancelledWorkerTaskEndsAtOnceAndDropsTheResult) {
  std::atomic<bool> release{false};
  // The job spins on this gate, so it is certain to be still running when the task is cancelled.
  std::atomic<bool>* gate = &release;
  CancellationTokenSource cts;
  auto t = RunOnWorker(
      [gate] {
        while (!gate->load()) std::this_thread::yield();
        return 1;
      },
      cts.Token());
  cts.Cancel();
  EXPECT_TRUE(t.IsCanceled());
  release = true;
  auto* sched = TaskScheduler::Current();
  // The job reads a local of this test through the gate pointer, so it must be finished before the
  // test returns. The extra Step gives its late result a chance to arrive, and the task must stay
  // cancelled.
  ASSERT_TRUE(StepUntil([&] { return sched->PendingJobs() == 0; }));
  Step();
  EXPECT_TRUE(t.IsCanceled());
}

TEST_F(CompletionTest, DestroyedOwnerCancelsItsTaskAndIsNeverTouchedAgain) {
  Ticker::finishedAfterDestroy = 0;
  Ticker::canceledRuns = 0;
  GameObject* go = GameObject::Create("owner");
  Ticker* ticker = go->AddComponent<Ticker>();
  // Starting in frame 1, the waits end in frames 7 and 13, which makes two ticks.
  Step(13);  // Start runs in frame 1; 0.1 s = 6 frames
  EXPECT_EQ(ticker->ticks, 2);
  // Copies the handle out, because the one in the component goes away with its owner.
  Task<void> task = ticker->task;
  Object::Destroy(go);
  Step();  // destroyed at the end of this frame
  // Succeeded, not canceled, since Run catches the cancellation and returns normally. The counter
  // below shows that it did go through that handler.
  EXPECT_TRUE(task.IsSucceeded());
  EXPECT_EQ(Ticker::canceledRuns, 1);
  Step(30);  // ASan would see a write into the freed component here
  EXPECT_EQ(Ticker::finishedAfterDestroy, 0);
  EXPECT_EQ(TaskScheduler::Current()->PendingWaits(), 0u);

  // A token taken from a dead or dying object is cancelled already.
  EXPECT_TRUE(GetCancellationTokenOnDestroy(nullptr).IsCancellationRequested());
  GameObject* other = GameObject::Create("other");
  auto t1 = GetCancellationTokenOnDestroy(other);
  auto t2 = GetCancellationTokenOnDestroy(other);
  EXPECT_TRUE(t1 == t2);  // one source per object
  // Destroys at once, without waiting for the end of a frame, so the token must be cancelled by
  // the time the call returns.
  Object::DestroyImmediate(other);
  EXPECT_TRUE(t1.IsCancellationRequested());
}
