#include "engine/async/CancellationToken.h"

#include <thread>
#include <unordered_map>

#include "engine/async/MainThreadQueue.h"
#include "engine/core/SlotTable.h"
#include "engine/async/Task.h"
#include "engine/core/Object.h"

namespace eng {
namespace detail {

// The token's lock guards a few stores at a time and is almost never contended (another
// thread cancelling): a spin lock keeps each unregister a handful of instructions.
class SpinLock {
 public:
  void lock() {
    while (flag_.exchange(true, std::memory_order_acquire)) {
      while (flag_.load(std::memory_order_relaxed)) std::this_thread::yield();
    }
  }
  void unlock() { flag_.store(false, std::memory_order_release); }

 private:
  std::atomic<bool> flag_{false};
};

struct CancelState : std::enable_shared_from_this<CancelState> {
  SpinLock mutex;
  std::atomic<bool> canceled{false};
  // Registrations in a slot table: a registration knows its slot, so removing it costs the
  // same with one waiter or ten thousand.
  SlotTable<std::function<void()>> entries;
  // Links to parent tokens of a linked source.
  std::vector<CancellationRegistration> links;
  // Where a cancellation from another thread runs its callbacks (the World of the source).
  std::shared_ptr<MainThreadQueue> queue = MainThreadQueue::Current();

  void Cancel() {
    if (canceled.exchange(true)) return;
    if (queue == nullptr || queue->RunsHere()) {
      RunCallbacks();
    } else {
      auto self = shared_from_this();
      queue->Post([self] { self->RunCallbacks(); });
    }
  }

  // Caller holds the lock; false once cancelled.
  bool Add(std::function<void()> fn, std::uint32_t& slot, std::uint32_t& generation) {
    if (canceled.load()) return false;
    slot = entries.Add(std::move(fn), generation);
    return true;
  }

  void Remove(std::uint32_t slot, std::uint32_t generation) {
    std::function<void()> drop;  // destroyed outside the lock: it may own sources
    std::lock_guard lock(mutex);
    entries.Take(slot, generation, drop);
  }

  void RunCallbacks() {
    std::vector<CancellationRegistration> links2;
    std::size_t count;
    {
      std::lock_guard lock(mutex);
      links2.swap(links);
      count = entries.size();  // no registration is added once cancelled
    }
    links2.clear();
    // One at a time, outside the lock: a callback may dispose later registrations (their
    // waiter already resumed), which are then skipped.
    for (std::size_t i = 0; i < count; ++i) {
      std::function<void()> fn;
      {
        std::lock_guard lock(mutex);
        if (!entries.TakeLive(i, fn)) continue;
      }
      if (fn) fn();
    }
  }
};

}  // namespace detail

void CancellationRegistration::Dispose() {
  if (state_.expired()) {
    state_.reset();
    return;
  }
  if (auto s = state_.lock()) s->Remove(slot_, generation_);
  state_.reset();
}

void CancellationRegistration::Dispose(const CancellationToken& held) {
  const auto& s = held.state_;
  if (s && !state_.owner_before(s) && !s.owner_before(state_)) {
    s->Remove(slot_, generation_);
    state_.reset();
    return;
  }
  Dispose();
}

CancellationToken CancellationToken::Canceled() {
  auto s = std::make_shared<detail::CancelState>();
  s->canceled = true;
  return CancellationToken(std::move(s));
}

bool CancellationToken::IsCancellationRequested() const { return state_ && state_->canceled.load(); }

void CancellationToken::ThrowIfCancellationRequested() const {
  if (IsCancellationRequested()) throw OperationCanceled();
}

bool CancellationToken::TryRegister(std::function<void()> fn, CancellationRegistration& out) const {
  if (!state_) {
    out = CancellationRegistration();
    return true;  // never cancelled: nothing to register
  }
  std::uint32_t slot = 0, generation = 0;
  {
    std::lock_guard lock(state_->mutex);
    if (!state_->Add(std::move(fn), slot, generation)) return false;
  }
  out = CancellationRegistration(state_, slot, generation);
  return true;
}

bool CancellationToken::TryRegisterHeld(std::function<void()> fn, std::uint32_t& slot,
                                        std::uint32_t& generation) const {
  if (!state_) return false;
  std::lock_guard lock(state_->mutex);
  return state_->Add(std::move(fn), slot, generation);
}

void CancellationToken::UnregisterHeld(std::uint32_t slot, std::uint32_t generation) const {
  if (state_) state_->Remove(slot, generation);
}

CancellationRegistration CancellationToken::Register(std::function<void()> fn) const {
  CancellationRegistration reg;
  if (!state_) return reg;
  auto copy = fn;
  if (!TryRegister(std::move(fn), reg)) copy();
  return reg;
}

CancellationTokenSource::CancellationTokenSource() : state_(std::make_shared<detail::CancelState>()) {
  EnsureTaskScheduler();
}

bool CancellationTokenSource::IsCancellationRequested() const { return state_->canceled.load(); }

void CancellationTokenSource::Cancel() { state_->Cancel(); }

void CancellationTokenSource::Dispose() {
  std::vector<CancellationRegistration> links;
  {
    std::lock_guard lock(state_->mutex);
    links.swap(state_->links);
  }
}

CancellationTokenSource CancellationTokenSource::CreateLinkedTokenSource(const std::vector<CancellationToken>& tokens) {
  CancellationTokenSource linked;
  std::weak_ptr<detail::CancelState> weak = linked.state_;
  for (const auto& t : tokens) {
    if (!t.CanBeCanceled()) continue;
    CancellationRegistration reg;
    bool ok = t.TryRegister(
        [weak] {
          if (auto s = weak.lock()) s->Cancel();
        },
        reg);
    if (!ok) {
      linked.Cancel();
      break;
    }
    std::lock_guard lock(linked.state_->mutex);
    linked.state_->links.push_back(std::move(reg));
  }
  return linked;
}

CancellationTokenSource CancellationTokenSource::CreateLinkedTokenSource(const CancellationToken& a,
                                                                         const CancellationToken& b) {
  std::vector<CancellationToken> tokens;
  tokens.push_back(a);
  tokens.push_back(b);
  return CreateLinkedTokenSource(tokens);
}

namespace {
// One source per live object, keyed by its process-unique instance id. Main thread only.
std::unordered_map<std::int32_t, CancellationTokenSource>& DestroySources() {
  static std::unordered_map<std::int32_t, CancellationTokenSource> sources;
  return sources;
}
}  // namespace

CancellationToken GetCancellationTokenOnDestroy(const Object* owner) {
  if (owner == nullptr || owner->IsDestroying() || owner->Lifetime().expired()) return CancellationToken::Canceled();
  auto& sources = DestroySources();
  const std::int32_t id = owner->GetInstanceID();
  auto it = sources.find(id);
  if (it != sources.end()) return it->second.Token();
  CancellationTokenSource source;
  sources.emplace(id, source);
  const_cast<Object*>(owner)->AddDestroyCallback([id] {
    auto& all = DestroySources();
    auto found = all.find(id);
    if (found == all.end()) return;
    CancellationTokenSource s = found->second;
    all.erase(found);
    s.Cancel();
  });
  return source.Token();
}

}  // namespace eng
