// Native containers: list operations, lifetimes, leak reports, reader fences.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Log.h"
#include "engine/jobs/JobSystem.h"
#include "engine/jobs/NativeArray.h"
#include "engine/jobs/NativeList.h"
#include "support/HeadlessWorld.h"

using namespace eng;

namespace {

// Returns a copy, so the result does not change or dangle when the list is altered later.
std::vector<int> Values(const NativeList<int>& l) {
  auto s = l.AsReadOnly();
  return {s.begin(), s.end()};
}

}  // namespace

TEST(NativeList, OperationsKeepLengthCapacityAndOrder) {
  NativeList<int> list(4, Allocator::Persistent, "test list");
  EXPECT_EQ(list.capacity(), 4);
  EXPECT_TRUE(list.IsEmpty());
  // Fills the list to exactly its capacity, so the three values added next must make it grow to at
  // least 7.
  for (int i = 0; i < 4; ++i) list.Add(i * 10);
  const int more[] = {40, 50, 60};
  list.AddRange(more);  // grows past the initial capacity
  EXPECT_EQ(Values(list), (std::vector<int>{0, 10, 20, 30, 40, 50, 60}));
  EXPECT_GE(list.capacity(), 7);

  // Takes 10 out of slot 1 and puts 60 there; the order of the list is not kept.
  list.RemoveAtSwapBack(1);  // the last moves in
  EXPECT_EQ(Values(list), (std::vector<int>{0, 60, 20, 30, 40, 50}));
  list.RemoveAtSwapBack(list.length() - 1);  // removing the last just drops it
  EXPECT_EQ(Values(list), (std::vector<int>{0, 60, 20, 30, 40}));

  list.Resize(2);
  // Slots 2 and 3 held 20 and 30 before the shrink, so the zeros show that growing clears them.
  list.Resize(4, NativeArrayOptions::ClearMemory);
  EXPECT_EQ(Values(list), (std::vector<int>{0, 60, 0, 0}));
  list[2] = 7;
  list.Resize(1);
  // Slot 2 held 7 before the list shrank to 1. Finding it again shows that Resize neither moved
  // the memory nor wiped it.
  list.Resize(3, NativeArrayOptions::UninitializedMemory);  // keeps what the memory held
  EXPECT_EQ(list[2], 7);

  list.SetCapacity(1);  // never below the length
  EXPECT_EQ(list.capacity(), 3);
  list.Clear();
  EXPECT_EQ(list.length(), 0);
  EXPECT_EQ(list.capacity(), 3);
  list.AsArray();  // an empty view is fine
}

TEST(NativeMemory, TemporaryMemoryComesFromTheScratchArenaAndIsTakenBack) {
  // The counts cover the whole process, so heap use is compared with a starting value instead of
  // zero.
  const int heapBefore = NativeMemory::LiveCount(Allocator::TempJob) + NativeMemory::LiveCount(Allocator::Persistent);
  {
    NativeArray<float> a(1000, Allocator::Temp);
    NativeList<int> b(16, Allocator::Temp);
    for (int i = 0; i < 100; ++i) b.Add(i);  // grows inside the arena
    // One for each container: growing the list from 16 to 100 items replaces its block without
    // adding to the count.
    EXPECT_EQ(NativeMemory::LiveCount(Allocator::Temp), 2);
    EXPECT_EQ(a[999], 0.f);  // cleared by default
  }
  EXPECT_EQ(NativeMemory::LiveCount(Allocator::Temp), 0);
  EXPECT_EQ(NativeMemory::LiveCount(Allocator::TempJob) + NativeMemory::LiveCount(Allocator::Persistent), heapBefore);
  // Read after the first round, when the arena has already grown to fit these sizes. Each round
  // below frees its arrays at the end of the loop body, so ten rounds need no more room than one.
  const std::size_t arena = NativeMemory::ScratchCapacity();
  EXPECT_GT(arena, 0u);
  // The same sizes again reuse the arena without growing it.
  for (int k = 0; k < 10; ++k) {
    NativeArray<float> a(1000, Allocator::Temp);
    NativeArray<int> b(128, Allocator::Temp);
  }
  EXPECT_EQ(NativeMemory::ScratchCapacity(), arena);
  // Freed out of order: both are taken back.
  auto* x = new NativeArray<int>(10, Allocator::Temp);
  auto* y = new NativeArray<int>(10, Allocator::Temp);
  // Locals would be destroyed newest first; explicit deletes let the older block go while the
  // newer one is still in use.
  delete x;
  EXPECT_EQ(NativeMemory::LiveCount(Allocator::Temp), 1);
  delete y;
  EXPECT_EQ(NativeMemory::LiveCount(Allocator::Temp), 0);
  // A large request gets room of its own.
  NativeArray<double> big(200000, Allocator::Temp);
  EXPECT_EQ(big.length(), 200000);
  // Writing the last element checks that the block really spans all 1,600,000 bytes.
  big[199999] = 1.0;
}

