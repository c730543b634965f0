#pragma once
// Runs a test hook's action once: it is cleared before it runs, so an action that re-enters
// the hook (or frees the object holding it) does not run again or touch freed state.
#include <functional>
#include <utility>

namespace testing_support {

inline void RunOnce(std::function<void()>& f) {
  if (!f) return;
  auto once = std::move(f);
  f = nullptr;
  once();
}

}  // namespace testing_support
