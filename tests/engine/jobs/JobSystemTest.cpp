// Scheduling: dependency order, every index once, failures, completion, worker counts.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <stdexcept>
#include <thread>
#include <vector>

#include "engine/jobs/JobSystem.h"
#include "engine/jobs/NativeArray.h"

using namespace eng;

namespace {

// Restores the default worker count after a test that changed it.
class WorkerCount {
 public:
  explicit WorkerCount(int n) { JobSystem::SetWorkerCount(n); }
  ~WorkerCount() { JobSystem::SetWorkerCount(-1); }
};

class JobsOnWorkers : public ::testing::TestWithParam<int> {
 protected:
  WorkerCount workers_{GetParam()};
};

// The job system's clock for one test: it stands still unless the test (or a loop body)
// advances it, so measured costs, spins and wake-ups follow what ran, not the machine's load.
class ManualJobClock {
 public:
  // Starts ahead of the steady clock, which the scheduler's earlier stamps came from.
  ManualJobClock() {
    // Never back: the scheduler keeps stamps of the last test clock too.
    const std::int64_t ahead = std::chrono::duration_cast<std::chrono::nanoseconds>(
                                   std::chrono::steady_clock::now().time_since_epoch()).count() + 1'000'000'000;
    if (now_.load() < ahead) now_.store(ahead);
    JobSystem::SetClock(&Now);
  }
  ~ManualJobClock() { JobSystem::SetClock(nullptr); }
  void Advance(std::int64_t ns) { now_.fetch_add(ns); }
  // Lets the workers' spins run out, waits until all `workers` sleep, then lets more than a
  // wake-up's worth of time pass since the last wake-up.
  void SettleWorkers(int workers) {
    Advance(1'000'000);
    while (JobSystem::SleepingWorkers() < workers) {
      Advance(1'000);
      std::this_thread::yield();
    }
    Advance(1'000'000);
  }

 private:
  static std::int64_t Now() { return now_.load(); }
  static inline std::atomic<std::int64_t> now_{0};
};

// Tells whether the main thread ran items of a loop inside its schedule call (inline) rather
// than the workers or a later Complete.
struct InlineProbe {
  std::atomic<bool> inSchedule{false}, ranInline{false};
  template <typename F>
  JobHandle Schedule(F&& schedule) {
    ranInline = false;
    inSchedule = true;
    JobHandle h = schedule();
    inSchedule = false;
    return h;
  }
  void Note(std::thread::id mainThread) {
    if (inSchedule.load() && std::this_thread::get_id() == mainThread) ranInline = true;
  }
};

// Runs `f` with every loop inline, so the main thread measures each body it schedules.
template <typename F>
void MeasureInline(F&& f) {
  const int saved = JobSystem::InlineBelow();
  JobSystem::SetInlineBelow(1 << 30);
  f();
  JobSystem::SetInlineBelow(saved);
}

// Holds a job item until `release`; the guard only ends a test that would otherwise hang.
void HoldUntil(const std::atomic<bool>& release) {
  const auto guard = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  while (!release.load() && std::chrono::steady_clock::now() < guard) std::this_thread::yield();
}

}  // namespace

TEST_P(JobsOnWorkers, DependentJobsRunAfterWhatTheyWaitFor) {
  // Ten phases of 2000 items, each reading what the previous one wrote: a phase that started
  // before its dependency finished reads stale values and the count falls short.
  constexpr int n = 2000, phases = 10;
  std::vector<int> a(n, 0), b(n, 0);
  JobHandle last;
  for (int p = 0; p < phases; ++p) {
    std::vector<int>& from = p % 2 == 0 ? a : b;
    std::vector<int>& to = p % 2 == 0 ? b : a;
    last = JobSystem::ScheduleParallel(
        n, 64, [&from, &to](int i) { to[i] = from[i] + 1; }, last);
  }
  last.Complete();
  for (int i = 0; i < n; ++i) ASSERT_EQ(a[i], phases) << i;

  // Single jobs in a chain and a join: the join runs after all three.
  std::atomic<int> seq{0};
  int ta = -1, tb = -1, tc = -1, tjoin = -1;
  JobHandle ha = JobSystem::Schedule([&] { ta = seq++; });
  JobHandle hb = JobSystem::Schedule([&] { tb = seq++; }, ha);
  JobHandle hc = JobSystem::Schedule([&] { tc = seq++; });
  JobHandle hj = JobSystem::Schedule([&] { tjoin = seq++; }, JobSystem::CombineDependencies({ha, hb, hc}));
  hj.Complete();
  EXPECT_LT(ta, tb);
  EXPECT_LT(tb, tjoin);
  EXPECT_LT(tc, tjoin);
  EXPECT_TRUE(ha.IsCompleted() && hb.IsCompleted() && hc.IsCompleted());
}

TEST_P(JobsOnWorkers, ManyDependenciesJoinInOneHandle) {
  std::vector<std::atomic<int>> hits(9);
  std::vector<JobHandle> handles;
  for (int k = 0; k < 9; ++k) handles.push_back(JobSystem::ScheduleParallel(500, 16, [&hits, k](int) { hits[k]++; }));
  JobHandle all = JobSystem::CombineDependencies(handles);
  int seen = -1;
  JobHandle after = JobSystem::Schedule(
      [&] {
        seen = 0;
        for (auto& h : hits) seen += h.load();
      },
      all);
  after.Complete();
  EXPECT_EQ(seen, 9 * 500);
  EXPECT_TRUE(JobSystem::CombineDependencies({}).IsCompleted());
}

TEST_P(JobsOnWorkers, EveryIndexIsVisitedExactlyOnce) {
  const int values[] = {0, 1, 63, 64, 65, 2000, 10000};
  for (int count : values) {
    for (int batch : values) {
      SCOPED_TRACE(::testing::Message() << "count " << count << ", batch " << batch);
      std::vector<std::atomic<int>> each(static_cast<std::size_t>(count));
      std::vector<std::atomic<int>> blocks(static_cast<std::size_t>(count));
      JobHandle h1 = JobSystem::ScheduleParallel(count, batch, [&](int i) { each[i]++; });
      JobHandle h2 = JobSystem::ScheduleBatch(count, batch, [&](int begin, int end) {
        for (int i = begin; i < end; ++i) blocks[i]++;
      }, h1);
      h2.Complete();
      h1.Complete();
      int wrong = 0;
      for (int i = 0; i < count; ++i) wrong += (each[i].load() != 1) + (blocks[i].load() != 1);
      EXPECT_EQ(wrong, 0);
    }
  }
}

TEST_P(JobsOnWorkers, AFailureIsRethrownOnCompleteAndFailsWhatWaitsForIt) {
  std::atomic<int> ranAfter{0};
  JobHandle bad = JobSystem::ScheduleParallel(1000, 10, [](int i) {
    if (i == 517) throw std::runtime_error("item 517 is broken");
  });
  JobHandle dependent = JobSystem::Schedule([&] { ranAfter++; }, bad);
  try {
    bad.Complete();
    FAIL() << "Complete did not rethrow";
  } catch (const std::runtime_error& e) {
    EXPECT_STREQ(e.what(), "item 517 is broken");
  }
  EXPECT_THROW(dependent.Complete(), std::runtime_error);
  EXPECT_EQ(ranAfter.load(), 0);
  // A dependency that had already failed when the job was scheduled fails it too.
  JobHandle late = JobSystem::Schedule([&] { ranAfter++; }, bad);
  EXPECT_THROW(late.Complete(), std::runtime_error);
  EXPECT_EQ(ranAfter.load(), 0);

  // The scheduler keeps working.
  std::atomic<int> sum{0};
  JobHandle ok = JobSystem::ScheduleParallel(100, 7, [&](int i) { sum += i; });
  ok.Complete();
  EXPECT_EQ(sum.load(), 4950);
  EXPECT_NO_THROW(ok.Complete());
}

TEST_P(JobsOnWorkers, APhasedLoopFinishesEachPhaseBeforeTheNextStarts) {
  // A bitonic network over 2048 keys: one phase read before the previous one finished leaves
  // the keys unsorted. Run after a job it waits for, with a job waiting for it.
  constexpr int n = 2048;
  std::vector<int> keys(n);
  std::vector<std::pair<int, int>> network;  // (j, size) per phase
  for (int size = 2; size <= n; size *= 2)
    for (int j = size / 2; j > 0; j /= 2) network.emplace_back(j, size);
  for (int batch : {0, 1, 64, 5000}) {
    SCOPED_TRACE(::testing::Message() << "batch " << batch);
    JobHandle fill = JobSystem::ScheduleParallel(n, 64, [&](int i) { keys[i] = (i * 7919) % n; });
    std::vector<std::atomic<int>> visits(network.size());
    JobHandle sort = JobSystem::SchedulePhases(static_cast<int>(network.size()), n, batch, [&](int phase, int begin, int end) {
      const auto [j, size] = network[static_cast<std::size_t>(phase)];
      visits[static_cast<std::size_t>(phase)] += end - begin;
      for (int i = begin; i < end; ++i) {
        const int l = i ^ j;
        if (l <= i) continue;
        const bool up = (i & size) == 0;
        if (up ? keys[i] > keys[l] : keys[i] < keys[l]) std::swap(keys[i], keys[l]);
      }
    }, fill);
    int firstAfter = -1;
    JobHandle after = JobSystem::Schedule([&] { firstAfter = keys[0]; }, sort);
    after.Complete();
    EXPECT_TRUE(std::is_sorted(keys.begin(), keys.end()));
    EXPECT_EQ(firstAfter, 0);
    int wrong = 0;
    for (auto& v : visits) wrong += v.load() != n;
    EXPECT_EQ(wrong, 0) << "a phase ran some items twice or not at all";
  }
  // Empty loops finish at once.
  EXPECT_TRUE(JobSystem::SchedulePhases(0, 100, 0, [](int, int, int) {}).IsCompleted());
  EXPECT_TRUE(JobSystem::SchedulePhases(5, 0, 0, [](int, int, int) {}).IsCompleted());

  // A failure in one phase skips the rest of the loop and is rethrown.
  std::atomic<int> ranLater{0};
  JobHandle bad = JobSystem::SchedulePhases(20, 1000, 50, [&](int phase, int begin, int) {
    if (phase == 3 && begin == 500) throw std::runtime_error("phase 3 is broken");
    if (phase > 3) ranLater++;
  });
  EXPECT_THROW(bad.Complete(), std::runtime_error);
  EXPECT_EQ(ranLater.load(), 0);
}

TEST_P(JobsOnWorkers, EachPhaseSeesEveryBlockOfThePhaseBefore) {
  // Each item reads an item of another block, written in the phase before (two buffers in
  // turn), and adds one: a block that started a phase before every block of the previous one
  // had finished reads a value two phases old, and its count falls short. Every phase crosses
  // blocks, for one block per thread, small blocks, blocks that do not divide the count, and
  // one block.
  constexpr int n = 1000, phases = 300;
  std::vector<int> buf[2];
  for (int batch : {0, 7, 100, 1000}) {
    SCOPED_TRACE(::testing::Message() << "batch " << batch);
    buf[0].assign(n, 0);
    buf[1].assign(n, 0);
    JobSystem::SchedulePhases(phases, n, batch, [&](int phase, int begin, int end) {
      const std::vector<int>& from = buf[phase % 2];
      std::vector<int>& to = buf[(phase + 1) % 2];
      for (int i = begin; i < end; ++i) to[i] = from[(i + n / 2 + phase) % n] + 1;
    }).Complete();
    const std::vector<int>& result = buf[phases % 2];
    EXPECT_EQ(std::count(result.begin(), result.end(), phases), n) << "an item read a value of an unfinished phase";
  }
}

INSTANTIATE_TEST_SUITE_P(Workers, JobsOnWorkers, ::testing::Values(0, 1, 3, 8),
                         [](const ::testing::TestParamInfo<int>& i) { return "w" + std::to_string(i.param); });

TEST(JobSystem, WorkerCountAndInlineRuns) {
  {
    WorkerCount zero(0);
    EXPECT_EQ(JobSystem::WorkerCount(), 0);
    const auto self = std::this_thread::get_id();
    std::thread::id ranOn;
    JobHandle h = JobSystem::Schedule([&] { ranOn = std::this_thread::get_id(); });
    // With no workers a job has run by the time it is scheduled.
    EXPECT_TRUE(h.IsCompleted());
    EXPECT_EQ(ranOn, self);
  }
  EXPECT_EQ(JobSystem::WorkerCount(), JobSystem::DefaultWorkerCount());
  EXPECT_EQ(JobSystem::DefaultWorkerCount(), std::max(0, static_cast<int>(std::thread::hardware_concurrency()) - 1));

  // A loop below the inline size runs at once on the scheduling thread.
  WorkerCount two(2);
  const auto self = std::this_thread::get_id();
  std::atomic<int> offThread{0};
  JobHandle small = JobSystem::ScheduleParallel(JobSystem::InlineBelow() - 1, 4, [&](int) {
    if (std::this_thread::get_id() != self) offThread++;
  });
  EXPECT_TRUE(small.IsCompleted());
  EXPECT_EQ(offThread.load(), 0);
}

TEST(JobSystem, ALoopShorterThanAWakeUpRunsInlineWhileEveryWorkerSleeps) {
  WorkerCount two(2);
  ManualJobClock clock;
  const auto self = std::this_thread::get_id();
  const int n = JobSystem::InlineBelow();  // not below the inline size
  std::atomic<bool> holdFirst{false}, release{false};
  InlineProbe probe;
  std::vector<int> out(static_cast<std::size_t>(n));
  // One loop body, so its measured cost carries from run to run; it costs nothing on the test
  // clock. Item 0 can be held to show that the loop was handed to the workers.
  auto shortLoop = [&] {
    return probe.Schedule([&] {
      return JobSystem::ScheduleParallel(n, 16, [&](int i) {
        probe.Note(self);
        if (i == 0 && holdFirst.load()) HoldUntil(release);
        out[static_cast<std::size_t>(i)] = i;
      });
    });
  };
  // 8 us an item on the test clock: about 5 ms, worth waking the workers for.
  const int longCount = n + 100;
  auto longLoop = [&] {
    return probe.Schedule([&] {
      return JobSystem::ScheduleParallel(longCount, 16, [&](int) {
        probe.Note(self);
        clock.Advance(8'000);
      });
    });
  };
  // Each body's cost is measured when the main thread runs it.
  MeasureInline([&] { shortLoop().Complete(); });
  MeasureInline([&] { longLoop().Complete(); });

  // Once every worker sleeps, the short loop runs inside the schedule call.
  clock.SettleWorkers(2);
  JobHandle quick = shortLoop();
  EXPECT_TRUE(probe.ranInline) << "a short loop went to the sleeping workers";
  EXPECT_TRUE(quick.IsCompleted());
  quick.Complete();
  for (int i = 0; i < n; ++i) ASSERT_EQ(out[static_cast<std::size_t>(i)], i);

  clock.SettleWorkers(2);
  JobHandle slow = longLoop();
  EXPECT_FALSE(probe.ranInline) << "a long loop ran inline";
  slow.Complete();

  // With the inline size at 0 no loop runs inline, however short.
  const int saved = JobSystem::InlineBelow();
  JobSystem::SetInlineBelow(0);
  clock.SettleWorkers(2);
  holdFirst = true;
  JobHandle held = shortLoop();
  EXPECT_FALSE(probe.ranInline) << "the loop ran inline";
  EXPECT_FALSE(held.IsCompleted());
  release = true;
  held.Complete();
  JobSystem::SetInlineBelow(saved);
}

TEST(JobSystem, AChainOfShortLoopsStillGoesToTheWorkers) {
  // Each loop alone is shorter than a wake-up, the chain is not: after the first few ran
  // inline, one is handed to the workers, and the rest follow it there.
  WorkerCount two(2);
  ManualJobClock clock;
  const auto self = std::this_thread::get_id();
  const int n = JobSystem::InlineBelow();
  std::vector<float> v(static_cast<std::size_t>(n), 1.f);
  InlineProbe probe;
  // 40 ns an item on the test clock: about 20 us a loop, a third of a wake-up.
  auto step = [&](JobHandle after) {
    return probe.Schedule([&] {
      return JobSystem::ScheduleParallel(n, 64, [&](int i) {
        probe.Note(self);
        clock.Advance(40);
        float x = v[static_cast<std::size_t>(i)];
        for (int k = 0; k < 40; ++k) x = x * 0.999f + 0.001f;
        v[static_cast<std::size_t>(i)] = x;
      }, after);
    });
  };
  MeasureInline([&] { step({}).Complete(); });
  clock.SettleWorkers(2);
  constexpr int kLoops = 200;
  std::vector<bool> inlined;
  JobHandle last;
  for (int k = 0; k < kLoops; ++k) {
    last = step(last);
    inlined.push_back(probe.ranInline);
  }
  last.Complete();
  // Two loops add up to 40 us and run inline; the third would pass a wake-up's worth.
  ASSERT_GE(inlined.size(), 3u);
  EXPECT_TRUE(inlined[0]);
  EXPECT_TRUE(inlined[1]);
  EXPECT_FALSE(inlined[2]) << "the chain ran inline past a wake-up's worth";
  EXPECT_LT(std::count(inlined.begin(), inlined.end(), true), kLoops) << "the whole chain ran inline";
  // Every loop ran once, in order: the same value on every item.
  for (int i = 1; i < n; ++i) ASSERT_EQ(v[static_cast<std::size_t>(i)], v[0]) << i;
}

TEST(JobSystem, WorkersWakeAheadOfASteadyFrameRhythm) {
  WorkerCount two(2);
  ManualJobClock clock;
  const int saved = JobSystem::InlineBelow();
  JobSystem::SetInlineBelow(0);  // every loop goes to the workers
  std::vector<int> out(4096);
  auto burst = [&] { JobSystem::ScheduleParallel(4096, 64, [&](int i) { out[static_cast<std::size_t>(i)] = i; }).Complete(); };
  auto waitFor = [](auto done) {
    const auto guard = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (!done() && std::chrono::steady_clock::now() < guard) std::this_thread::yield();
    return done();
  };
  // Three frames 16 ms apart, each starting with a loop: the next one is due 16 ms after the last.
  constexpr std::int64_t kFrame = 16'000'000;
  burst();
  clock.Advance(kFrame);
  burst();
  clock.Advance(kFrame);
  burst();
  clock.SettleWorkers(2);  // 2 ms and a little on: both asleep until shortly before the next frame
  clock.Advance(kFrame - 2'100'000);
  EXPECT_TRUE(waitFor([] { return JobSystem::SleepingWorkers() < 2; })) << "no worker woke ahead of the frame";
  // The frame's loop comes while they wait for it.
  burst();
  for (int i = 0; i < 4096; ++i) ASSERT_EQ(out[static_cast<std::size_t>(i)], i);
  JobSystem::SetInlineBelow(saved);
}

TEST(JobSystem, IsCompletedFollowsARunningJobAndWorkersCanBeWokenEarly) {
  WorkerCount workers(2);
  JobSystem::WakeWorkers();
  std::atomic<bool> release{false};
  JobHandle h = JobSystem::Schedule([&] {
    while (!release.load()) std::this_thread::yield();
  });
  EXPECT_FALSE(h.IsCompleted());
  release = true;
  h.Complete();
  EXPECT_TRUE(h.IsCompleted());
  // A recycled job's old handle still reads as completed.
  JobSystem::CompleteAll();
  EXPECT_TRUE(h.IsCompleted());
  EXPECT_TRUE(JobHandle{}.IsCompleted());
}

TEST(JobSystem, CompleteInsideAJobIsAProgrammingError) {
#ifdef NDEBUG
  // Release builds turn it into a failure of the calling job.
  JobHandle inner = JobSystem::Schedule([] {});
  JobHandle outer = JobSystem::Schedule([&] { inner.Complete(); });
  EXPECT_THROW(outer.Complete(), std::logic_error);
#else
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_DEATH(
      {
        JobHandle inner = JobSystem::Schedule([] {});
        JobHandle outer = JobSystem::Schedule([&] { inner.Complete(); });
        outer.Complete();
      },
      "must not wait");
#endif
}
