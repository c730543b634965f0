/*
 * Drains the static queue through a chain of callbacks: RunNext takes one grant and hands it a
 * completion that calls RunNext again, until the queue is empty and the event ends.
 */
#include "ui/screens/shop/CheckShowRestorePack.h"

#include "engine/core/Log.h"

eng::Task<bool> CheckShowRestorePack::CheckRequire() { co_return !CachedEvents.empty(); }

void CheckShowRestorePack::Play() { RunNext(); }

void CheckShowRestorePack::RunNext() {
  if (CachedEvents.empty()) {
    OnEndEvent();
    return;
  }
  DeferredGrant grant = std::move(CachedEvents.front());
  // Popped before it runs, so a grant that completes at once and re-enters RunNext finds the next
  // one in front.
  CachedEvents.pop_front();
  eng::Ref<CheckShowRestorePack> self(this);
  auto next = [self] {
    if (CheckShowRestorePack* e = self.Get()) e->RunNext();
  };
  if (!grant) {
    next();
    return;
  }
  try {
    grant(next);
  } catch (const std::exception& e) {
    // The grant reports its own faults; the queue must not stall on one.
    eng::Log::Error("deferred purchase grant failed: {}", e.what());
    next();
  }
}
