#pragma once
// A task that another party completes, with a value, a failure or a cancellation. The
// first completion wins; later ones return false. Completing from another thread is safe:
// the task then completes on the main thread at the next drain.
//
// When the last copy of a source is dropped without completing it, its task ends as
// Canceled, so nothing awaits a completion that can no longer come. Cancelling the task
// (Task::Cancel, or losing a first-of) completes it as Canceled too.
#include <atomic>
#include <exception>
#include <memory>
#include <utility>

#include "engine/async/MainThreadQueue.h"
#include "engine/async/Task.h"

namespace eng {

template <typename T = void>
class TaskCompletionSource {
 public:
  TaskCompletionSource() : keeper_(std::make_shared<Keeper>()) {}

  eng::Task<T> GetTask() const { return eng::Task<T>(keeper_->st); }
  // Same as GetTask (reads well at the call site: `co_await source.Task()`).
  eng::Task<T> Task() const { return GetTask(); }

  template <typename U = T>
  bool TrySetResult(U&& v) requires(!std::is_void_v<T>) {
    auto keeper = keeper_;  // a callback run by the completion may drop this source
    auto& st = keeper->st;
    if (!Claim(*st)) return false;
    st->value.emplace(std::forward<U>(v));
    Publish(*keeper, TaskStatus::Succeeded);
    return true;
  }
  bool TrySetResult() requires(std::is_void_v<T>) {
    auto keeper = keeper_;  // a callback run by the completion may drop this source
    auto& st = keeper->st;
    if (!Claim(*st)) return false;
    Publish(*keeper, TaskStatus::Succeeded);
    return true;
  }
  bool TrySetException(std::exception_ptr e) {
    auto keeper = keeper_;  // a callback run by the completion may drop this source
    auto& st = keeper->st;
    if (!e || !Claim(*st)) return false;
    if (detail::IsCanceledError(e)) {
      Publish(*keeper, TaskStatus::Canceled);
    } else {
      st->error = std::move(e);
      Publish(*keeper, TaskStatus::Faulted);
    }
    return true;
  }
  bool TrySetCanceled() {
    auto keeper = keeper_;  // a callback run by the completion may drop this source
    auto& st = keeper->st;
    if (!Claim(*st)) return false;
    Publish(*keeper, TaskStatus::Canceled);
    return true;
  }

  bool IsCompleted() const { return keeper_->st->claimed.load(); }

 private:
  using State = detail::TaskState<T>;

  static bool Claim(State& st) { return !st.claimed.exchange(true); }

  struct Keeper;

  // Status changes and resumption happen on the main thread of the source's World only.
  // Once that World has ended, a late completion is dropped: its tasks were cancelled then.
  static void Publish(const Keeper& k, TaskStatus status) {
    const std::shared_ptr<State>& st = k.st;
    if (k.queue == nullptr || k.queue->RunsHere()) {
      st->status = status;
      st->FinishAndResume();
    } else {
      k.queue->Enqueue([st, status] {
        st->status = status;
        st->FinishAndResume();
      });
    }
  }

  struct Keeper {
    std::shared_ptr<State> st = MakeState();
    // Made on the main thread: the World it completes in.
    std::shared_ptr<MainThreadQueue> queue = MainThreadQueue::Current();
    detail::SourceTicket ticket;
    Keeper() { ticket.Track(st); }
    ~Keeper() {
      ticket.Release();
      if (!st->claimed.exchange(true)) Publish(*this, TaskStatus::Canceled);
    }
  };

  static std::shared_ptr<State> MakeState() {
    auto st = std::make_shared<State>();
    st->cancelCompletes = true;
    return st;
  }

  std::shared_ptr<Keeper> keeper_;
};

}  // namespace eng
