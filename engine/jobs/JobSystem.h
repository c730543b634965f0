#pragma once
// Jobs on persistent worker threads: single jobs and parallel-for loops with a batch size, with
// dependencies. Jobs are scheduled on the main thread; a job made ready by the completion of
// another is queued by the thread that completed it, so a chain runs phase after phase on the
// workers. Items are claimed in blocks from an atomic counter; the thread that completes a job
// helps with queued work. Workers spin briefly after their last block, then sleep.
//
// Each item should write only its own slots: results are then the same for any worker count.
// What a job reads is what its inputs held when it was scheduled; what it wrote is visible to
// the main thread once Complete returns (or IsCompleted answers true).
#include <cstdint>
#include <initializer_list>
#include <new>
#include <span>
#include <type_traits>
#include <utility>

#include "engine/jobs/JobHandle.h"
#include "engine/jobs/JobNode.h"

namespace eng {

class TransformAccessArray;

class JobSystem {
 public:
  // Hardware threads minus one (the main thread works too); at least 0.
  static int DefaultWorkerCount();
  // Completes every job, then restarts with `n` workers (negative: the default). 0 runs every
  // job inline on the main thread when it is scheduled.
  static void SetWorkerCount(int n);
  static int WorkerCount();

  // How long an idle worker spins before it sleeps, in microseconds.
  static void SetSpinMicroseconds(int us);
  static int SpinMicroseconds();
  // Parallel loops of fewer items than this run inline on the main thread when they are
  // scheduled with nothing to wait for: waking workers costs more than such a loop. So does a
  // loop that every worker sleeps through and whose body, when the main thread last ran some
  // of it, took less per item than makes a wake-up worth it. 0: no loop runs inline.
  static void SetInlineBelow(int items);
  static int InlineBelow();
  // Workers asleep right now (not spinning, not running a job).
  static int SleepingWorkers();
  // The clock, in nanoseconds, that the measured loop costs, the spins and the wake-ups go by;
  // nullptr: the steady clock. Tests pass their own to make those choices exact.
  using ClockFn = std::int64_t (*)();
  static void SetClock(ClockFn now);

  // One call of `fn()` on a worker.
  template <typename F>
  static JobHandle Schedule(F&& fn, JobHandle dependsOn = {}) {
    JobNode* n = NewNode(1, 1);
    Bind<F, SingleRunner>(n, std::forward<F>(fn));
    return Submit(n, dependsOn, false);
  }
  // `fn(i)` for i in [0, count), in blocks of `batchSize` items (<= 0: chosen for the count).
  template <typename F>
  static JobHandle ScheduleParallel(int count, int batchSize, F&& fn, JobHandle dependsOn = {}) {
    JobNode* n = NewNode(count, batchSize);
    Bind<F, EachRunner>(n, std::forward<F>(fn));
    return Submit(n, dependsOn, true);
  }
  // `fn(begin, end)` for each block of the loop.
  template <typename F>
  static JobHandle ScheduleBatch(int count, int batchSize, F&& fn, JobHandle dependsOn = {}) {
    JobNode* n = NewNode(count, batchSize);
    Bind<F, BlockRunner>(n, std::forward<F>(fn));
    return Submit(n, dependsOn, true);
  }

  // `fn(phase, begin, end)` for each phase in [0, phases) and each block of [0, count): every
  // block of a phase finishes before any block of the next one starts. One job whose threads
  // meet between phases, which costs far less than a chain of `phases` jobs (a sorting network).
  // `batchSize` <= 0: one block per thread.
  template <typename F>
  static JobHandle SchedulePhases(int phases, int count, int batchSize, F&& fn, JobHandle dependsOn = {}) {
    JobNode* n = NewPhasedNode(phases, count, batchSize);
    Store(n, std::forward<F>(fn));
    n->runPhase = &PhaseRunner::template Run<std::decay_t<F>>;
    return Submit(n, dependsOn, false);
  }

  // `fn(index, TransformAccess&)` for each live transform of the array (TransformAccessArray.h).
  template <typename F>
  static JobHandle ScheduleParallel(TransformAccessArray& transforms, int batchSize, F&& fn, JobHandle dependsOn = {});

  // A handle that completes when all of `handles` have.
  static JobHandle CombineDependencies(std::span<const JobHandle> handles);
  static JobHandle CombineDependencies(std::initializer_list<JobHandle> handles) {
    return CombineDependencies(std::span<const JobHandle>(handles.begin(), handles.size()));
  }

  static void Complete(JobHandle& handle);
  static bool IsCompleted(const JobHandle& handle);
  // Waits without rethrowing: for fences, where the job's owner still has to see its failure.
  static void Wait(const JobHandle& handle);
  // Completes every scheduled job. Failures nobody completed are logged as errors.
  static void CompleteAll();
  // Gets sleeping workers spinning ahead of work that is about to be scheduled: they spin until
  // the next job is published or 150 microseconds have passed, then as after any job.
  static void WakeWorkers();
  // True on a thread while it runs a job's items.
  static bool InsideJob();
  // Jobs scheduled and not yet recycled (for tests and the frame fence).
  static int LiveJobs();

 private:
  struct SingleRunner {
    template <typename F>
    static void Run(void* p, int, int) { (*static_cast<F*>(p))(); }
  };
  struct EachRunner {
    template <typename F>
    static void Run(void* p, int begin, int end) {
      F& f = *static_cast<F*>(p);
      for (int i = begin; i < end; ++i) f(i);
    }
  };
  struct BlockRunner {
    template <typename F>
    static void Run(void* p, int begin, int end) { (*static_cast<F*>(p))(begin, end); }
  };

  struct PhaseRunner {
    template <typename F>
    static void Run(void* p, int phase, int begin, int end) { (*static_cast<F*>(p))(phase, begin, end); }
  };

  template <typename F, typename Runner>
  static void Bind(JobNode* n, F&& fn) {
    Store(n, std::forward<F>(fn));
    n->run = &Runner::template Run<std::decay_t<F>>;
  }

  template <typename F>
  static void Store(JobNode* n, F&& fn) {
    using Fn = std::decay_t<F>;
    if constexpr (sizeof(Fn) <= JobNode::kInlinePayload && alignof(Fn) <= 16) {
      n->payload = new (n->storage) Fn(std::forward<F>(fn));
      n->destroy = [](void* p) { static_cast<Fn*>(p)->~Fn(); };
    } else {
      n->payload = new Fn(std::forward<F>(fn));
      n->destroy = [](void* p) { delete static_cast<Fn*>(p); };
    }
  }

  static JobNode* NewNode(int count, int batch);
  static JobNode* NewPhasedNode(int phases, int count, int batch);
  static JobHandle Submit(JobNode* n, JobHandle dependsOn, bool mayRunInline);
};

}  // namespace eng
