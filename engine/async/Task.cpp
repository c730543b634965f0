/*
 * Ends tasks and recycles their memory. The status is set first, then Finish runs the callbacks
 * and hands back the coroutine to resume; RequestCancel gets there through the current wait's hook
 * or by completing the state itself. Unobserved failures go to one process-wide sink behind a
 * mutex, while the frame lists belong to each thread and need no lock.
 */
#include "engine/async/Task.h"

#include <mutex>

#include "engine/core/Log.h"

namespace eng {
namespace {
std::mutex gSinkMutex;
UnobservedFailureSink gSink;

void DefaultSink(std::exception_ptr e) { Log::Error("unobserved task failure: {}", DescribeFailure(e)); }
}  // namespace

UnobservedFailureSink SetUnobservedFailureSink(UnobservedFailureSink sink) {
  std::lock_guard lock(gSinkMutex);
  auto previous = std::move(gSink);
  gSink = std::move(sink);
  return previous;
}

void ReportUnobservedFailure(std::exception_ptr error) {
  if (!error) return;
  UnobservedFailureSink sink;
  {
    // Copied under the lock and called after it is released, since a sink that calls
    // SetUnobservedFailureSink would otherwise lock the same mutex twice.
    std::lock_guard lock(gSinkMutex);
    sink = gSink;
  }
  // The sink itself must not take the process down.
  try {
    if (sink) {
      sink(error);
    } else {
      DefaultSink(error);
    }
  } catch (...) {
    DefaultSink(error);
  }
}

std::string DescribeFailure(const std::exception_ptr& error) {
  if (!error) return "no failure";
  try {
    std::rethrow_exception(error);
  } catch (const OperationCanceled& e) {
    return e.what();
  } catch (const std::exception& e) {
    return e.what();
  } catch (...) {
    return "unknown failure";
  }
}

namespace detail {

namespace {
// Under AddressSanitizer frames go straight to the allocator, so a use of a freed frame is
// still caught.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kPoolFrames = false;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kPoolFrames = false;
#else
constexpr bool kPoolFrames = true;
#endif
#else
constexpr bool kPoolFrames = true;
#endif
constexpr std::size_t kFrameGrain = 64;
constexpr std::size_t kFrameClasses = 16;        // pooled up to 1 KiB
constexpr std::size_t kFramePoolBytes = 4 << 20;  // per size class and thread

struct FramePool {
  struct Block {
    Block* next;
  };
  Block* heads[kFrameClasses] = {};
  std::size_t counts[kFrameClasses] = {};
  bool gone = false;  // frames freed during the thread's exit after this went
  ~FramePool() {
    gone = true;
    for (auto*& head : heads) {
      while (head) {
        Block* b = head;
        head = b->next;
        ::operator delete(b);
      }
    }
  }
};
thread_local FramePool tFrames;

// Rounds up to whole grains: 1 to 64 bytes give 1, 65 gives 2, 1024 gives 16; 0 gives 0, which
// skips the lists.
std::size_t FrameClass(std::size_t size) { return (size + kFrameGrain - 1) / kFrameGrain; }
}  // namespace

void* AllocateFrame(std::size_t size) {
  const std::size_t c = FrameClass(size);
  if (!kPoolFrames || c == 0 || c > kFrameClasses) return ::operator new(size);
  FramePool& pool = tFrames;
  // Rounded up here too, because another thread may free this block into its list, which hands it
  // out for any size of the class.
  if (pool.gone) return ::operator new(c * kFrameGrain);
  if (FramePool::Block* b = pool.heads[c - 1]) {
    pool.heads[c - 1] = b->next;
    --pool.counts[c - 1];
    // The next frame of this size is likely wanted soon (a loop that starts tasks) and has
    // left the cache since it was freed: fetch it now, for writing.
    if (FramePool::Block* next = b->next) {
      for (std::size_t line = 0; line < c; ++line) __builtin_prefetch(reinterpret_cast<char*>(next) + line * kFrameGrain, 1);
    }
    return b;
  }
  return ::operator new(c * kFrameGrain);
}

void FreeFrame(void* p, std::size_t size) noexcept {
  const std::size_t c = FrameClass(size);
  if (!kPoolFrames || c == 0 || c > kFrameClasses) {
    ::operator delete(p);
    return;
  }
  FramePool& pool = tFrames;
  // The cap is in bytes, so block counts differ: 65536 of 64 bytes, or 4096 of 1024.
  if (pool.gone || pool.counts[c - 1] * c * kFrameGrain >= kFramePoolBytes) {
    ::operator delete(p);
    return;
  }
  auto* b = static_cast<FramePool::Block*>(p);
  b->next = pool.heads[c - 1];
  pool.heads[c - 1] = b;
  ++pool.counts[c - 1];
}

bool IsCanceledError(const std::exception_ptr& e) {
  if (!e) return false;
  try {
    std::rethrow_exception(e);
  } catch (const OperationCanceled&) {
    return true;
  } catch (...) {
    return false;
  }
}

TaskStateBase::~TaskStateBase() {
  if (status == TaskStatus::Faulted && !observed && !forgotten_) ReportUnobservedFailure(error);
}

void TaskStateBase::AddContinuation(std::coroutine_handle<> h) {
  if (!continuation_) {
    continuation_ = h;
  } else {
    // Later awaiters resume from the callback loop in Finish, so they run before the first one,
    // which Finish returns.
    callbacks_.push_back([h] { h.resume(); });
  }
}

void TaskStateBase::OnCompleted(std::function<void()> fn) {
  if (done()) {
    fn();
    return;
  }
  callbacks_.push_back(std::move(fn));
}

std::coroutine_handle<> TaskStateBase::Finish() {
  ClearCancelHook();
  if (forgotten_) HandleForgotten();
  auto callbacks = std::move(callbacks_);
  callbacks_.clear();
  // The state is done by now, so a callback that calls OnCompleted has its function run at once
  // instead of queued.
  for (auto& cb : callbacks) cb();
  auto next = continuation_;
  continuation_ = nullptr;
  if (next) return next;
  return std::noop_coroutine();
}

void TaskStateBase::RequestCancel() {
  if (done()) return;
  // Stays set when no hook is installed, so a running task that next awaits another task cancels
  // it then.
  cancelRequested = true;
  if (cancelFn_) {
    auto fn = cancelFn_;
    auto ctx = cancelCtx_;
    // Cleared before the call: `fn` may resume the task, whose next wait installs a hook that
    // clearing afterwards would erase.
    ClearCancelHook();
    fn(ctx);
  } else if (cancelCompletes && !claimed.exchange(true)) {
    status = TaskStatus::Canceled;
    FinishAndResume();
  }
}

void TaskStateBase::Forget(std::function<void(std::exception_ptr)> onFailure) {
  forgotten_ = true;
  forgetHandler_ = std::move(onFailure);
  if (done()) HandleForgotten();
}

void TaskStateBase::HandleForgotten() {
  if (status != TaskStatus::Faulted || observed) return;
  // Marked before the handler runs, so a Forget called from inside it does not deliver the failure
  // twice.
  observed = true;
  auto handler = std::move(forgetHandler_);
  forgetHandler_ = nullptr;
  if (handler) {
    try {
      handler(error);
      return;
    } catch (...) {
      // The handler's own exception goes to the sink here, not the task's.
      ReportUnobservedFailure(std::current_exception());
      return;
    }
  }
  ReportUnobservedFailure(error);
}

}  // namespace detail
}  // namespace eng
