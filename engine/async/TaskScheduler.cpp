#include "engine/async/TaskScheduler.h"

#include <algorithm>
#include <atomic>
#include <cassert>
#include <unordered_map>

#include "engine/async/MainThreadQueue.h"
#include "engine/core/Log.h"

namespace eng {

// ---------------------------------------------------------------- main-thread queue

namespace {
std::mutex gSchedulersMutex;
std::unordered_map<const World*, TaskScheduler*> gSchedulers;
std::vector<std::shared_ptr<MainThreadQueue>> gLiveQueues;  // oldest first
std::atomic<int> gLiveSchedulers{0};
// Bumped whenever a scheduler comes or goes: a thread's cached lookup is valid while it
// matches (every wait asks for the scheduler, so the lookup must be cheap).
std::atomic<std::uint64_t> gSchedulersEpoch{1};
struct SchedulerCache {
  std::uint64_t epoch = 0;
  const World* world = nullptr;
  TaskScheduler* scheduler = nullptr;
};
thread_local SchedulerCache tCache;
// Schedulers whose World runs on this thread.
thread_local int tHomeSchedulers = 0;
// The queue of the World a worker thread serves.
thread_local std::shared_ptr<MainThreadQueue> tBoundQueue;
// Static initialisation runs on the process's main thread.
const std::thread::id gProcessMainThread = std::this_thread::get_id();

// Only a World's own thread may read which World is current.
bool MayReadCurrentWorld() {
  return tHomeSchedulers > 0 || std::this_thread::get_id() == gProcessMainThread;
}
}  // namespace

MainThreadQueue::MainThreadQueue(std::thread::id home) : home_(home) {}

std::shared_ptr<MainThreadQueue> MainThreadQueue::Current() {
  if (tBoundQueue) return tBoundQueue;
  if (MayReadCurrentWorld()) {
    if (World* w = World::CurrentOrNull(); w && w->IsMainThread()) {
      if (TaskScheduler* s = TaskScheduler::Current()) return s->queue();
    }
  }
  std::lock_guard lock(gSchedulersMutex);
  if (gLiveQueues.empty()) return nullptr;
  return gLiveQueues.back();
}

void MainThreadQueue::BindThisThread(std::shared_ptr<MainThreadQueue> queue) { tBoundQueue = std::move(queue); }

bool MainThreadQueue::Enqueue(std::function<void()> fn) {
  if (!fn) return false;
  {
    std::lock_guard lock(mutex_);
    if (!closed_) {
      work_.push_back(std::move(fn));
      return true;
    }
  }
  return false;  // `fn` goes here, outside the lock
}

int MainThreadQueue::RunPending() {
  std::vector<std::function<void()>> batch;
  {
    std::lock_guard lock(mutex_);
    batch.swap(work_);
  }
  for (auto& fn : batch) {
    try {
      fn();
    } catch (...) {
      ReportUnobservedFailure(std::current_exception());
    }
  }
  return static_cast<int>(batch.size());
}

bool MainThreadQueue::IsEmpty() const {
  std::lock_guard lock(mutex_);
  return work_.empty();
}

bool MainThreadQueue::RunsHere() const {
  if (std::this_thread::get_id() != home_) return false;
  std::lock_guard lock(mutex_);
  return !closed_;
}

bool MainThreadQueue::closed() const {
  std::lock_guard lock(mutex_);
  return closed_;
}

void MainThreadQueue::Close() {
  std::vector<std::function<void()>> dropped;
  std::lock_guard lock(mutex_);
  closed_ = true;
  dropped.swap(work_);
}

void MainThreadQueue::Post(std::function<void()> fn) {
  if (auto q = Current()) q->Enqueue(std::move(fn));
}

int MainThreadQueue::Drain() {
  auto q = Current();
  return q ? q->RunPending() : 0;
}

bool MainThreadQueue::Empty() {
  auto q = Current();
  return q == nullptr || q->IsEmpty();
}

bool IsMainThread() {
  if (tHomeSchedulers > 0) return true;
  if (tBoundQueue) return false;
  // No World has started its tasks: the process's main thread stands for it.
  return gLiveSchedulers.load() == 0 && std::this_thread::get_id() == gProcessMainThread;
}

void EnsureTaskScheduler() {
  if (!MayReadCurrentWorld()) return;
  if (World* w = World::CurrentOrNull(); w && w->IsMainThread()) (void)TaskScheduler::Current();
}

namespace detail {

std::uint32_t SourceRegistry::Add(std::weak_ptr<TaskStateBase> st, std::uint32_t& generation) {
  std::lock_guard lock(mutex);
  return entries.Add(std::move(st), generation);
}

void SourceRegistry::Remove(std::uint32_t slot, std::uint32_t generation) {
  std::weak_ptr<TaskStateBase> drop;
  std::lock_guard lock(mutex);
  entries.Take(slot, generation, drop);
}

std::vector<std::shared_ptr<TaskStateBase>> SourceRegistry::Live() {
  std::vector<std::shared_ptr<TaskStateBase>> out;
  std::lock_guard lock(mutex);
  for (std::size_t i = 0; i < entries.size(); ++i) {
    if (!entries[i].live) continue;
    if (auto st = entries[i].value.lock()) out.push_back(std::move(st));
  }
  return out;
}

void SourceTicket::Track(const std::shared_ptr<TaskStateBase>& st) {
  TaskScheduler* s = IsMainThread() ? TaskScheduler::Current() : nullptr;
  if (s == nullptr) return;
  registry_ = s->sources();
  slot_ = registry_->Add(st, generation_);
}

void SourceTicket::Release() {
  if (registry_) registry_->Remove(slot_, generation_);
  registry_.reset();
}

}  // namespace detail

// ---------------------------------------------------------------- waits

namespace detail {

bool WaitNode::SuspendImpl(std::coroutine_handle<> h, TaskStateBase* owner, FramePhase phase,
                           const CancellationToken& token) {
  if (owner && owner->cancelRequested) {
    canceled_ = true;
    return false;
  }
  TaskScheduler* s = TaskScheduler::Current();
  if (s == nullptr || s->shuttingDown()) {
    canceled_ = true;
    return false;
  }
  if (token.CanBeCanceled()) {
    if (!token.TryRegisterHeld([this] { CancelNow(); }, regSlot_, regGeneration_)) {
      canceled_ = true;
      return false;
    }
    registered_ = true;
    token_ = &token;
  }
  handle_ = h;
  owner_ = owner;
  scheduler_ = s;
  s->Add(this, phase);
  if (owner_) owner_->SetCancelHook(&WaitNode::CancelThunk, this);
  return true;
}

void WaitNode::Resume() {
  if (owner_) {
    owner_->ClearCancelHook();
    owner_ = nullptr;
  }
  if (registered_) {
    token_->UnregisterHeld(regSlot_, regGeneration_);
    registered_ = false;
    token_ = nullptr;
  }
  if (error_) std::rethrow_exception(error_);
  if (canceled_) throw OperationCanceled();
}

void WaitNode::CancelNow() {
  if (list_ == nullptr) return;  // not waiting (resumed already)
  scheduler_->Remove(this);
  canceled_ = true;
  handle_.resume();
}

}  // namespace detail

// ---------------------------------------------------------------- scheduler

TaskScheduler::TaskScheduler(World& world)
    : world_(world), queue_(std::make_shared<MainThreadQueue>(std::this_thread::get_id())) {
  {
    std::lock_guard lock(gSchedulersMutex);
    gSchedulers[&world] = this;
    gLiveQueues.push_back(queue_);
    gSchedulersEpoch.fetch_add(1);
  }
  ++tHomeSchedulers;
  gLiveSchedulers.fetch_add(1);
  hooks_.push_back(world.AddFrameHook(FramePhase::AfterUpdate, [this] {
    queue_->RunPending();
    Tick(update_);
  }));
  hooks_.push_back(world.AddFrameHook(FramePhase::AfterLateUpdate, [this] { Tick(late_); }));
  hooks_.push_back(world.AddFrameHook(FramePhase::EndOfFrame, [this] { Tick(end_); }));
}

void TaskScheduler::DrainQueue() {
  while (!queue_->IsEmpty()) queue_->RunPending();
}

void TaskScheduler::CancelSources() {
  // A cancelled task may start another source (a retry): take them until none is left.
  for (int round = 0; round < 64; ++round) {
    auto pending = sources_->Live();
    bool any = false;
    for (auto& st : pending) {
      if (st->claimed.exchange(true)) continue;
      any = true;
      st->status = TaskStatus::Canceled;
      st->FinishAndResume();
    }
    DrainQueue();
    if (!any) break;
  }
}

TaskScheduler::~TaskScheduler() {
  shuttingDown_ = true;
  for (auto id : hooks_) world_.RemoveFrameHook(id);
  // Finish the worker jobs and deliver what they posted, then end every wait.
  StopWorkers();
  DrainQueue();
  for (;;) {
    std::vector<detail::WaitNode*> all = AllWaits();
    if (all.empty()) break;
    // A resumed task may end other waits in this batch: CancelNow skips those.
    std::vector<detail::WaitNode*> batch = all;
    for (auto* n : batch) {
      if (n->list_ != nullptr) n->CancelNow();
    }
    DrainQueue();
  }
  // Tasks awaiting a completion that can no longer come (an operation of this World).
  CancelSources();
  queue_->Close();
  --tHomeSchedulers;
  gLiveSchedulers.fetch_sub(1);
  std::lock_guard lock(gSchedulersMutex);
  gSchedulers.erase(&world_);
  gLiveQueues.erase(std::remove(gLiveQueues.begin(), gLiveQueues.end(), queue_), gLiveQueues.end());
  gSchedulersEpoch.fetch_add(1);
}

TaskScheduler* TaskScheduler::Current() {
  World* w = World::CurrentOrNull();
  if (w == nullptr) return nullptr;
  const std::uint64_t epoch = gSchedulersEpoch.load(std::memory_order_acquire);
  if (tCache.epoch == epoch && tCache.world == w) return tCache.scheduler;
  {
    std::lock_guard lock(gSchedulersMutex);
    auto it = gSchedulers.find(w);
    if (it != gSchedulers.end()) {
      tCache = SchedulerCache{gSchedulersEpoch.load(), w, it->second};
      return it->second;
    }
  }
  // No new scheduler while the World tears down, nor from another thread (the World's
  // services are the main thread's).
  if (w->quitting() || !w->IsMainThread()) return nullptr;
  return &w->Service<TaskScheduler>();
}

std::vector<detail::WaitNode*> TaskScheduler::AllWaits() const {
  std::vector<detail::WaitNode*> all;
  for (const PhaseList* l : {&update_, &late_, &end_}) {
    for (auto* n : l->active)
      if (n) all.push_back(n);
    // The older of the two incoming lists first (the one `fill` does not point at).
    for (int k = 1; k <= 2; ++k) {
      for (auto* n : l->incoming[(l->fill + k) % 2])
        if (n) all.push_back(n);
    }
  }
  return all;
}

std::size_t TaskScheduler::PendingWaits() const {
  std::size_t n = 0;
  for (const PhaseList* l : {&update_, &late_, &end_}) {
    for (auto* p : l->active) n += p != nullptr;
    for (const auto& in : l->incoming)
      for (auto* p : in) n += p != nullptr;
  }
  return n;
}

TaskScheduler::PhaseList& TaskScheduler::ListFor(FramePhase phase) {
  switch (phase) {
    case FramePhase::AfterLateUpdate:
      return late_;
    case FramePhase::EndOfFrame:
      return end_;
    default:
      return update_;
  }
}

void TaskScheduler::Add(detail::WaitNode* node, FramePhase phase) {
  PhaseList& l = ListFor(phase);
  auto& in = l.incoming[l.fill];
  node->list_ = &in;
  node->index_ = in.size();
  in.push_back(node);
}

void TaskScheduler::Remove(detail::WaitNode* node) {
  if (node->list_ == nullptr) return;
  (*node->list_)[node->index_] = nullptr;
  node->list_ = nullptr;
}

namespace {
// True when the wait is over (a throwing test ends it with the failure).
bool WaitEnds(detail::WaitNode* node, const detail::TickInfo& info, std::exception_ptr& error) {
  try {
    return node->Tick(info);
  } catch (...) {
    error = std::current_exception();
    return true;
  }
}
}  // namespace

void TaskScheduler::Tick(PhaseList& l) {
  // Thousands of waiting frames do not fit the core's cache: fetch the waits a few places
  // ahead of the walk.
  constexpr std::size_t kAhead = 8;
  auto fetchAhead = [](const std::vector<detail::WaitNode*>& list, std::size_t i) {
    if (i + kAhead < list.size()) {
      if (const detail::WaitNode* next = list[i + kAhead]) {
        __builtin_prefetch(next);
        __builtin_prefetch(reinterpret_cast<const char*>(next) + 64);
      }
    }
  };
  // Waits added while this phase runs (a resumed task waiting again) go to the other incoming
  // list and are first looked at by the next run of the phase.
  std::vector<detail::WaitNode*>& fresh = l.incoming[l.fill];
  l.fill ^= 1;
  const auto& t = world_.time();
  detail::TickInfo info{t.frameCount, t.delta, t.unscaledDelta};
  // The older waits in order, compacted in place: a survivor moves down to `w` before any
  // task is resumed past it, and a task that ends another wait finds it through its index.
  const std::size_t n = l.active.size();
  std::size_t w = 0;
  for (std::size_t i = 0; i < n; ++i) {
    fetchAhead(l.active, i);
    detail::WaitNode* node = l.active[i];
    if (node == nullptr) continue;
    if (!WaitEnds(node, info, node->error_)) {
      if (w != i) {
        l.active[i] = nullptr;
        l.active[w] = node;
        node->index_ = w;
      }
      ++w;
      continue;
    }
    l.active[i] = nullptr;
    node->list_ = nullptr;
    node->handle_.resume();
  }
  l.active.resize(w);  // what lies past `w` moved down or ended
  // Then the waits added since the last run, in the order they came; survivors join `active`.
  for (std::size_t i = 0; i < fresh.size(); ++i) {
    fetchAhead(fresh, i);
    detail::WaitNode* node = fresh[i];
    if (node == nullptr) continue;
    fresh[i] = nullptr;
    if (!WaitEnds(node, info, node->error_)) {
      node->list_ = &l.active;
      node->index_ = l.active.size();
      l.active.push_back(node);
      continue;
    }
    node->list_ = nullptr;
    node->handle_.resume();
  }
  fresh.clear();
}

// ---------------------------------------------------------------- workers

void TaskScheduler::RunOnWorkerThread(std::function<void()> job) {
  std::unique_lock lock(jobsMutex_);
  if (stopWorkers_) {
    // Shutting down: run it here rather than drop it.
    lock.unlock();
    job();
    return;
  }
  if (workers_.empty()) {
    for (int i = 0; i < workerCount_; ++i) workers_.emplace_back([this] { WorkerLoop(); });
  }
  jobs_.push_back(std::move(job));
  jobsCv_.notify_one();
}

std::size_t TaskScheduler::PendingJobs() {
  std::lock_guard lock(jobsMutex_);
  return jobs_.size() + running_;
}

void TaskScheduler::WorkerLoop() {
  MainThreadQueue::BindThisThread(queue_);
  for (;;) {
    std::function<void()> job;
    {
      std::unique_lock lock(jobsMutex_);
      jobsCv_.wait(lock, [this] { return stopWorkers_ || !jobs_.empty(); });
      if (jobs_.empty()) return;  // stopping and nothing left
      job = std::move(jobs_.front());
      jobs_.pop_front();
      ++running_;
    }
    try {
      job();
    } catch (...) {
      queue_->Enqueue([e = std::current_exception()] { ReportUnobservedFailure(e); });
    }
    std::lock_guard lock(jobsMutex_);
    --running_;
  }
}

void TaskScheduler::StopWorkers() {
  {
    std::lock_guard lock(jobsMutex_);
    stopWorkers_ = true;
  }
  jobsCv_.notify_all();
  for (auto& t : workers_) t.join();
  workers_.clear();
}

}  // namespace eng
