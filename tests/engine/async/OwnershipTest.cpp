// Tasks bound to their owner and to their World: owner-bound starts, cancellation that an
// ordinary catch does not swallow, tasks left waiting at a World's end, per-World main-thread
// queues, and the overflow and long-queue edges.
#include <algorithm>
#include <atomic>
#include <climits>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "support/HeadlessWorld.h"
#include "tests/engine/async/AsyncTestSupport.h"

using namespace eng;

namespace {

// Counts how often it was cancelled and whether its member was touched after that.
class Worker : public Component {
 public:
  int ticks = 0;
  static inline int unwound = 0;
  static inline int nestedCanceled = 0;

  static Task<void> Inner(Worker* self) {
    try {
      for (;;) {
        auto wait = Delay(0.1f);  // no token: the owner binding reaches it through the chain
        co_await wait;
        self->ticks++;
      }
    } catch (const OperationCanceled&) {
      nestedCanceled++;
      throw;
    }
  }
  Task<void> Run() {
    try {
      co_await Inner(this);
    } catch (const OperationCanceled&) {
      unwound = ticks;  // members are still readable while it unwinds
      throw;
    }
  }
  void Start() override { task = StartTask(this, Run()); }
  Task<void> task;
};

// A retry loop written as game code writes them: every ordinary error is retried.
Task<void> RetryForEver(CancellationToken token, int* attempts) {
  for (;;) {
    try {
      ++*attempts;
      auto wait = Delay(0.5f, token);
      co_await wait;
      throw std::runtime_error("backend busy");
    } catch (const std::exception&) {
      // retried
    }
  }
}

struct FrameProbe {
  bool* freed;
  ~FrameProbe() { *freed = true; }
};

// Holds the source of what it awaits in its own frame: nothing outside can drop it, as
// with a scene load whose operation the awaiting task keeps.
Task<void> AwaitHeld(std::shared_ptr<TaskCompletionSource<void>> source, bool* freed, std::string* outcome) {
  FrameProbe probe{freed};
  try {
    co_await source->Task();
    *outcome = "completed";
  } catch (const OperationCanceled&) {
    *outcome = "canceled";
  }
}

Task<void> TakeAndGive(AsyncSemaphore* sem, int* done) {
  auto slot = sem->WaitAsync();
  co_await slot;
  ++*done;
  sem->Release();
}

Task<void> WaitFrames(int frames, bool* resumed) {
  auto wait = DelayFrame(frames);
  co_await wait;
  *resumed = true;
}

class OwnershipTest : public async_test::AsyncWorld {};

}  // namespace

TEST_F(OwnershipTest, OwnerBoundTaskEndsCanceledWithItsOwnerAtEveryDepth) {
  Worker::unwound = -1;
  Worker::nestedCanceled = 0;
  GameObject* go = GameObject::Create("owner");
  Worker* worker = go->AddComponent<Worker>();
  Step(13);  // Start in frame 1; 0.1 s is 6 frames
  EXPECT_EQ(worker->ticks, 2);
  Task<void> task = worker->task;
  Object::DestroyImmediate(go);
  EXPECT_TRUE(task.IsCanceled());
  EXPECT_EQ(Worker::nestedCanceled, 1);
  EXPECT_EQ(Worker::unwound, 2);
  EXPECT_EQ(TaskScheduler::Current()->PendingWaits(), 0u);
  Step(20);  // ASan: nothing writes into the freed component

  // A task that ends first leaves nothing behind on its owner; a dead owner cancels at once.
  GameObject* keeper = GameObject::Create("keeper");
  bool resumed = false;
  Task<void> quick = StartTask(keeper, WaitFrames(1, &resumed));
  Step(2);
  EXPECT_TRUE(quick.IsSucceeded());
  Object::DestroyImmediate(keeper);
  EXPECT_TRUE(quick.IsSucceeded());
  bool never = false;
  Task<void> orphan = StartTask(nullptr, WaitFrames(1, &never));
  EXPECT_TRUE(orphan.IsCanceled());
  Step(2);
  EXPECT_FALSE(never);
}

TEST_F(OwnershipTest, CancellationIsNotCaughtAsAnOrdinaryError) {
  CancellationTokenSource cts;
  int attempts = 0;
  Task<void> loop = RetryForEver(cts.Token(), &attempts);
  Step(70);  // two rounds of half a second at 60 frames per second
  EXPECT_EQ(attempts, 3);
  EXPECT_TRUE(loop.IsPending());
  cts.Cancel();
  EXPECT_TRUE(loop.IsCanceled()) << "the retry loop must not swallow its cancellation";
  EXPECT_EQ(attempts, 3);
  EXPECT_EQ(DescribeFailure(std::make_exception_ptr(OperationCanceled())), "the operation was canceled");

  // At the World's end the same loop ends instead of spinning inside the teardown.
  int endAttempts = 0;
  Task<void> atEnd = RetryForEver({}, &endAttempts);
  world_.reset();
  EXPECT_TRUE(atEnd.IsCanceled());
  EXPECT_EQ(endAttempts, 1);
}

