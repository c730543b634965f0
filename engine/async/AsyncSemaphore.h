#pragma once
// A counting semaphore for tasks (one slot by default): waiters get the slot in the order in
// which they asked (FIFO) without blocking the main thread. Main thread only.
//
//   co_await saveLock.WaitAsync();
//   ... one at a time ...
//   saveLock.Release();
// or, released at scope end:
//   auto held = co_await saveLock.LockAsync();
#include <coroutine>
#include <cstddef>
#include <deque>

#include "engine/async/CancellationToken.h"
#include "engine/async/Task.h"

namespace eng {

class AsyncSemaphore {
 public:
  explicit AsyncSemaphore(int initialCount = 1, int maxCount = 1);
  // Waiters still queued end with OperationCanceled.
  ~AsyncSemaphore();
  AsyncSemaphore(const AsyncSemaphore&) = delete;
  AsyncSemaphore& operator=(const AsyncSemaphore&) = delete;

  int CurrentCount() const { return count_; }
  std::size_t WaitingCount() const { return queue_.size(); }

  // Hands the slot to the first waiter (resumed inside this call) or returns it to the
  // count. Releasing more slots than the maximum throws std::logic_error.
  void Release();

  class Releaser;

  class WaitAwaiter {
   public:
    WaitAwaiter(AsyncSemaphore& s, CancellationToken token) : sem_(&s), token_(std::move(token)) {}
    WaitAwaiter(const WaitAwaiter& o) : sem_(o.sem_), token_(o.token_) {}
    WaitAwaiter& operator=(const WaitAwaiter&) = delete;
    bool await_ready();
    template <typename P>
    bool await_suspend(std::coroutine_handle<P> h) {
      return SuspendImpl(h, detail::OwnerStateOf(h));
    }
    void await_resume();

   private:
    friend class AsyncSemaphore;
    bool SuspendImpl(std::coroutine_handle<> h, detail::TaskStateBase* owner);
    void CancelNow();
    static void CancelThunk(void* self) { static_cast<WaitAwaiter*>(self)->CancelNow(); }
    AsyncSemaphore* sem_;
    CancellationToken token_;
    CancellationRegistration reg_;
    std::coroutine_handle<> handle_;
    detail::TaskStateBase* owner_ = nullptr;
    bool queued_ = false;
    bool canceled_ = false;
  };

  // Holds one slot; releases it when destroyed (unless moved from).
  class Releaser {
   public:
    explicit Releaser(AsyncSemaphore* s) : sem_(s) {}
    Releaser(Releaser&& o) noexcept : sem_(o.sem_) { o.sem_ = nullptr; }
    Releaser& operator=(Releaser&& o) noexcept {
      if (this != &o) {
        Release();
        sem_ = o.sem_;
        o.sem_ = nullptr;
      }
      return *this;
    }
    ~Releaser() { Release(); }
    void Release() {
      if (sem_) {
        auto* s = sem_;
        sem_ = nullptr;
        s->Release();
      }
    }

   private:
    AsyncSemaphore* sem_;
  };

  class LockAwaiter : public WaitAwaiter {
   public:
    using WaitAwaiter::WaitAwaiter;
    Releaser await_resume() {
      WaitAwaiter::await_resume();
      return Releaser(sem_);
    }
  };

  WaitAwaiter WaitAsync(CancellationToken token = {}) { return WaitAwaiter(*this, std::move(token)); }
  LockAwaiter LockAsync(CancellationToken token = {}) { return LockAwaiter(*this, std::move(token)); }

 private:
  int count_;
  int max_;
  std::deque<WaitAwaiter*> queue_;
  bool handing_ = false;        // Release is resuming waiters
  std::size_t deferred_ = 0;    // releases made meanwhile, handed out by that loop
};

}  // namespace eng
