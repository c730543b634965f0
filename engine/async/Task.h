#pragma once
// Task<T>: an awaitable coroutine resumed by the frame loop on the main thread.
//
// A task starts at once inside the call that makes it and runs until its first wait; the
// frame loop (or whoever completes what it waits on) resumes it. Its status can be polled.
// A failure is stored in the task and thrown again where it is awaited; a cancellation ends
// the task as Canceled and is thrown as OperationCanceled, which callers can tell from a
// failure. A task that fails while nobody awaits it reports the failure to the unobserved-
// failure sink (the log by default); it never terminates the process.
//
// Cancel() asks a task to stop at its current wait (the wait ends with OperationCanceled);
// first-of uses it to stop the losers.
#include <atomic>
#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

namespace eng {

enum class TaskStatus { Pending, Succeeded, Faulted, Canceled };

// Thrown by a wait that was cancelled; a task that lets it escape ends as Canceled.
// Deliberately not a std::exception: a `catch (const std::exception&)` retry loop must not
// swallow a cancellation (it would wait again, be cancelled again, and never end). Catch it
// by name, or with `catch (...)` followed by a rethrow.
class OperationCanceled {
 public:
  const char* what() const noexcept { return "the operation was canceled"; }
};

// Where failures of tasks that nobody observes go. Returns the previous sink; an empty
// function restores the default (the log).
using UnobservedFailureSink = std::function<void(std::exception_ptr)>;
UnobservedFailureSink SetUnobservedFailureSink(UnobservedFailureSink sink);
void ReportUnobservedFailure(std::exception_ptr error);
// Text of a stored failure, for logs.
std::string DescribeFailure(const std::exception_ptr& error);

template <typename T = void>
class Task;

namespace detail {

bool IsCanceledError(const std::exception_ptr& e);

// Completion state shared by a task's handles, its coroutine and its awaiters.
class TaskStateBase {
 public:
  TaskStateBase() = default;
  TaskStateBase(const TaskStateBase&) = delete;
  TaskStateBase& operator=(const TaskStateBase&) = delete;
  virtual ~TaskStateBase();

  TaskStatus status = TaskStatus::Pending;
  std::exception_ptr error;
  bool observed = false;  // someone took the result or the failure
  bool cancelRequested = false;
  // Completion sources: the first completion claims the state (any thread); cancelling
  // such a state completes it as Canceled.
  std::atomic<bool> claimed{false};
  bool cancelCompletes = false;

  bool done() const { return status != TaskStatus::Pending; }

  // Stores the outcome of an exception that escaped (OperationCanceled -> Canceled).
  void SetFailure(std::exception_ptr e) {
    if (IsCanceledError(e)) {
      status = TaskStatus::Canceled;
    } else {
      status = TaskStatus::Faulted;
      error = std::move(e);
    }
  }

  // Resumes `h` when done (one coroutine; more go through callbacks).
  void AddContinuation(std::coroutine_handle<> h);
  // Runs `fn` once when done (at once if done already).
  void OnCompleted(std::function<void()> fn);

  // After the status is set: runs the completion callbacks and hands back the coroutine to
  // resume (noop when none).
  std::coroutine_handle<> Finish();
  // Finish() and resume the continuation (for states completed outside a coroutine).
  void FinishAndResume() { Finish().resume(); }

  // What cancelling does right now: the current wait's hook, or the source's.
  void SetCancelHook(void (*fn)(void*), void* ctx) {
    cancelFn_ = fn;
    cancelCtx_ = ctx;
  }
  void ClearCancelHook() {
    cancelFn_ = nullptr;
    cancelCtx_ = nullptr;
  }
  void RequestCancel();

  void Forget(std::function<void(std::exception_ptr)> onFailure);