TEST(NativeMemory, PersistentMemoryNeverFreedIsReportedAtShutdown) {
  std::vector<std::string> logged;
  // Copies each message into a string, because the view need not outlive the call. The watcher
  // refers to `logged`, so it must be removed before that vector goes away.
  const int watcher = Log::AddWatcher([&](LogLevel, std::string_view m) { logged.emplace_back(m); });
  const int before = NativeMemory::LiveCount(Allocator::Persistent);
  // Allocated without an owning container, so nothing frees it before the World ends. Its label
  // and size are what the report must show.
  void* leaked = NativeMemory::Allocate(96, 16, Allocator::Persistent, "collision positions");
  {
    NativeList<int> freedInTime(10, Allocator::Persistent, "freed list");
    // The raw block and the list count one each.
    EXPECT_EQ(NativeMemory::LiveCount(Allocator::Persistent), before + 2);
  }
  {
    // Declared before the World and so destroyed after it: the profile directory still exists
    // during shutdown.
    testing_support::TempDir dir;
    WorldConfig config;
    config.profile = dir.path();
    config.fixedStep = 1.f / 60.f;
    World world(config);
    NativeArray<int> scratch(4, Allocator::Temp);  // the World now runs the jobs' frame hooks
  }  // the World's end is the game's shutdown
  Log::RemoveWatcher(watcher);
  int reports = 0;
  for (auto& m : logged) {
    if (m.find("native memory leak: collision positions (96 bytes, persistent)") != std::string::npos) ++reports;
    EXPECT_EQ(m.find("freed list"), std::string::npos) << m;
  }
  EXPECT_EQ(reports, 1);
  // Freed by hand once the report is checked, which brings the count back to where it began.
  NativeMemory::Free(leaked, Allocator::Persistent);
  EXPECT_EQ(NativeMemory::LiveCount(Allocator::Persistent), before);
}

TEST(NativeMemory, JobLifetimeMemoryIsFreedOnceItsJobCompletes) {
  const int before = NativeMemory::LiveCount(Allocator::TempJob);
  NativeArray<int> results(500, Allocator::TempJob);
  // Taken before Dispose, after which the array no longer counts as created. The job writes
  // through this view.
  std::span<int> out = results.AsSpan();
  std::atomic<bool> release{false};
  // Keeps `fill` waiting, so that Dispose and the first collection meet a job that has not
  // finished.
  JobHandle gate = JobSystem::Schedule([&] {
    while (!release.load()) std::this_thread::yield();
  });
  JobHandle fill = JobSystem::ScheduleParallel(500, 64, [out](int i) { out[i] = i; }, gate);
  // Hands the memory over to the job's lifetime: it has to stay valid until `fill` is done, though
  // the array gives it up now.
  results.Dispose(fill);
  EXPECT_FALSE(results.IsCreated());
  NativeMemory::CollectDeferred();
  EXPECT_EQ(NativeMemory::LiveCount(Allocator::TempJob), before + (JobSystem::WorkerCount() > 0 ? 1 : 0));
  release = true;
  fill.Complete();
  // With the job complete, this collection frees the block that the earlier one had to leave
  // alone.
  NativeMemory::CollectDeferred();
  EXPECT_EQ(NativeMemory::LiveCount(Allocator::TempJob), before);
}

namespace {

// A reader that is running when the main thread writes: it sums the list many times and
// records whether every pass saw the same values.
struct SlowReader {
  // The job holds a pointer to this struct, so each caller completes the handle before the reader
  // goes out of scope.
  std::atomic<bool> started{false}, finished{false}, consistent{true};
  JobHandle Schedule(std::span<const int> view) {
    return JobSystem::Schedule([this, view] {
      started = true;
      long first = -1;
      // Long enough for the main thread to act while the reader is still running; a much shorter
      // time could let it end first and prove nothing.
      const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(30);
      while (std::chrono::steady_clock::now() < until) {
        long sum = 0;
        for (int v : view) sum += v;
        // -1 means no sum has been taken yet. This needs sums that are never negative; the -5
        // written by one case is far outweighed by the other elements.
        if (first < 0) first = sum;
        if (sum != first) consistent = false;
      }
      finished = true;
    });
  }
};

}  // namespace

