#pragma once
// Work handed to the main thread by other threads (worker results, completions and
// cancellations signalled off the main thread). Drained by the task scheduler once per frame
// in the update phase.
#include <functional>

namespace eng {

class MainThreadQueue {
 public:
  // Any thread. Runs `fn` at the next drain on the main thread.
  static void Post(std::function<void()> fn);
  // Main thread. Runs what was queued before the call; work queued meanwhile waits for the
  // next drain. Returns how many actions ran.
  static int Drain();
  static bool Empty();
};

// True on the current World's main thread (and when there is no World).
bool IsMainThread();
// Makes sure the current World (if any) runs a task scheduler, so posted work gets drained.
void EnsureTaskScheduler();

}  // namespace eng