 private:
  std::coroutine_handle<> continuation_;
  std::vector<std::function<void()>> callbacks_;
  void (*cancelFn_)(void*) = nullptr;
  void* cancelCtx_ = nullptr;
  bool forgotten_ = false;
  std::function<void(std::exception_ptr)> forgetHandler_;
  void HandleForgotten();
};

template <typename T>
class TaskState : public TaskStateBase {
 public:
  std::optional<T> value;
};

template <>
class TaskState<void> : public TaskStateBase {};

// Coroutine frames come from per-thread free lists by size class: starting a task every
// frame then costs no trip to the general allocator. A frame freed on another thread goes to
// that thread's list; each list is capped, so a burst does not keep memory forever.
void* AllocateFrame(std::size_t size);
void FreeFrame(void* p, std::size_t size) noexcept;

// Hands out task states from the same per-thread lists as the frames (a state lives a little
// longer than its frame: until the last handle of the task goes).
template <typename U>
struct FrameListAllocator {
  using value_type = U;
  FrameListAllocator() = default;
  template <typename V>
  FrameListAllocator(const FrameListAllocator<V>&) noexcept {}
  U* allocate(std::size_t n) { return static_cast<U*>(AllocateFrame(n * sizeof(U))); }
  void deallocate(U* p, std::size_t n) noexcept { FreeFrame(p, n * sizeof(U)); }
  template <typename V>
  bool operator==(const FrameListAllocator<V>&) const noexcept {
    return true;
  }
};

template <typename S>
std::shared_ptr<S> MakePooledState() {
  return std::allocate_shared<S>(FrameListAllocator<S>{});
}

// Common base of every Task promise: lets awaiters find the task they suspend.
struct PromiseBase {
  TaskStateBase* state = nullptr;
  static void* operator new(std::size_t size) { return AllocateFrame(size); }
  static void operator delete(void* p, std::size_t size) noexcept { FreeFrame(p, size); }
};

template <typename P>
TaskStateBase* OwnerStateOf(std::coroutine_handle<P> h) {
  if constexpr (std::is_base_of_v<PromiseBase, P>) {
    return h.promise().state;
  } else {
    return nullptr;
  }
}

// Destroys the finished frame, then runs what waits on it (symmetric transfer, so long
// chains of tasks that finish at once do not grow the stack).
struct FinalAwaiter {
  bool await_ready() const noexcept { return false; }
  template <typename P>
  std::coroutine_handle<> await_suspend(std::coroutine_handle<P> h) noexcept {
    auto keep = std::move(h.promise().keep);
    h.destroy();
    return keep->Finish();
  }
  void await_resume() const noexcept {}
};

template <typename T>
struct TaskPromise : PromiseBase {
  std::shared_ptr<TaskState<T>> keep = MakePooledState<TaskState<T>>();
  TaskPromise() { state = keep.get(); }
  Task<T> get_return_object();
  std::suspend_never initial_suspend() const noexcept { return {}; }
  FinalAwaiter final_suspend() const noexcept { return {}; }
  template <typename U>
  void return_value(U&& v) {
    keep->value.emplace(std::forward<U>(v));
    keep->status = TaskStatus::Succeeded;
  }
  void unhandled_exception() { keep->SetFailure(std::current_exception()); }
};

template <>
struct TaskPromise<void> : PromiseBase {
  std::shared_ptr<TaskState<void>> keep = MakePooledState<TaskState<void>>();
  TaskPromise() { state = keep.get(); }
  Task<void> get_return_object();
  std::suspend_never initial_suspend() const noexcept { return {}; }
  FinalAwaiter final_suspend() const noexcept { return {}; }
  void return_void() { keep->status = TaskStatus::Succeeded; }
  void unhandled_exception() { keep->SetFailure(std::current_exception()); }
};

inline void CancelStateThunk(void* ctx) { static_cast<TaskStateBase*>(ctx)->RequestCancel(); }

// Awaits a task's state; cancelling the awaiting task cancels the awaited one.
template <typename T>
class StateAwaiter {
 public:
  explicit StateAwaiter(std::shared_ptr<TaskState<T>> s) : st_(std::move(s)) {}
  bool await_ready() const noexcept { return st_->done(); }
  template <typename P>
  bool await_suspend(std::coroutine_handle<P> h) {
    owner_ = OwnerStateOf(h);
    if (owner_ && owner_->cancelRequested) {
      st_->RequestCancel();
      if (st_->done()) return false;
    }
    st_->AddContinuation(h);
    if (owner_) owner_->SetCancelHook(&CancelStateThunk, st_.get());
    return true;
  }
  T await_resume() {
    if (owner_) owner_->ClearCancelHook();
    st_->observed = true;
    if (st_->status == TaskStatus::Faulted) std::rethrow_exception(st_->error);
    if (st_->status == TaskStatus::Canceled) throw OperationCanceled();
    if constexpr (!std::is_void_v<T>) {
      if constexpr (std::is_copy_constructible_v<T>) {
        return *st_->value;
      } else {
        return std::move(*st_->value);
      }
    }
  }

