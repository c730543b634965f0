#pragma once
// All-of: ends when every input has ended. When any failed, the first failure in input order
// is thrown (all failures count as observed); else when any was cancelled, the all-of is
// cancelled. Cancelling the all-of task cancels its inputs.
//
//   co_await WhenAll(a, b, c);
//   std::vector<int> values = co_await WhenAll(intTasks);
//   bool allDone = co_await WhenAll(tasks, 5.f);   // false on time-out, the rest cancelled
#include <vector>

#include "engine/async/Task.h"
#include "engine/async/TaskStates.h"
#include "engine/async/Waits.h"

namespace eng {

namespace detail {
Task<void> WhenAllStates(std::vector<AnyState> inputs);
Task<bool> WhenAllStatesWithTimeout(std::vector<AnyState> inputs, float seconds, bool ignoreTimeScale);

template <typename T>
Task<std::vector<T>> CollectResults(Task<void> all, std::vector<Task<T>> inputs) {
  co_await all;
  std::vector<T> values;
  values.reserve(inputs.size());
  for (auto& t : inputs) values.push_back(t.GetResult());
  co_return values;
}
}  // namespace detail

template <typename... Ts>
  requires(sizeof...(Ts) >= 1 && (detail::TaskLike<Ts> && ...))
Task<void> WhenAll(Ts&&... inputs) {
  std::vector<detail::AnyState> states;
  (states.push_back(detail::StateOf(std::forward<Ts>(inputs))), ...);
  return detail::WhenAllStates(std::move(states));
}

inline Task<void> WhenAll(const std::vector<Task<void>>& inputs) {
  std::vector<detail::AnyState> states;
  for (const auto& t : inputs) states.push_back(detail::StateOf(t));
  return detail::WhenAllStates(std::move(states));
}

template <typename T>
  requires(!std::is_void_v<T>)
Task<std::vector<T>> WhenAll(std::vector<Task<T>> inputs) {
  std::vector<detail::AnyState> states;
  for (const auto& t : inputs) states.push_back(detail::StateOf(t));
  Task<void> all = detail::WhenAllStates(std::move(states));
  return detail::CollectResults<T>(std::move(all), std::move(inputs));
}

// True when all ended within `seconds`; false otherwise (the unfinished ones are cancelled).
template <typename T>
Task<bool> WhenAll(const std::vector<Task<T>>& inputs, float seconds, bool ignoreTimeScale = false) {
  std::vector<detail::AnyState> states;
  for (const auto& t : inputs) states.push_back(detail::StateOf(t));
  return detail::WhenAllStatesWithTimeout(std::move(states), seconds, ignoreTimeScale);
}

}  // namespace eng
