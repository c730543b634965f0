#pragma once
// Helpers over the engine's tasks.
#include <exception>
#include <functional>
#include <optional>
#include <stdexcept>
#include <utility>

#include "engine/async/Task.h"

// A per-frame routine over a task: MoveNext() is true (wait one more frame) while the task
// runs; once it has ended, MoveNext() takes its result (throwing its failure) and is false.
template <typename T>
class TaskFrameRoutine {
 public:
  explicit TaskFrameRoutine(eng::Task<T> task) : task_(std::move(task)) {}
  bool MoveNext() {
    if (task_.IsPending()) return true;
    if constexpr (std::is_void_v<T>) {
      task_.GetResult();
    } else {
      current_.emplace(task_.GetResult());
    }
    return false;
  }
  void Reset() { throw std::logic_error("Reset is not supported"); }
  // The task's result once MoveNext() has returned false.
  template <typename U = T>
  const U& Current() const requires(!std::is_void_v<U>) {
    return *current_;
  }

 private:
  eng::Task<T> task_;
  std::optional<std::conditional_t<std::is_void_v<T>, char, T>> current_;
};

class TaskExtensions {
 public:
  template <typename T>
  static eng::Task<std::decay_t<T>> AsCompletedTask(T&& obj) {
    return eng::Task<std::decay_t<T>>::FromResult(std::forward<T>(obj));
  }
  template <typename T>
  static TaskFrameRoutine<T> AsFrameRoutine(eng::Task<T> task) {
    return TaskFrameRoutine<T>(std::move(task));
  }
  // Starts watching the task and returns at once. A failure goes to `onException`, or, with
  // no handler, to the engine's report of unobserved task failures.
  template <typename T>
  static void Forget(const eng::Task<T>& task, std::function<void(std::exception_ptr)> onException = {}) {
    task.Forget(std::move(onException));
  }
};
