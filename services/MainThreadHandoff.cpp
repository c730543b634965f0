/*
 * Moves the callback into a wrapper that catches whatever it throws, standard exception or not, so
 * nothing escapes into the queue that runs it.
 */
#include "services/MainThreadHandoff.h"

#include "engine/async/MainThreadQueue.h"
#include "engine/core/Log.h"

void HandToMainThread(std::function<void()> action) {
  if (!action) return;
  eng::MainThreadQueue::Post([action = std::move(action)] {
    try {
      action();
    } catch (const std::exception& e) {
      eng::Log::Warning("a service callback failed on the main thread: {}", e.what());
    } catch (...) {
      eng::Log::Warning("a service callback failed on the main thread");
    }
  });
}
