#pragma once
// The per-World scheduler that resumes waiting tasks in the frame phases: update
// (FramePhase::AfterUpdate), late update (AfterLateUpdate) and end of frame (EndOfFrame).
// It also drains the main-thread queue (update phase) and owns the worker threads.
//
// When the World goes away, outstanding worker jobs are finished, their results delivered,
// every task still waiting (on a wait or on a completion source of this World) is resumed
// with OperationCanceled, so no coroutine frame is left behind, and the World's main-thread
// queue closes.
#include <condition_variable>
#include <coroutine>
#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

#include "engine/async/CancellationToken.h"
#include "engine/async/MainThreadQueue.h"
#include "engine/async/Task.h"
#include "engine/core/World.h"

namespace eng {

class TaskScheduler;

namespace detail {

struct TickInfo {
  int frameCount = 0;
  float delta = 0.f;
  float unscaledDelta = 0.f;
};

// One suspended wait. Lives inside the awaiter (so inside the waiting coroutine's frame);
// the scheduler keeps a pointer while it waits.
class WaitNode {
 public:
  WaitNode() = default;
  WaitNode(const WaitNode&) : WaitNode() {}
  WaitNode& operator=(const WaitNode&) = delete;
  virtual ~WaitNode() = default;

  // True when the wait is over at this tick.
  virtual bool Tick(const TickInfo& info) = 0;

 protected:
  // Shared await_suspend body: false when the wait must end at once (cancelled already,
  // or the scheduler is shutting down).
  template <typename P>
  bool Suspend(std::coroutine_handle<P> h, FramePhase phase, const CancellationToken& token) {
    return SuspendImpl(h, OwnerStateOf(h), phase, token);
  }
  // Shared await_resume body: throws what ended the wait early.
  void Resume();
  bool PreCanceled(const CancellationToken& token) const { return token.IsCancellationRequested(); }

  std::exception_ptr error_;
  bool canceled_ = false;

 private:
  friend class eng::TaskScheduler;
  bool SuspendImpl(std::coroutine_handle<> h, TaskStateBase* owner, FramePhase phase, const CancellationToken& token);
  void CancelNow();
  static void CancelThunk(void* self) { static_cast<WaitNode*>(self)->CancelNow(); }

  std::coroutine_handle<> handle_;
  TaskStateBase* owner_ = nullptr;
  TaskScheduler* scheduler_ = nullptr;
  std::vector<WaitNode*>* list_ = nullptr;
  std::size_t index_ = 0;
  // The derived wait's own token, and the wait's registration on it while it waits (the
  // wait outlives the registration, so the token keeps the state alive for it).
  const CancellationToken* token_ = nullptr;
  std::uint32_t regSlot_ = 0;
  std::uint32_t regGeneration_ = 0;
  bool registered_ = false;
};

}  // namespace detail

class TaskScheduler : public WorldService {
 public:
  explicit TaskScheduler(World& world);
  ~TaskScheduler() override;

  // The current World's scheduler (made on first use); null without a World.
  static TaskScheduler* Current();

  bool shuttingDown() const { return shuttingDown_; }
  // Waits registered right now (all phases).
  std::size_t PendingWaits() const;
  // Worker jobs queued or running.
  std::size_t PendingJobs();

  // Runs `job` on a worker thread. Jobs still queued when the World goes away are run
  // anyway before the workers stop, so every job runs exactly once.
  void RunOnWorkerThread(std::function<void()> job);
  // Worker threads to start on first use (default 2). Only before the first job.
  void SetWorkerCount(int count) { workerCount_ = count < 1 ? 1 : count; }

  // This World's main-thread queue and its pending completion sources.
  const std::shared_ptr<MainThreadQueue>& queue() const { return queue_; }
  const std::shared_ptr<detail::SourceRegistry>& sources() const { return sources_; }

  // For the waits: register and remove.
  void Add(detail::WaitNode* node, FramePhase phase);
  void Remove(detail::WaitNode* node);

 private:
  // A phase's waits: those looked at before (`active`, in the order they came) and those
  // added since its last run. New waits go to incoming[fill]; a run flips `fill` first, so
  // waits added while it runs (a resumed task waiting again) wait for the next run, and the
  // run walks each wait once, folding the survivors into `active` as it goes.
  struct PhaseList {
    std::vector<detail::WaitNode*> active;
    std::vector<detail::WaitNode*> incoming[2];
    int fill = 0;
  };
  PhaseList& ListFor(FramePhase phase);
  void Tick(PhaseList& list);
  // Every wait still registered, in phase order.
  std::vector<detail::WaitNode*> AllWaits() const;
  void StopWorkers();
  void WorkerLoop();

  void CancelSources();
  void DrainQueue();

  World& world_;
  std::shared_ptr<MainThreadQueue> queue_;
  std::shared_ptr<detail::SourceRegistry> sources_ = std::make_shared<detail::SourceRegistry>();
  PhaseList update_, late_, end_;
  std::vector<World::HookId> hooks_;
  bool shuttingDown_ = false;

  std::mutex jobsMutex_;
  std::condition_variable jobsCv_;
  std::deque<std::function<void()>> jobs_;
  std::size_t running_ = 0;
  bool stopWorkers_ = false;
  std::vector<std::thread> workers_;
  int workerCount_ = 2;
};

}  // namespace eng
