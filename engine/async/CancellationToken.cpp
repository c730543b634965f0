#include "engine/async/CancellationToken.h"

#include <algorithm>
#include <unordered_map>

#include "engine/async/MainThreadQueue.h"
#include "engine/async/Task.h"
#include "engine/core/Object.h"

namespace eng {
namespace detail {

struct CancelState : std::enable_shared_from_this<CancelState> {
  std::mutex mutex;
  std::atomic<bool> canceled{false};
  std::vector<std::shared_ptr<CancelEntry>> entries;
  // Links to parent tokens of a linked source.
  std::vector<CancellationRegistration> links;

  void Cancel() {
    if (canceled.exchange(true)) return;
    if (IsMainThread()) {
      RunCallbacks();
    } else {
      auto self = shared_from_this();
      MainThreadQueue::Post([self] { self->RunCallbacks(); });
    }
  }

  void RunCallbacks() {
    std::vector<std::shared_ptr<CancelEntry>> run;
    std::vector<CancellationRegistration> links2;
    {
      std::lock_guard lock(mutex);
      run.swap(entries);
      links2.swap(links);
    }
    links2.clear();
    // An entry disposed by an earlier callback (its waiter already resumed) is skipped.
    for (auto& e : run) {
      if (e->active.exchange(false) && e->fn) e->fn();
    }
  }

  void Remove(const std::shared_ptr<CancelEntry>& e) {
    std::lock_guard lock(mutex);
    auto it = std::find(entries.begin(), entries.end(), e);
    if (it != entries.end()) entries.erase(it);
  }
};

}  // namespace detail

void CancellationRegistration::Dispose() {
  if (entry_) {
    entry_->active = false;
    if (auto s = state_.lock()) s->Remove(entry_);
    entry_.reset();
  }
  state_.reset();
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
  auto entry = std::make_shared<detail::CancelEntry>();
  entry->fn = std::move(fn);
  {
    std::lock_guard lock(state_->mutex);
    if (state_->canceled.load()) return false;
    state_->entries.push_back(entry);
  }
  out = CancellationRegistration(state_, std::move(entry));
  return true;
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