TEST_F(OwnershipTest, TaskAwaitingACompletionAtTheWorldsEndIsResumedAndFreed) {
  bool freed = false;
  std::string outcome;
  Task<void> t = AwaitHeld(std::make_shared<TaskCompletionSource<void>>(), &freed, &outcome);
  Step(3);
  EXPECT_TRUE(t.IsPending());
  world_.reset();
  EXPECT_EQ(outcome, "canceled");
  EXPECT_TRUE(freed) << "the coroutine frame was left behind";
  EXPECT_TRUE(t.IsSucceeded());
}

TEST_F(OwnershipTest, SceneLoadAwaitedAtTheWorldsEndIsResumedAndFreed) {
  world_->sceneBuilders()["S_Slow"] = [](Scene&) {};
  bool freed = false;
  std::string outcome;
  auto op = SceneManager::LoadSceneAsync("S_Slow", LoadSceneMode::Additive);
  // The operation's own completion is awaited through its bridge, kept alive by the frame.
  Task<void> awaited = AwaitOperation(op);
  Task<void> t = [](Task<void> inner, std::shared_ptr<AsyncOperation> keep, bool* f, std::string* o) -> Task<void> {
    FrameProbe probe{f};
    try {
      co_await inner;
      *o = "completed";
    } catch (const OperationCanceled&) {
      *o = "canceled";
    }
  }(awaited, op, &freed, &outcome);
  op.reset();
  EXPECT_TRUE(t.IsPending());
  world_.reset();  // the load never got its frames
  EXPECT_TRUE(freed);
  EXPECT_EQ(outcome, "canceled");
}

TEST_F(OwnershipTest, EachWorldDrainsOnlyItsOwnQueue) {
  auto first = MainThreadQueue::Current();
  ASSERT_NE(first, nullptr);
  EXPECT_TRUE(first->RunsHere());
  EXPECT_TRUE(IsMainThread());
  bool workerSaysMain = true, workerNoWorldSaysMain = true;
  std::thread([&] { workerSaysMain = IsMainThread(); }).join();
  EXPECT_FALSE(workerSaysMain);

  // A completion made in the first World and delivered after it ended runs nowhere.
  TaskCompletionSource<int> late;
  int seen = 0;
  world_.reset();
  std::thread([&] { workerNoWorldSaysMain = IsMainThread(); }).join();
  EXPECT_FALSE(workerNoWorldSaysMain) << "a thread is not the main thread because no World exists";
  EXPECT_TRUE(first->closed());
  EXPECT_FALSE(first->Enqueue([&] { ++seen; }));

  testing_support::TempDir profile;
  WorldConfig config;
  config.profile = profile.path();
  config.fixedStep = 1.f / 60.f;
  World second(config);
  auto next = MainThreadQueue::Current();
  ASSERT_NE(next, nullptr);
  EXPECT_NE(next, first);
  std::thread([&] { late.TrySetResult(5); }).join();
  second.Step();
  second.Step();
  EXPECT_EQ(seen, 0);
  EXPECT_TRUE(next->IsEmpty());
}

TEST_F(OwnershipTest, FrameCountsAndQueuesAtTheirLimits) {
  struct Case {
    int frames;
    bool resumesSoon;
  };
  const Case cases[] = {{INT_MAX, false}, {INT_MAX - 1, false}, {1, true}, {0, true}};
  Step(5);  // frame count above zero, where frameCount + INT_MAX wraps in int
  for (const auto& c : cases) {
    bool resumed = false;
    Task<void> t = WaitFrames(c.frames, &resumed);
    Step(3);
    EXPECT_EQ(resumed, c.resumesSoon) << c.frames;
    t.Cancel();
  }

  // A long queue on a semaphore: each waiter releases as soon as it holds the slot.
  AsyncSemaphore sem(0, 1);
  constexpr int kWaiters = 200000;
  int done = 0;
  std::vector<Task<void>> tasks;
  tasks.reserve(kWaiters);
  for (int i = 0; i < kWaiters; ++i) tasks.push_back(TakeAndGive(&sem, &done));
  sem.Release();  // recursive hand-over would overflow the stack here
  EXPECT_EQ(done, kWaiters);
  EXPECT_EQ(sem.CurrentCount(), 1);
  EXPECT_THROW(sem.Release(), std::logic_error);
}

TEST_F(OwnershipTest, SharedTokenRegistrationsComeAndGoInAnyOrder) {
  CancellationTokenSource cts;
  CancellationToken token = cts.Token();
  std::vector<int> ran;
  std::vector<CancellationRegistration> regs(1000);
  for (int i = 0; i < 1000; ++i) token.TryRegister([&ran, i] { ran.push_back(i); }, regs[static_cast<std::size_t>(i)]);
  for (int i = 0; i < 1000; i += 2) regs[static_cast<std::size_t>(i)].Dispose();  // free every other slot
  CancellationRegistration reused;
  token.TryRegister([&ran] { ran.push_back(-1); }, reused);  // takes a freed slot
  regs[0].Dispose();  // disposing twice touches nothing (the slot belongs to `reused` now)
  cts.Cancel();
  EXPECT_EQ(ran.size(), 501u);
  EXPECT_NE(std::find(ran.begin(), ran.end(), -1), ran.end());
  for (int v : ran) EXPECT_TRUE(v == -1 || v % 2 == 1) << v;
}