TEST(ContainerFence, AWriteCompletesTheRunningReadersFirst) {
  JobSystem::SetWorkerCount(2);
  NativeList<int> sorted(64, Allocator::Persistent);
  for (int i = 0; i < 64; ++i) sorted.Add(i);
  // Announces that writes may meet running readers. Without it a debug build dies on such a write,
  // as the last test shows.
  sorted.fence().DeclareReaderFence();

  // Each mutation in turn meets a reader still running, and waits for it.
  const std::vector<std::pair<const char*, std::function<void()>>> writes = {
      {"Add", [&] { for (int i = 0; i < 1000; ++i) sorted.Add(i); }},  // grows: the reader's view moves
      {"element write", [&] { sorted[0] = -5; }},
      {"RemoveAtSwapBack", [&] { sorted.RemoveAtSwapBack(3); }},
      {"Resize", [&] { sorted.Resize(10); }},
      {"Clear", [&] { sorted.Clear(); }},
  };
  // The cases share one list, so their order matters: it goes from 64 items to 1064, then 1063, 10
  // and 0.
  for (auto& [name, write] : writes) {
    SCOPED_TRACE(name);
    SlowReader reader;
    JobHandle h = reader.Schedule(sorted.AsReadOnly());
    // The job was given a bare span, so the list learns of it through this call alone.
    sorted.fence().AddReader(h);
    while (!reader.started) std::this_thread::yield();
    write();
    // Checked before Complete: `finished` is the job's last step, so the write itself must have
    // waited.
    EXPECT_TRUE(reader.finished);
    EXPECT_TRUE(reader.consistent);
    h.Complete();
    // Clear leaves nothing behind, and the reads after the loop need an element at index 0.
    if (sorted.length() == 0) sorted.Add(1);
  }
  // Reads do not wait for readers.
  SlowReader reader;
  JobHandle h = reader.Schedule(sorted.AsReadOnly());
  sorted.fence().AddReader(h);
  while (!reader.started) std::this_thread::yield();
  (void)static_cast<const NativeList<int>&>(sorted)[0];
  // The const access picks the reading operator, which must return while the reader is still
  // summing.
  EXPECT_FALSE(reader.finished);
  h.Complete();
  JobSystem::SetWorkerCount(-1);
}

TEST(ContainerFence, AReadWaitsForTheJobWritingTheContainer) {
  JobSystem::SetWorkerCount(2);
  NativeArray<int> out(256, Allocator::Persistent);
  std::span<int> view = out.AsSpan();
  std::atomic<bool> release{false};
  JobHandle gate = JobSystem::Schedule([&] {
    while (!release.load()) std::this_thread::yield();
  });
  JobHandle writer = JobSystem::ScheduleParallel(256, 32, [view](int i) { view[i] = i * 2; }, gate);
  out.fence().AddWriter(writer);
  // Opened after the writer is registered, so the read below cannot slip in before the array knows
  // of it.
  release = true;
  // Reading through a const reference selects the read access, which waits for writers but not for
  // readers. Element 255 holds 255 * 2 = 510.
  const NativeArray<int>& ro = out;
  EXPECT_EQ(ro[255], 510);  // waited for the writer
  EXPECT_TRUE(writer.IsCompleted());
  JobSystem::SetWorkerCount(-1);
}

TEST(ContainerFence, AWriteUnderAReaderWithoutADeclaredFence) {
  JobSystem::SetWorkerCount(2);
  NativeList<int> list(8, Allocator::Persistent);
  list.Add(1);
#ifdef NDEBUG
  // Release builds complete the reader first.
  SlowReader reader;
  JobHandle h = reader.Schedule(list.AsReadOnly());
  list.fence().AddReader(h);
  while (!reader.started) std::this_thread::yield();
  // No fence was declared, yet the write still has to wait for the reader before it changes the
  // list.
  list.Add(2);
  EXPECT_TRUE(reader.finished);
  h.Complete();
#else
  // This style runs the death test in a freshly started process, since forking one that already
  // has worker threads is unreliable.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_DEATH(
      {
        SlowReader reader;
        JobHandle h = reader.Schedule(list.AsReadOnly());
        list.fence().AddReader(h);
        while (!reader.started) std::this_thread::yield();
        list.Add(2);
      },
      "no reader fence was declared");
#endif
  JobSystem::SetWorkerCount(-1);
}
