/*
 * Passes slots between coroutines: a wait takes a free slot without suspending, or queues a
 * pointer to its awaiter. Release resumes the front awaiter without raising count_, so the slot
 * passes straight over, while CancelNow unqueues an awaiter and resumes it without one. Both paths
 * end in await_resume, which detaches the cancel hooks and throws if canceled.
 */
#include "engine/async/AsyncSemaphore.h"

#include <algorithm>
#include <stdexcept>

namespace eng {

AsyncSemaphore::AsyncSemaphore(int initialCount, int maxCount)
    : count_(std::max(0, initialCount)), max_(std::max(1, maxCount)) {
  if (count_ > max_) count_ = max_;
}

// CancelNow erases the front entry before resuming it, so the loop advances.
AsyncSemaphore::~AsyncSemaphore() {
  while (!queue_.empty()) queue_.front()->CancelNow();
}

void AsyncSemaphore::Release() {
  // A waiter resumed here usually releases again before it next waits: those releases are
  // queued and handed out by this loop, so a long queue does not grow the stack.
  if (handing_) {
    // Pending releases go to waiters first; the rest must fit under max_. With max_ 1, count_ 0,
    // one waiter and deferred_ 1, another release passes (0 + 0 < 1), the next throws.
    const std::size_t claimed = std::min(queue_.size(), deferred_);
    if (queue_.size() == claimed && count_ + static_cast<int>(deferred_ - claimed) >= max_)
      throw std::logic_error("AsyncSemaphore released more often than acquired");
    ++deferred_;
    return;
  }
  if (queue_.empty()) {
    if (count_ >= max_) throw std::logic_error("AsyncSemaphore released more often than acquired");
    ++count_;
    return;
  }
  handing_ = true;
  deferred_ = 1;
  while (deferred_ > 0) {
    --deferred_;
    if (queue_.empty()) {
      if (count_ < max_) ++count_;
      continue;
    }
    WaitAwaiter* next = queue_.front();
    queue_.pop_front();
    // Cleared before resuming, so a late CancelNow returns early; the resumed coroutine may
    // destroy the awaiter.
    next->queued_ = false;
    next->handle_.resume();
  }
  handing_ = false;
}

bool AsyncSemaphore::WaitAwaiter::await_ready() {
  if (token_.IsCancellationRequested()) {
    canceled_ = true;
    return true;
  }
  if (sem_->count_ > 0 && sem_->queue_.empty()) {
    --sem_->count_;
    return true;
  }
  return false;
}

bool AsyncSemaphore::WaitAwaiter::SuspendImpl(std::coroutine_handle<> h, detail::TaskStateBase* owner) {
  if (owner && owner->cancelRequested) {
    canceled_ = true;
    // Returning false continues the coroutine at once, into await_resume's throw.
    return false;
  }
  if (!token_.TryRegister([this] { CancelNow(); }, reg_)) {
    canceled_ = true;
    return false;
  }
  handle_ = h;
  owner_ = owner;
  queued_ = true;
  sem_->queue_.push_back(this);
  if (owner_) owner_->SetCancelHook(&WaitAwaiter::CancelThunk, this);
  return true;
}

void AsyncSemaphore::WaitAwaiter::CancelNow() {
  if (!queued_) return;
  auto& q = sem_->queue_;
  q.erase(std::find(q.begin(), q.end(), this));
  queued_ = false;
  canceled_ = true;
  handle_.resume();
}

void AsyncSemaphore::WaitAwaiter::await_resume() {
  if (owner_) {
    owner_->ClearCancelHook();
    owner_ = nullptr;
  }
  reg_.Dispose();
  if (canceled_) throw OperationCanceled();
}

}  // namespace eng
