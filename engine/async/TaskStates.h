#pragma once
// Any awaitable of the kit as its shared completion state, for first-of and all-of: a Task
// of any type, or a wait (run as a task).
#include <concepts>
#include <memory>
#include <utility>

#include "engine/async/Task.h"

namespace eng::detail {

using AnyState = std::shared_ptr<TaskStateBase>;

template <typename T>
AnyState StateOf(const Task<T>& t) {
  if (t.state()) return t.state();
  return CompletedTask().state();
}

template <typename W>
  requires requires(W&& w) { std::move(w).AsTask(); }
AnyState StateOf(W&& w) {
  return std::move(w).AsTask().state();
}

template <typename T>
concept TaskLike = requires(T&& x) { StateOf(std::forward<T>(x)); };

}  // namespace eng::detail