 private:
  std::shared_ptr<TaskState<T>> st_;
  TaskStateBase* owner_ = nullptr;
};

}  // namespace detail

template <typename T>
class Task {
 public:
  using promise_type = detail::TaskPromise<T>;
  using value_type = T;

  // An empty task reads as succeeded (a void task) and can be awaited at once.
  Task() = default;
  explicit Task(std::shared_ptr<detail::TaskState<T>> s) : st_(std::move(s)) {}

  template <typename U>
  static Task FromResult(U&& v) requires(!std::is_void_v<T>) {
    auto s = std::make_shared<detail::TaskState<T>>();
    s->value.emplace(std::forward<U>(v));
    s->status = TaskStatus::Succeeded;
    return Task(std::move(s));
  }
  static Task FromException(std::exception_ptr e) {
    auto s = std::make_shared<detail::TaskState<T>>();
    s->status = TaskStatus::Faulted;
    s->error = std::move(e);
    return Task(std::move(s));
  }
  static Task FromCanceled() {
    auto s = std::make_shared<detail::TaskState<T>>();
    s->status = TaskStatus::Canceled;
    return Task(std::move(s));
  }

  TaskStatus Status() const {
    if (!st_) return std::is_void_v<T> ? TaskStatus::Succeeded : TaskStatus::Faulted;
    return st_->status;
  }
  bool IsCompleted() const { return Status() != TaskStatus::Pending; }
  bool IsPending() const { return Status() == TaskStatus::Pending; }
  bool IsSucceeded() const { return Status() == TaskStatus::Succeeded; }
  bool IsFaulted() const { return Status() == TaskStatus::Faulted; }
  bool IsCanceled() const { return Status() == TaskStatus::Canceled; }
  bool valid() const { return st_ != nullptr; }

  // The stored failure (null unless faulted); reading it counts as observing it.
  std::exception_ptr Exception() const {
    if (!st_) return nullptr;
    st_->observed = true;
    return st_->error;
  }

  // The result of a finished task; throws its failure or OperationCanceled, and
  // std::logic_error while it is still pending.
  decltype(auto) GetResult() const {
    if (!st_) {
      if constexpr (std::is_void_v<T>) {
        return;
      } else {
        throw std::logic_error("empty task has no result");
      }
    }
    if (!st_->done()) throw std::logic_error("task is still pending");
    st_->observed = true;
    if (st_->status == TaskStatus::Faulted) std::rethrow_exception(st_->error);
    if (st_->status == TaskStatus::Canceled) throw OperationCanceled();
    if constexpr (!std::is_void_v<T>) return static_cast<const T&>(*st_->value);
  }

  // Asks the task to stop at its current wait.
  void Cancel() const {
    if (st_) st_->RequestCancel();
  }

  // Fire and forget: a failure goes to `onFailure`, or to the unobserved-failure sink when
  // none is given. A cancellation is not a failure.
  void Forget(std::function<void(std::exception_ptr)> onFailure = {}) const {
    if (st_) st_->Forget(std::move(onFailure));
  }

  // Runs `fn` once when the task ends (at once if it has).
  void OnCompleted(std::function<void()> fn) const {
    if (st_) {
      st_->OnCompleted(std::move(fn));
    } else {
      fn();
    }
  }

  auto operator co_await() const {
    if (st_) return detail::StateAwaiter<T>(st_);
    auto s = std::make_shared<detail::TaskState<T>>();
    if constexpr (std::is_void_v<T>) {
      s->status = TaskStatus::Succeeded;
    } else {
      s->status = TaskStatus::Faulted;
      s->error = std::make_exception_ptr(std::logic_error("empty task has no result"));
    }
    return detail::StateAwaiter<T>(std::move(s));
  }

  const std::shared_ptr<detail::TaskState<T>>& state() const { return st_; }

 private:
  std::shared_ptr<detail::TaskState<T>> st_;
};

inline Task<void> CompletedTask() {
  auto s = std::make_shared<detail::TaskState<void>>();
  s->status = TaskStatus::Succeeded;
  return Task<void>(std::move(s));
}

namespace detail {
template <typename T>
Task<T> TaskPromise<T>::get_return_object() {
  return Task<T>(keep);
}
inline Task<void> TaskPromise<void>::get_return_object() { return Task<void>(keep); }
}  // namespace detail

}  // namespace eng
