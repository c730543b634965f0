#include "engine/jobs/JobSystem.h"

#include <linux/futex.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <algorithm>
#include <cassert>
#include <chrono>
#include <climits>
#include <cstdlib>
#include <ctime>
#include <deque>
#include <mutex>
#include <stdexcept>
#include <thread>
#include <vector>

#include "engine/core/Log.h"
#include "engine/jobs/JobFrameHooks.h"

namespace eng {

namespace {

thread_local int tlsJobDepth = 0;
thread_local int tlsThreadIndex = 0;  // 0: the main thread; workers count from 1

void FutexWait(std::atomic<std::uint32_t>& word, std::uint32_t expected) {
  syscall(SYS_futex, reinterpret_cast<std::uint32_t*>(&word), FUTEX_WAIT_PRIVATE, expected, nullptr, nullptr, 0);
}
// As FutexWait, for at most `ns` nanoseconds.
void FutexWaitFor(std::atomic<std::uint32_t>& word, std::uint32_t expected, std::int64_t ns) {
  timespec t{};
  t.tv_sec = static_cast<time_t>(ns / 1'000'000'000);
  t.tv_nsec = static_cast<long>(ns % 1'000'000'000);
  syscall(SYS_futex, reinterpret_cast<std::uint32_t*>(&word), FUTEX_WAIT_PRIVATE, expected, &t, nullptr, 0);
}
void FutexWake(std::atomic<std::uint32_t>& word, int count) {
  syscall(SYS_futex, reinterpret_cast<std::uint32_t*>(&word), FUTEX_WAKE_PRIVATE, count, nullptr, nullptr, 0);
}

inline void CpuRelax() {
#if defined(__x86_64__) || defined(__i386__)
  __builtin_ia32_pause();
#elif defined(__aarch64__)
  asm volatile("yield");
#endif
}

// Measured with bench_jobs (inline size study, 8 threads, a 400 us gap before each loop):
// loops of items of about 50 ns break even at about 512 items; below that, inline wins.
constexpr int kDefaultInlineBelow = 512;
// bench_jobs' spin study: 10 us keeps the p50 of a loop scheduled soon after another close to
// that of longer spins, while spins of 50 us and more multiply the p99 on a busy machine
// (spinning workers take cores the other threads need).
constexpr int kDefaultSpinUs = 10;
// bench_jobs' wake study, after an idle frame: waking seven sleepers keeps the publisher 35-45 us
// in the wake call, and the first of them runs a block 50-65 us after the schedule call. A loop
// shorter than this is over before a woken worker arrives.
constexpr std::int64_t kWakeWorthNs = 60'000;
// After WakeWorkers, workers spin this long (or until the next job is published): the caller
// announces work that comes after some main-thread steps of its own (the collision sync before
// the combat sweep takes tens of microseconds), longer than the idle spin.
constexpr int kWakeSpinUs = 150;

// The frame rhythm. A frame's first job comes after the workers slept through the rest of the
// previous frame, and a sleeper takes 100-300 us to run once woken (more on a busy machine),
// longer than most of a frame's loops. When the first jobs of the last frames came at a steady
// period, the workers that ran them wake on their own shortly before the next one is due and
// spin until it comes, or until a short while after it was due; then they sleep until work
// wakes them. Without a steady period (the menu, a loading screen) nothing wakes ahead.
//   A schedule that comes this long after the last one starts a burst of work.
constexpr std::int64_t kBurstGapNs = 2'000'000;
//   Periods of 4 to 100 ms (250 to 10 frames a second) count as a rhythm; two that differ by
//   less than an eighth make it steady.
constexpr std::int64_t kMinPeriodNs = 4'000'000;
constexpr std::int64_t kMaxPeriodNs = 100'000'000;
//   bench_jobs' wake study: woken by their own timers, workers run 60-200 us later on a busy
//   machine, and so does the main thread after its own idle rest; they give up 500 us after the
//   time the burst was due, or 500 us after their timer woke them when it woke them late.
constexpr std::int64_t kAheadNs = 300'000;
constexpr std::int64_t kAheadLateNs = 500'000;

std::int64_t SteadyNs() {
  using namespace std::chrono;
  return duration_cast<nanoseconds>(steady_clock::now().time_since_epoch()).count();
}
// Every cost, spin and wake-up decision reads this clock, so a test can drive them.
std::atomic<JobSystem::ClockFn> gClock{&SteadyNs};
std::int64_t NowNs() { return gClock.load(std::memory_order_relaxed)(); }

class Scheduler {
 public:
  static constexpr int kSlots = 32;

  static Scheduler& Get() {
    static Scheduler s;
    return s;
  }

  Scheduler() { Start(JobSystem::DefaultWorkerCount()); }
  ~Scheduler() { Stop(); }

  // ---------------------------------------------------------------- configuration
  void Start(int n) {
    workers_ = std::max(0, n);
    hazards_ = std::vector<Hazard>(static_cast<std::size_t>(workers_) + 1);
    stop_.store(false);
    // A restart forgets the rhythm of the work before it.
    burstCount_ = 0;
    lastPublishNs_ = INT64_MIN / 2;
    aheadWorkers_.store(0);
    aheadFromNs_.store(INT64_MAX);
    aheadUntilNs_.store(INT64_MIN);
    threads_.reserve(static_cast<std::size_t>(workers_));
    for (int i = 0; i < workers_; ++i)
      threads_.emplace_back([this, i] {
        tlsThreadIndex = i + 1;
        WorkerMain();
      });
  }

  void Stop() {
    stop_.store(true, std::memory_order_seq_cst);
    epoch_.fetch_add(1, std::memory_order_seq_cst);
    FutexWake(epoch_, INT_MAX);
    for (auto& t : threads_) t.join();
    threads_.clear();
  }

  int workers_ = 0;
  std::atomic<int> spinUs_{kDefaultSpinUs};
  int inlineBelow_ = kDefaultInlineBelow;

  // ---------------------------------------------------------------- ready work (any thread)
  // `scheduled`: new work from the main thread, not the next job of a chain made ready by the
  // completion of another.
  void Publish(JobNode* n, bool scheduled) {
    // Read before publishing: once published the node can finish and be recycled.
    const int blocks = (n->count + n->batch - 1) / n->batch;
    // The announced work has come: spinning workers fall back to the idle spin after it.
    if (spinUntilNs_.load(std::memory_order_relaxed) != 0) spinUntilNs_.store(0, std::memory_order_relaxed);
    for (auto& slot : slots_) {
      JobNode* expected = nullptr;
      if (slot.load(std::memory_order_relaxed) == nullptr &&
          slot.compare_exchange_strong(expected, n, std::memory_order_seq_cst)) {
        Wake(blocks, scheduled);
        return;
      }
    }
    {
      std::lock_guard lock(overflowMutex_);
      overflow_.push_back(n);
      overflowCount_.fetch_add(1, std::memory_order_seq_cst);
    }
    Wake(blocks, scheduled);
  }

  // A scheduled job wakes as many sleepers as it has blocks for the others, all in one call:
  // workers woken by other woken workers came a whole wake-up later (about 50 us), after a loop
  // of 100 us had mostly been run by the main thread alone, and such chained wake-ups kept the
  // main thread in its wake call longer. The next job of a chain wakes at most two: the thread
  // that finished the previous one, perhaps the only one awake, does not stop the chain for
  // seven wake-ups.
  static constexpr int kChainWake = 2;

  void Wake(int blocks, bool scheduled) {
    const int sleeping = sleepers_.load(std::memory_order_seq_cst);
    if (sleeping == 0) return;
    WakeSleepers(std::clamp(blocks - 1, 1, scheduled ? sleeping : kChainWake));
  }

  // Ahead of work, the caller has main-thread steps of its own to do: it wakes one sleeper,
  // which wakes the others, so the caller pays for one wake-up instead of all of them.
  void WakeAll() {
    if (workers_ == 0) return;
    NoteBurst(workers_ + 1);
    spinUntilNs_.store(NowNs() + std::int64_t{kWakeSpinUs} * 1000, std::memory_order_seq_cst);
    if (sleepers_.load(std::memory_order_seq_cst) == 0) return;
    WakeSleepers(1);
  }

  int Sleepers() const { return sleepers_.load(std::memory_order_seq_cst); }

  // ---------------------------------------------------------------- the frame rhythm (main thread)
  // Called for each job the main thread hands to the workers (the blocks it has), and for each
  // announcement of work (WakeWorkers: every worker).
  void NoteBurst(int blocks) {
    const std::int64_t now = NowNs();
    const bool starts = now - lastPublishNs_ >= kBurstGapNs;
    lastPublishNs_ = now;
    if (!starts) return;
    bursts_[burstCount_ % kBursts] = now;
    ++burstCount_;
    // A frame may hold several bursts (jobs early in the frame, more a few ms later): the rhythm
    // is the period of every lag-th burst, and the next burst is due one period after the one
    // that followed the lag-th last.
    auto at = [this](int back) { return bursts_[(burstCount_ - 1 - back) % kBursts]; };
    for (int lag = 1; lag <= kMaxLag && burstCount_ > 2 * lag; ++lag) {
      const std::int64_t period = at(0) - at(lag);
      const std::int64_t before = at(lag) - at(2 * lag);
      if (period < kMinPeriodNs || period > kMaxPeriodNs || std::abs(period - before) > period / 8) continue;
      const std::int64_t due = at(lag - 1) + period;
      aheadWorkers_.store(std::clamp(blocks - 1, 1, workers_), std::memory_order_relaxed);
      aheadUntilNs_.store(due + kAheadLateNs, std::memory_order_relaxed);
      aheadFromNs_.store(due - kAheadNs, std::memory_order_seq_cst);
      return;
    }
  }
  static constexpr int kBursts = 8;
  static constexpr int kMaxLag = 3;
  std::int64_t bursts_[kBursts] = {};
  int burstCount_ = 0;
  std::int64_t lastPublishNs_ = INT64_MIN / 2;

  // True while this worker, woken by its own timer, should stay awake for the burst that is due:
  // until the burst comes (the rhythm moves on to the next one) or the window ends. A worker
  // whose timer fired late (a busy machine) still waits a little for the burst.
  static bool InAheadWindow(std::int64_t now) {
    return tlsAheadUntilNs > now && tlsAheadFromNs == Get().aheadFromNs_.load(std::memory_order_relaxed);
  }
  static inline thread_local std::int64_t tlsAheadFromNs = 0;   // the window this worker woke for
  static inline thread_local std::int64_t tlsAheadUntilNs = 0;  // when it stops waiting for it

  // Every worker sleeps, and none was woken lately: a woken worker counts as asleep until it
  // runs, some 50 us after its wake-up.
  bool AllAsleep() const {
    return sleepers_.load(std::memory_order_seq_cst) == workers_ &&
           NowNs() - lastWakeNs_.load(std::memory_order_relaxed) >= kWakeWorthNs;
  }

  void WakeSleepers(int count) {
    lastWakeNs_.store(NowNs(), std::memory_order_relaxed);
    epoch_.fetch_add(1, std::memory_order_seq_cst);
    FutexWake(epoch_, count);
  }

  bool AnyReady() const {
    for (auto& slot : slots_)
      if (slot.load(std::memory_order_seq_cst) != nullptr) return true;
    return overflowCount_.load(std::memory_order_seq_cst) > 0;
  }

  // Runs blocks of some ready job; false when there was nothing to claim.
  bool RunSomething() {
    Hazard& hz = hazards_[static_cast<std::size_t>(tlsThreadIndex)];
    for (int i = 0; i < kSlots; ++i) {
      JobNode* n = slots_[i].load(std::memory_order_acquire);
      if (!n) continue;
      hz.draining.store(n, std::memory_order_seq_cst);
      // Announced, and still published: it cannot be recycled under us.
      if (slots_[i].load(std::memory_order_seq_cst) != n) {
        hz.draining.store(nullptr, std::memory_order_release);
        continue;
      }
      const bool ran = Drain(n, i);
      hz.draining.store(nullptr, std::memory_order_release);
      if (ran) return true;
    }
    if (overflowCount_.load(std::memory_order_acquire) > 0) {
      MoveOverflowToSlots();
      return AnyReady();
    }
    return false;
  }

  bool Drain(JobNode* n, int slot) {
    if (n->phases > 0) return DrainPhases(n, slot);
    const JobNode::RunFn body = n->run;
    const bool timed = tlsThreadIndex == 0;
    const std::int64_t t0 = timed ? NowNs() : 0;
    int items = 0;
    const int first = tlsThreadIndex % n->ranges;
    for (int k = 0; k < n->ranges; ++k) {
      JobNode::Range& r = n->range[(first + k) % n->ranges];
      if (r.next.load(std::memory_order_relaxed) >= r.end) continue;
      for (;;) {
        const int block = r.next.fetch_add(1, std::memory_order_relaxed);
        if (block >= r.end) break;
        const int begin = block * n->batch;
        const int end = std::min(begin + n->batch, n->count);
        RunItems(n, begin, end);
        items += end - begin;
      }
    }
    // Nothing left to claim: unpublish before our items count as finished, so a finished
    // node is never found in a slot. The first thread here does it; the rest only look.
    if (slots_[slot].load(std::memory_order_relaxed) == n) {
      JobNode* expected = n;
      if (slots_[slot].compare_exchange_strong(expected, nullptr, std::memory_order_seq_cst) &&
          overflowCount_.load(std::memory_order_acquire) > 0)
        MoveOverflowToSlots();
    }
    if (items > 0 && timed) NoteCost(body, NowNs() - t0, items);
    if (items > 0) Retire(n, items);
    return items > 0;
  }

  // A phased loop. The thread runs its own block in each phase, then waits until every block
  // has finished that phase; a block nobody has taken is run by a waiter, at once when it has
  // no owner, after a short grace when its owner is late. A thread only waits for blocks some
  // running thread has taken, so the loop finishes whichever threads join it, the main thread
  // alone included.
  static constexpr unsigned kGraceSpins = 512;

  bool DrainPhases(JobNode* n, int slot) {
    const int blocks = n->phaseBlocks;
    const int last = n->phases - 1;
    // Everything taken: a late thread leaves without a write to the node.
    if (n->phaseBlock[blocks - 1].claimed.load(std::memory_order_relaxed) > last) return false;
    const int me = n->joined.fetch_add(1, std::memory_order_relaxed);
    const int home = me < blocks ? me : -1;
    bool ran = false;
    for (int p = 0; p < last; ++p) {
      if (home >= 0) ran |= TryRunBlock(n, home, p, slot);
      ran |= AwaitPhase(n, p, slot);
    }
    // The last phase: leave once every block has been taken; the thread that finishes the last
    // block finishes the loop.
    if (home >= 0) ran |= TryRunBlock(n, home, last, slot);
    for (unsigned i = 0;; ++i) {
      ran |= TakeOpenBlocks(n, last, slot, i);
      bool taken = true;
      for (int b = 0; b < blocks && taken; ++b) taken = n->phaseBlock[b].claimed.load(std::memory_order_relaxed) > last;
      if (taken) break;
      CpuRelax();
      if ((i & 1023) == 1023) std::this_thread::yield();
    }
    return ran;
  }

  // Returns once every block has finished phase p, running the blocks of p nobody has taken.
  // The barrier between phases: each block has a word on its own line that says how many of
  // its phases have finished, written by the thread that ran the block, and the waiters read
  // those words. The last block's writer then only has to make its own line visible; a shared
  // counter of finished blocks would cost the last writer a read-modify-write of the line the
  // previous writer held, then the store that releases the others: one more transfer of a
  // line between cores in every phase. Phases of real work end block after block, and there
  // this wins (bench_jobs, 8 threads, load about 6.5, ten runs of each in turn: the chain
  // after an idle frame 160.8 against 167.6 us p50, back to back 133.8 against 141.5). When
  // every block ends at the same moment (the chain study's empty items), each of the eight
  // words goes to seven readers at once and the counter was cheaper: 69.8 against 59.4 us.
  bool AwaitPhase(JobNode* n, int p, int slot) {
    const int blocks = n->phaseBlocks;
    bool ran = false;
    int seen = 0;  // the blocks before this one have finished p
    for (unsigned i = 0;; ++i) {
      while (seen < blocks && FinishedPhases(n, seen).load(std::memory_order_relaxed) > p) ++seen;
      if (seen == blocks) break;
      if (i >= kGraceSpins || n->joined.load(std::memory_order_relaxed) < blocks) ran |= TakeOpenBlocks(n, p, slot, i);
      CpuRelax();
      // A thread that holds a block may have lost its core (a busy machine): let it run.
      if ((i & 1023) == 1023) std::this_thread::yield();
    }
    // Pairs with the release store of each block's word: every block's writes in p are seen.
    std::atomic_thread_fence(std::memory_order_acquire);
    return ran;
  }

  // The node's block array holds two entries per block: [0, blocks) how many phases of each
  // block have been taken (its owner's line), [blocks, 2 * blocks) how many have finished (the
  // line the waiters read). Apart, so that the owner's next claim does not have to take its
  // line back from the waiters.
  static std::atomic<int>& FinishedPhases(JobNode* n, int b) { return n->phaseBlock[n->phaseBlocks + b].claimed; }

  // Runs the blocks of phase p nobody has taken: those without an owner, and after the grace
  // every one.
  bool TakeOpenBlocks(JobNode* n, int p, int slot, unsigned spins) {
    const int blocks = n->phaseBlocks;
    const int from = spins >= kGraceSpins ? 0 : std::min(blocks, n->joined.load(std::memory_order_relaxed));
    bool ran = false;
    for (int b = from; b < blocks; ++b) ran |= TryRunBlock(n, b, p, slot);
    return ran;
  }

  // Runs block `b` of phase `p` if no other thread has taken it.
  bool TryRunBlock(JobNode* n, int b, int p, int slot) {
    std::atomic<int>& claimed = n->phaseBlock[b].claimed;
    int expected = p;
    if (claimed.load(std::memory_order_relaxed) != p ||
        !claimed.compare_exchange_strong(expected, p + 1, std::memory_order_relaxed))
      return false;
    const int last = n->phases - 1;
    if (p == last && slots_[slot].load(std::memory_order_relaxed) == n) {
      // The last phase has begun: unpublished before its blocks count as finished, so a
      // finished node is never found in a slot.
      JobNode* published = n;
      if (slots_[slot].compare_exchange_strong(published, nullptr, std::memory_order_seq_cst) &&
          overflowCount_.load(std::memory_order_acquire) > 0)
        MoveOverflowToSlots();
    }
    const int begin = b * n->batch;
    RunPhaseItems(n, p, begin, std::min(begin + n->batch, n->count));
    // Publishes the block's writes with its finished phase. In the last phase, the thread that
    // finishes the last block (the counter's read-modify-writes chain every block's writes to
    // it) finishes the loop.
    if (p < last) FinishedPhases(n, b).store(p + 1, std::memory_order_release);
    else if (n->blocksFinished.fetch_add(1, std::memory_order_acq_rel) + 1 == n->phaseBlocks) Finish(n);
    return true;
  }

  static void RunPhaseItems(JobNode* n, int phase, int begin, int end) {
    if (n->Failed()) return;
    ++tlsJobDepth;
    try {
      n->runPhase(n->payload, phase, begin, end);
    } catch (...) {
      n->SetError(std::current_exception());
    }
    --tlsJobDepth;
  }

  void MoveOverflowToSlots() {
    std::lock_guard lock(overflowMutex_);
    while (!overflow_.empty()) {
      bool placed = false;
      for (auto& slot : slots_) {
        JobNode* expected = nullptr;
        if (slot.compare_exchange_strong(expected, overflow_.front(), std::memory_order_seq_cst)) {
          placed = true;
          break;
        }
      }
      if (!placed) return;
      overflow_.pop_front();
      overflowCount_.fetch_sub(1, std::memory_order_seq_cst);
    }
  }

  static void RunItems(JobNode* n, int begin, int end) {
    if (n->Failed()) return;
    ++tlsJobDepth;
    try {
      n->run(n->payload, begin, end);
    } catch (...) {
      n->SetError(std::current_exception());
    }
    --tlsJobDepth;
  }

  // Counts `items` as run; the thread that runs the last ones finishes the node.
  static void Retire(JobNode* n, int items) {
    if (n->unfinished.fetch_sub(items, std::memory_order_acq_rel) == items) Finish(n);
  }

  // Releases the jobs waiting for `n`, then marks it done.
  static void Finish(JobNode* n) {
    Hazard& hz = Get().hazards_[static_cast<std::size_t>(tlsThreadIndex)];
    JobNode* outer = hz.finishing.exchange(n, std::memory_order_seq_cst);
    JobLink* link = n->dependents.exchange(JobNode::Closed(), std::memory_order_acq_rel);
    const std::exception_ptr error = n->Failed() ? n->error : nullptr;
    // Done before the waiters are released: a job that waited for this one never reads as
    // completed while this one does not. The hazard keeps the node from being recycled.
    n->done.store(1, std::memory_order_seq_cst);
    if (n->waiters.load(std::memory_order_seq_cst) > 0) FutexWake(n->done, INT_MAX);
    while (link) {
      JobLink* next = link->next;  // read first: the waiter may run and be recycled once released
      JobNode* w = link->waiter;
      if (error) w->SetError(error);
      if (w->waitCount.fetch_sub(1, std::memory_order_acq_rel) == 1) Get().Ready(w);
      link = next;
    }
    hz.finishing.store(outer, std::memory_order_release);
  }

  void Ready(JobNode* n) {
    if (n->count == 0 || n->Failed()) {
      Finish(n);  // a join, or a job whose dependency failed: nothing to run
      return;
    }
    Publish(n, false);
  }

  void RunInline(JobNode* n) {
    if (n->phases > 0) {
      for (int p = 0; p < n->phases; ++p)
        for (int begin = 0; begin < n->count; begin += n->batch) RunPhaseItems(n, p, begin, std::min(begin + n->batch, n->count));
      Finish(n);
      return;
    }
    const std::int64_t t0 = NowNs();
    for (int begin = 0; begin < n->count; begin += n->batch) RunItems(n, begin, std::min(begin + n->batch, n->count));
    if (n->count > 0) NoteCost(n->run, NowNs() - t0, n->count);
    Retire(n, n->count);
  }

  // ---------------------------------------------------------------- main thread: loop costs
  // What an item of each loop body cost when the main thread last ran some of its blocks, so
  // that a loop too short to be worth waking a worker for runs inline while every worker
  // sleeps. Loops that follow one another at once (a chain of short phases) count as one: once
  // they add up to a wake-up's worth, the next one goes to the workers.
  bool InlineInsteadOfWaking(const JobNode* n) {
    if (!AllAsleep()) return false;
    const ItemCost& c = CostOf(n->run);
    if (c.run != n->run) return false;
    const std::int64_t ns = c.psPerItem * n->count / 1000;
    const std::int64_t now = NowNs();
    if (now - inlineRunEndNs_ >= kWakeWorthNs) inlineRunNs_ = 0;
    if (inlineRunNs_ + ns >= kWakeWorthNs) {
      inlineRunNs_ = 0;
      return false;
    }
    inlineRunNs_ += ns;
    inlineRunEndNs_ = now + ns;
    return true;
  }
  std::int64_t inlineRunNs_ = 0;     // the run of inline loops so far
  std::int64_t inlineRunEndNs_ = 0;  // when its last loop ends, by its estimate

  void NoteCost(JobNode::RunFn run, std::int64_t ns, int items) {
    ItemCost& c = CostOf(run);
    c.run = run;
    c.psPerItem = ns * 1000 / items;
  }

  struct ItemCost {
    JobNode::RunFn run = nullptr;
    std::int64_t psPerItem = 0;
  };
  static constexpr std::size_t kCosts = 64;

  ItemCost& CostOf(JobNode::RunFn run) {
    const std::size_t h = (reinterpret_cast<std::uintptr_t>(run) >> 4) % kCosts;
    for (std::size_t k = 0; k < 4; ++k) {
      ItemCost& c = costs_[(h + k) % kCosts];
      if (c.run == run || c.run == nullptr) return c;
    }
    return costs_[h];  // full: the newest body takes the slot
  }
  ItemCost costs_[kCosts];

  // ---------------------------------------------------------------- workers
  void WorkerMain() {
    while (!stop_.load(std::memory_order_relaxed)) {
      if (RunSomething()) continue;
      if (SpinForWork()) continue;
      sleepers_.fetch_add(1, std::memory_order_seq_cst);
      const std::uint32_t e = epoch_.load(std::memory_order_seq_cst);
      if (!AnyReady() && !stop_.load(std::memory_order_seq_cst)) {
        Sleep(e);
        sleepers_.fetch_sub(1, std::memory_order_seq_cst);
        // Woken ahead of work (WakeWorkers): wake the rest. Work itself wakes what it needs.
        if (NowNs() < spinUntilNs_.load(std::memory_order_relaxed)) {
          const int sleeping = sleepers_.load(std::memory_order_seq_cst);
          if (sleeping > 0) WakeSleepers(sleeping);
        }
        continue;
      }
      sleepers_.fetch_sub(1, std::memory_order_seq_cst);
    }
  }

  // Sleeps until woken (the epoch moves on), or until the burst this worker wakes ahead of is
  // close.
  void Sleep(std::uint32_t e) {
    for (;;) {
      const std::int64_t from = aheadFromNs_.load(std::memory_order_seq_cst);
      const std::int64_t now = NowNs();
      const bool ahead = tlsThreadIndex <= aheadWorkers_.load(std::memory_order_relaxed);
      if (ahead && from <= now && now < aheadUntilNs_.load(std::memory_order_relaxed)) {
        // Idle inside the window of a burst that is due: stay awake for it.
        tlsAheadFromNs = from;
        tlsAheadUntilNs = aheadUntilNs_.load(std::memory_order_relaxed);
        return;
      }
      if (!ahead || from <= now) {
        FutexWait(epoch_, e);
        return;
      }
      FutexWaitFor(epoch_, e, from - now);
      if (epoch_.load(std::memory_order_seq_cst) != e) return;
      const std::int64_t woke = NowNs();
      if (woke >= from) {
        tlsAheadFromNs = from;
        tlsAheadUntilNs = std::max(aheadUntilNs_.load(std::memory_order_relaxed), woke + kAheadLateNs);
        return;
      }
    }
  }

  bool SpinForWork() {
    const std::int64_t deadline = NowNs() + std::int64_t{spinUs_.load(std::memory_order_relaxed)} * 1000;
    for (unsigned i = 0;; ++i) {
      if (AnyReady()) return true;
      if (stop_.load(std::memory_order_relaxed)) return false;
      CpuRelax();
      if ((i & 31) == 31) {
        const std::int64_t now = NowNs();
        if (now >= deadline && now >= spinUntilNs_.load(std::memory_order_relaxed) && !InAheadWindow(now)) return false;
      }
    }
  }

  // ---------------------------------------------------------------- main thread: waiting
  void Wait(JobNode* n) {
    assert(tlsJobDepth == 0 && "a job must not wait for another job");
    if (tlsJobDepth > 0) throw std::logic_error("a job waited for another job");
    while (!n->done.load(std::memory_order_acquire)) {
      if (RunSomething()) continue;
      // Spin a little: the last blocks are usually about to finish.
      bool again = false;
      for (int i = 0; i < 2000; ++i) {
        if (n->done.load(std::memory_order_acquire)) return;
        if (AnyReady()) {
          again = true;
          break;
        }
        CpuRelax();
      }
      if (again) continue;
      n->waiters.fetch_add(1, std::memory_order_seq_cst);
      if (!n->done.load(std::memory_order_seq_cst) && !AnyReady()) FutexWait(n->done, 0);
      n->waiters.fetch_sub(1, std::memory_order_seq_cst);
    }
  }

  // ---------------------------------------------------------------- main thread: the pool
  JobNode* Allocate() {
    if (free_.empty()) Sweep();
    JobNode* n;
    if (free_.empty()) {
      n = &pool_.emplace_back();
    } else {
      n = free_.back();
      free_.pop_back();
    }
    n->live = true;
    live_.push_back(n);
    return n;
  }

  // Recycles finished jobs whose outcome is known to their owner (or that did not fail) and
  // that no thread is still looking at.
  void Sweep() {
    bool any = false;
    for (JobNode* n : live_) {
      // A failed job is kept: a job scheduled later on its handle must still see the failure.
      n->recyclable = n->done.load(std::memory_order_acquire) && !n->Failed();
      any = any || n->recyclable;
    }
    if (!any) return;
    // Read after the nodes were seen done: a thread that announces one later finds it
    // unpublished and leaves it alone.
    std::vector<JobNode*>& busy = hazardScratch_;
    busy.clear();
    for (Hazard& h : hazards_) {
      if (JobNode* d = h.draining.load(std::memory_order_seq_cst)) busy.push_back(d);
      if (JobNode* f = h.finishing.load(std::memory_order_seq_cst)) busy.push_back(f);
    }
    auto keep = live_.begin();
    for (JobNode* n : live_) {
      if (!n->recyclable || std::find(busy.begin(), busy.end(), n) != busy.end()) {
        *keep++ = n;
        continue;
      }
      Recycle(n);
      free_.push_back(n);
    }
    live_.erase(keep, live_.end());
  }

  static void Recycle(JobNode* n) {
    if (n->destroy) n->destroy(n->payload);
    n->run = nullptr;
    n->runPhase = nullptr;
    n->phases = 0;
    n->destroy = nullptr;
    n->payload = nullptr;
    n->error = nullptr;
    n->errorState.store(0, std::memory_order_relaxed);
    n->generation++;
    n->observed = false;
    n->live = false;
    n->linksUsed = 0;
    n->dependents.store(nullptr, std::memory_order_relaxed);
    n->done.store(0, std::memory_order_relaxed);
    n->waiters.store(0, std::memory_order_relaxed);
  }

  void CompleteAll() {
    // A job's completion can publish others; the live list only grows on this thread.
    for (std::size_t i = 0; i < live_.size(); ++i) Wait(live_[i]);
    for (JobNode* n : live_) {
      if (n->Failed() && !n->observed) {
        n->observed = true;
        try {
          std::rethrow_exception(n->error);
        } catch (const std::exception& e) {
          Log::Error("a job failed and was never completed: {}", e.what());
        } catch (...) {
          Log::Error("a job failed and was never completed");
        }
      }
    }
    Sweep();
  }

  std::vector<JobNode*> live_;

 private:
  // What each thread (0: main, then the workers) is looking at, so the main thread does not
  // recycle a node under it.
  struct alignas(64) Hazard {
    std::atomic<JobNode*> draining{nullptr};
    std::atomic<JobNode*> finishing{nullptr};
  };
  std::vector<Hazard> hazards_;
  std::vector<JobNode*> hazardScratch_;

  std::vector<std::thread> threads_;
  std::atomic<bool> stop_{false};
  alignas(64) std::atomic<JobNode*> slots_[kSlots] = {};
  alignas(64) std::atomic<std::uint32_t> epoch_{0};
  alignas(64) std::atomic<int> sleepers_{0};
  alignas(64) std::atomic<std::int64_t> spinUntilNs_{0};  // WakeWorkers' spin window, 0: none
  // The window of the burst that is due, and how many workers (the first ones) are awake for it.
  std::atomic<std::int64_t> aheadFromNs_{INT64_MAX};
  std::atomic<std::int64_t> aheadUntilNs_{INT64_MIN};
  std::atomic<int> aheadWorkers_{0};
  std::atomic<std::int64_t> lastWakeNs_{0};
  alignas(64) std::mutex overflowMutex_;
  std::deque<JobNode*> overflow_;
  std::atomic<int> overflowCount_{0};
  std::deque<JobNode> pool_;
  std::vector<JobNode*> free_;
};

bool Current(JobNode* n, std::uint32_t generation) { return n != nullptr && n->live && n->generation == generation; }

}  // namespace

// ---------------------------------------------------------------- JobSystem

int JobSystem::DefaultWorkerCount() {
  const int hw = static_cast<int>(std::thread::hardware_concurrency());
  return std::max(0, hw - 1);
}

void JobSystem::SetWorkerCount(int n) {
  Scheduler& s = Scheduler::Get();
  s.CompleteAll();
  s.Stop();
  s.Start(n < 0 ? DefaultWorkerCount() : n);
}

int JobSystem::WorkerCount() { return Scheduler::Get().workers_; }
int JobSystem::SleepingWorkers() { return Scheduler::Get().Sleepers(); }
void JobSystem::SetClock(ClockFn now) { gClock.store(now ? now : &SteadyNs, std::memory_order_seq_cst); }
void JobSystem::SetSpinMicroseconds(int us) { Scheduler::Get().spinUs_.store(std::max(0, us)); }
int JobSystem::SpinMicroseconds() { return Scheduler::Get().spinUs_.load(); }
void JobSystem::SetInlineBelow(int items) { Scheduler::Get().inlineBelow_ = std::max(0, items); }
int JobSystem::InlineBelow() { return Scheduler::Get().inlineBelow_; }
bool JobSystem::InsideJob() { return tlsJobDepth > 0; }
int JobSystem::LiveJobs() { return static_cast<int>(Scheduler::Get().live_.size()); }
void JobSystem::WakeWorkers() { Scheduler::Get().WakeAll(); }

JobNode* JobSystem::NewNode(int count, int batch) {
  assert(tlsJobDepth == 0 && "jobs are scheduled on the main thread");
  if (tlsJobDepth > 0) throw std::logic_error("a job scheduled another job");
  JobFrameHooks::EnsureForCurrentWorld();
  Scheduler& s = Scheduler::Get();
  JobNode* n = s.Allocate();
  n->count = std::max(0, count);
  if (batch <= 0) batch = std::max(1, n->count / (4 * (s.workers_ + 1)));
  n->batch = batch;
  const int blocks = (n->count + batch - 1) / batch;
  n->ranges = std::clamp(std::min(blocks, s.workers_ + 1), 1, JobNode::kMaxRanges);
  for (int r = 0; r < n->ranges; ++r) {
    n->range[r].next.store(static_cast<int>(static_cast<long long>(blocks) * r / n->ranges), std::memory_order_relaxed);
    n->range[r].end = static_cast<int>(static_cast<long long>(blocks) * (r + 1) / n->ranges);
  }
  n->unfinished.store(n->count, std::memory_order_relaxed);
  n->waitCount.store(1, std::memory_order_relaxed);
  return n;
}

JobNode* JobSystem::NewPhasedNode(int phases, int count, int batch) {
  const int threads = Scheduler::Get().workers_ + 1;
  if (batch <= 0) batch = std::max(1, (std::max(0, count) + threads - 1) / threads);
  JobNode* n = NewNode(phases > 0 ? count : 0, batch);
  n->ranges = 1;
  n->phases = n->count > 0 ? phases : 0;
  n->phaseBlocks = n->phases > 0 ? (n->count + n->batch - 1) / n->batch : 0;
  // Each block's claimed phases, then its finished phases (Scheduler::FinishedPhases).
  const int entries = 2 * n->phaseBlocks;
  if (entries > n->blockCapacity) {
    n->phaseBlock = std::make_unique<JobNode::PhaseBlock[]>(static_cast<std::size_t>(entries));
    n->blockCapacity = entries;
  }
  for (int b = 0; b < entries; ++b) n->phaseBlock[b].claimed.store(0, std::memory_order_relaxed);
  n->joined.store(0, std::memory_order_relaxed);
  n->blocksFinished.store(0, std::memory_order_relaxed);  // blocks of the last phase
  return n;
}

namespace {

// Makes `n` wait for `dep` unless it has finished; a failed dependency fails `n`.
void AddDependency(JobNode* n, JobNode* dep) {
  JobLink& link = n->links[n->linksUsed];
  link.waiter = n;
  n->waitCount.fetch_add(1, std::memory_order_relaxed);
  JobLink* head = dep->dependents.load(std::memory_order_acquire);
  for (;;) {
    if (head == JobNode::Closed()) {
      n->waitCount.fetch_sub(1, std::memory_order_relaxed);
      if (dep->Failed()) n->SetError(dep->error);
      return;
    }
    link.next = head;
    if (dep->dependents.compare_exchange_weak(head, &link, std::memory_order_acq_rel, std::memory_order_acquire)) {
      n->linksUsed++;
      return;
    }
  }
}

}  // namespace

JobHandle JobSystem::Submit(JobNode* n, JobHandle dependsOn, bool mayRunInline) {
  Scheduler& s = Scheduler::Get();
  if (Current(dependsOn.node_, dependsOn.generation_)) AddDependency(n, dependsOn.node_);
  if (n->waitCount.fetch_sub(1, std::memory_order_acq_rel) == 1) {
    if (n->count == 0 || n->Failed()) {
      Scheduler::Finish(n);
    } else if (s.workers_ == 0 || (mayRunInline && n->count < s.inlineBelow_)) {
      s.RunInline(n);
    } else if (mayRunInline && s.inlineBelow_ > 0 && s.InlineInsteadOfWaking(n)) {
      // Every worker sleeps, and the last run of this loop's body says the loop is over before
      // a woken one would arrive.
      s.RunInline(n);
    } else {
      s.NoteBurst((n->count + n->batch - 1) / n->batch);
      s.Publish(n, true);
    }
  }
  return JobHandle(n, n->generation);
}

JobHandle JobSystem::CombineDependencies(std::span<const JobHandle> handles) {
  // Each node holds a few links; more handles are joined in a small tree.
  std::vector<JobHandle> level(handles.begin(), handles.end());
  for (;;) {
    std::vector<JobHandle> up;
    for (std::size_t i = 0; i < std::max<std::size_t>(level.size(), 1); i += JobNode::kMaxLinks) {
      JobNode* n = NewNode(0, 1);
      for (std::size_t k = i; k < std::min(level.size(), i + JobNode::kMaxLinks); ++k)
        if (Current(level[k].node_, level[k].generation_)) AddDependency(n, level[k].node_);
      if (n->waitCount.fetch_sub(1, std::memory_order_acq_rel) == 1) Scheduler::Finish(n);
      up.push_back(JobHandle(n, n->generation));
    }
    if (up.size() == 1) return up.front();
    level = std::move(up);
  }
}

namespace {
// Before any look at the handle: a job must not read the main thread's job records.
void ForbidInsideJob() {
  assert(tlsJobDepth == 0 && "a job must not wait for another job");
  if (tlsJobDepth > 0) throw std::logic_error("a job waited for another job");
}
}  // namespace

void JobSystem::Wait(const JobHandle& h) {
  ForbidInsideJob();
  if (!Current(h.node_, h.generation_)) return;
  Scheduler::Get().Wait(h.node_);
}

void JobSystem::Complete(JobHandle& h) {
  ForbidInsideJob();
  if (!Current(h.node_, h.generation_)) return;
  JobNode* n = h.node_;
  Scheduler::Get().Wait(n);
  n->observed = true;
  if (n->Failed()) std::rethrow_exception(n->error);
}

bool JobSystem::IsCompleted(const JobHandle& h) {
  assert(tlsJobDepth == 0 && "job handles are for the main thread");
  if (!Current(h.node_, h.generation_)) return true;
  return h.node_->done.load(std::memory_order_acquire) != 0;
}

void JobSystem::CompleteAll() {
  assert(tlsJobDepth == 0 && "a job must not wait for other jobs");
  Scheduler::Get().CompleteAll();
}

void JobHandle::Complete() { JobSystem::Complete(*this); }
bool JobHandle::IsCompleted() const { return JobSystem::IsCompleted(*this); }

}  // namespace eng
