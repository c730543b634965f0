#pragma once
// First-of: ends with the first input to end; every other input is cancelled at that moment
// (before the awaiting task resumes), so nothing keeps running. The result is the index of
// the first; when that one failed or was cancelled, its failure or cancellation is thrown.
// Cancelling the first-of task cancels all its inputs.
//
//   Task<void> ready = WaitUntil([&] { return ok; }), late = Delay(3.f);  // named: see Waits.h
//   int which = co_await WhenAny(std::move(ready), std::move(late));
//   int which = co_await WhenAny(tasks, 10.f);         // -1 on time-out
//   bool done = co_await Timeout(signIn, 10.f);        // false on time-out
#include <optional>
#include <stdexcept>
#include <vector>

#include "engine/async/Task.h"
#include "engine/async/TaskStates.h"
#include "engine/async/Waits.h"

namespace eng {

namespace detail {
Task<int> WhenAnyStates(std::vector<AnyState> inputs);
Task<int> WhenAnyStatesWithTimeout(std::vector<AnyState> inputs, float seconds, bool ignoreTimeScale);
}  // namespace detail

template <typename... Ts>
  requires(sizeof...(Ts) >= 1 && (detail::TaskLike<Ts> && ...))
Task<int> WhenAny(Ts&&... inputs) {
  std::vector<detail::AnyState> states;
  (states.push_back(detail::StateOf(std::forward<Ts>(inputs))), ...);
  return detail::WhenAnyStates(std::move(states));
}

template <typename T>
Task<int> WhenAny(const std::vector<Task<T>>& inputs) {
  std::vector<detail::AnyState> states;
  for (const auto& t : inputs) states.push_back(detail::StateOf(t));
  return detail::WhenAnyStates(std::move(states));
}

// Same, or -1 when `seconds` pass first (all inputs are then cancelled).
template <typename T>
Task<int> WhenAny(const std::vector<Task<T>>& inputs, float seconds, bool ignoreTimeScale = false) {
  std::vector<detail::AnyState> states;
  for (const auto& t : inputs) states.push_back(detail::StateOf(t));
  return detail::WhenAnyStatesWithTimeout(std::move(states), seconds, ignoreTimeScale);
}

// The task's end, or false after `seconds` (the task is then cancelled).
inline Task<bool> Timeout(Task<void> task, float seconds, bool ignoreTimeScale = false) {
  std::vector<detail::AnyState> states;
  states.push_back(detail::StateOf(task));
  int winner = co_await detail::WhenAnyStatesWithTimeout(std::move(states), seconds, ignoreTimeScale);
  co_return winner == 0;
}

// The task's value, or nothing after `seconds` (the task is then cancelled).
template <typename T>
  requires(!std::is_void_v<T>)
Task<std::optional<T>> Timeout(Task<T> task, float seconds, bool ignoreTimeScale = false) {
  std::vector<detail::AnyState> states;
  states.push_back(detail::StateOf(task));
  int winner = co_await detail::WhenAnyStatesWithTimeout(std::move(states), seconds, ignoreTimeScale);
  if (winner != 0) co_return std::optional<T>();
  co_return std::optional<T>(task.GetResult());
}

}  // namespace eng
