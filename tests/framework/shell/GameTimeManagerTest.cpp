/*
 * Drives the main-thread dispatcher frame by frame. Actions may be queued from any thread; the
 * dispatcher's frame drains them and afterwards runs a periodic tick if enough time has gathered.
 * The queue is process-wide and does not belong to the manager component, so the fixture drains it
 * at both ends and actions can wait while no manager exists. Expected tick frames come from
 * repeating the same single-precision sum, not from dividing the period by the frame time.
 */
#include "framework/shell/GameTimeManager.h"

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <stdexcept>
#include <thread>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "support/HeadlessWorld.h"

namespace {

class GameTimeManagerTest : public testing_support::HeadlessWorld {
 protected:
  void SetUp() override {
    HeadlessWorld::SetUp();
    GameTimeManager::Drain();  // the queue is process-wide: start from empty
    // Asking for the instance creates the dispatcher if there is none. Without one, Step would
    // leave the queue untouched.
    manager_ = GameTimeManager::Instance();
  }
  void TearDown() override {
    GameTimeManager::Drain();
    HeadlessWorld::TearDown();
  }
  GameTimeManager* manager_ = nullptr;
};

// Frames after which single-precision time gathered in 1/60 s steps first exceeds `period`.
int FramesToExceed(float period) {
  // Summed in float on purpose. 1/60 has no exact binary form, so whether the sum passes 2 s after
  // 120 or 121 additions depends on rounding.
  float t = 0.f;
  int frames = 0;
  // Strictly greater: a sum that lands exactly on the period needs one more frame.
  while (!(t > period)) {
    t += 1.f / 60.f;
    ++frames;
  }
  return frames;
}

TEST_F(GameTimeManagerTest, TickFiresOnceGatheredTimeExceedsThePeriodAndCountsFromZeroAgain) {
  std::vector<int> tickFrames;
  manager_->SetOnUpdateRoutine([&] { tickFrames.push_back(eng::Time::frameCount()); });
  const int start = eng::Time::frameCount();
  Step(300);
  const int n = FramesToExceed(2.f);
  ASSERT_GE(n, 120);
  ASSERT_LE(n, 121);
  // Two periods take 240 to 242 frames and a third would need at least 360, so 300 frames hold
  // exactly two ticks.
  ASSERT_EQ(tickFrames.size(), 2u);
  EXPECT_EQ(tickFrames[0] - start, n);
  EXPECT_EQ(tickFrames[1] - tickFrames[0], n);  // reset to 0, not reduced by the period
}

TEST_F(GameTimeManagerTest, TickRunsAfterWaitingActionsAndReadsTheHandlerWhenItRuns) {
  manager_->TimeUpdateRoutine = 0.05f;
  std::vector<std::string> order;
  // Stops one frame short of the tick, so the next Step contains both the drain and the tick.
  Step(FramesToExceed(0.05f) - 1);
  // Queued before the tick's frame: runs first and swaps the handler.
  GameTimeManager::ExecuteOnMainThread([&] {
    order.push_back("waiting");
    manager_->SetOnUpdateRoutine([&] { order.push_back("new handler"); });
  });
  Step();
  // The handler set by the action is the one called in the same frame, so the tick must look it up
  // after the drain, not before.
  EXPECT_EQ(order, (std::vector<std::string>{"waiting", "new handler"}));
  // With no handler the tick still comes round and does nothing.
  manager_->SetOnUpdateRoutine(nullptr);
  // A period of 0.05 s takes three or four frames, so eight frames reach the tick at least twice
  // with no handler set.
  Step(8);
}

TEST_F(GameTimeManagerTest, DrainOrderFailuresAndNullActions) {
  std::vector<std::string> order;
  // A null action is refused when it is queued, so the drain never meets an empty function.
  GameTimeManager::ExecuteOnMainThread(nullptr);
  EXPECT_EQ(GameTimeManager::PendingCount(), 0u);
  GameTimeManager::ExecuteOnMainThread([&] {
    order.push_back("a");
    GameTimeManager::ExecuteOnMainThread([&] {
      order.push_back("c");
      GameTimeManager::ExecuteOnMainThread([&] { order.push_back("d"); });
    });
  });
  GameTimeManager::ExecuteOnMainThread([&] { throw std::runtime_error("dropped"); });
  // An int is not a std::exception, so the drain has to catch everything for "b" to run after it.
  GameTimeManager::ExecuteOnMainThread([&] { throw 42; });
  GameTimeManager::ExecuteOnMainThread([&] { order.push_back("b"); });
  // The four are "a", the two that throw, and "b". The nested ones are not queued until "a" runs.
  EXPECT_EQ(GameTimeManager::PendingCount(), 4u);
  EXPECT_TRUE(order.empty());  // never run inside the call
  Step();
  // Queued by the drain itself: same drain, after those already waiting.
  EXPECT_EQ(order, (std::vector<std::string>{"a", "b", "c", "d"}));
  EXPECT_EQ(GameTimeManager::PendingCount(), 0u);
}

TEST_F(GameTimeManagerTest, AnActionThatQueuesItselfAgainIsCutAtTheBoundAndGoesOnNextFrame) {
  std::vector<std::string> warnings;
  const int watcher = eng::Log::AddWatcher([&](eng::LogLevel level, std::string_view message) {
    if (level == eng::LogLevel::Warning && message.find("main-thread drain") != std::string_view::npos)
      warnings.emplace_back(message);
  });
  constexpr int kBound = GameTimeManager::kMaxActionsQueuedByDrain;
  int runs = 0;
  bool stop = false;
  std::vector<std::string> order;
  // Each queued copy refers back to this variable and to stop, so both must outlive the last
  // queued copy. stop is read when the action runs, which lets the test end the chain later.
  std::function<void()> retry = [&] {
    ++runs;
    if (!stop) GameTimeManager::ExecuteOnMainThread(retry);
  };
  GameTimeManager::ExecuteOnMainThread(retry);
  Step();
  // The first action was waiting before the drain, so it does not count against the bound. It and
  // kBound requeued ones run, and the requeue after that stays pending.
  EXPECT_EQ(runs, 1 + kBound);
  EXPECT_EQ(GameTimeManager::PendingCount(), 1u);
  // The cut-off action runs first next frame, before one another thread queued meanwhile.
  std::thread t([&] { GameTimeManager::ExecuteOnMainThread([&] { order.push_back("from thread at " + std::to_string(runs)); }); });
  // Joined before the next frame, so the thread's action is certain to be in the queue behind the
  // cut-off one.
  t.join();
  stop = true;
  Step();
  EXPECT_EQ(runs, 2 + kBound);
  // The text holds the value of runs at the moment the action ran. 2 + kBound means the cut-off
  // action had already gone first.
  EXPECT_EQ(order, (std::vector<std::string>{"from thread at " + std::to_string(2 + kBound)}));
  EXPECT_EQ(warnings.size(), 1u);
  // Two cut frames in a row log once.
  stop = false;
  GameTimeManager::ExecuteOnMainThread(retry);
  // Both frames hit the bound, yet the count only goes from one to two. The uncut frame before
  // them is what allowed a new warning.
  Step(2);
  stop = true;
  Step();
  EXPECT_EQ(warnings.size(), 2u);
  EXPECT_EQ(GameTimeManager::PendingCount(), 0u);
  eng::Log::RemoveWatcher(watcher);
}

TEST_F(GameTimeManagerTest, BackgroundQueueDuringADrainRunsNextFrameWithoutWaiting) {
  std::vector<std::string> order;
  GameTimeManager::ExecuteOnMainThread([&] {
    order.push_back("main");
    // The drained action waits for a thread that queues: no deadlock, the lock is not held.
    std::thread t([&] { GameTimeManager::ExecuteOnMainThread([&] { order.push_back("from thread"); }); });
    // The thread's action is in the queue before this drain ends and is still left for the next
    // frame. Only what the drained actions queue on the main thread itself joins the running
    // drain.
    t.join();
  });
  Step();
  EXPECT_EQ(order, (std::vector<std::string>{"main"}));
  Step();
  EXPECT_EQ(order, (std::vector<std::string>{"main", "from thread"}));
}

TEST_F(GameTimeManagerTest, ActionsQueuedWithoutADispatcherWaitForOne) {
  // Only the component goes. The static queue still accepts actions, and they stay there until a
  // dispatcher exists again.
  eng::Object::DestroyImmediate(manager_->gameObject());
  int ran = 0;
  GameTimeManager::ExecuteOnMainThread([&] { ++ran; });
  Step(3);
  EXPECT_EQ(ran, 0);
  GameTimeManager::Instance();
  Step();
  EXPECT_EQ(ran, 1);
}

TEST_F(GameTimeManagerTest, DelayedDispatchWaitsGameTime) {
  int ran = 0;
  // With a time scale of 0 no game time passes, so 300 frames do not shorten the delay at all.
  eng::Time::SetTimeScale(0.f);
  GameTimeManager::DispatchDelayedOnMainThread([&] { ++ran; }, 1.5f);
  Step(300);
  EXPECT_EQ(ran, 0);
  eng::Time::SetTimeScale(1.f);
  Step(89);  // 1.483 s
  EXPECT_EQ(ran, 0);
  // 92 frames make 1.533 s, past the 1.5 s delay with a little slack for rounding.
  Step(3);
  EXPECT_EQ(ran, 1);
}

TEST_F(GameTimeManagerTest, EightProducersKeepTheirOrderAndLoseNothing) {
  constexpr int kProducers = 8;
  constexpr int kEach = 5000;
  // Sized before any thread starts and written only by drained actions, so the main thread is its
  // sole user and it needs no lock.
  std::vector<std::vector<int>> seen(kProducers);
  std::atomic<int> started{0};
  std::vector<std::thread> threads;
  for (int p = 0; p < kProducers; ++p) {
    threads.emplace_back([&, p] {
      started++;
      for (int i = 0; i < kEach; ++i) GameTimeManager::ExecuteOnMainThread([&seen, p, i] { seen[p].push_back(i); });
    });
  }
  // The main thread drains frame after frame while the producers run.
  int total = 0;
  // The frame limit keeps a lost action from hanging the test: the loop would otherwise wait
  // forever for 40000 entries.
  for (int frame = 0; frame < 100000 && total < kProducers * kEach; ++frame) {
    Step();
    total = 0;
    for (auto& s : seen) total += static_cast<int>(s.size());
  }
  for (auto& t : threads) t.join();
  // One more frame after all producers have ended. An action that ran twice would show up as a
  // size above kEach.
  Step();
  for (int p = 0; p < kProducers; ++p) {
    ASSERT_EQ(seen[p].size(), static_cast<std::size_t>(kEach)) << p;
    for (int i = 0; i < kEach; ++i) ASSERT_EQ(seen[p][i], i) << "producer " << p;
  }
}

}  // namespace
