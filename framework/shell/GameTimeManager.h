#pragma once
// The one way for other threads (SDK callbacks) to have work done on the main thread: a
// process-wide FIFO of actions drained once a frame by the scene's GameTimeManager, which also
// raises OnUpdateRoutine every TimeUpdateRoutine seconds through the same queue.
//
// Actions run outside the queue's lock: a background thread that queues never waits for a
// drain, and an action may wait on such a thread. An action queued by the draining thread
// itself runs in the same drain, after those already waiting; one queued by any other
// thread runs in the next frame's drain.
#include <functional>

#include "framework/core/MonoSingleton.h"

class GameTimeManager : public MonoSingleton<GameTimeManager> {
 public:
  using Action = std::function<void()>;

  // Any thread. A null action is ignored.
  static void ExecuteOnMainThread(Action action);
  // Main thread, fire and forget: queues the action once `delaySeconds` of game time have
  // passed (no progress while the time scale is 0).
  static void DispatchDelayedOnMainThread(Action action, float delaySeconds);

  // The periodic tick's handler (one, not a list); null means none.
  const Action& OnUpdateRoutine() const { return onUpdateRoutine_; }
  void SetOnUpdateRoutine(Action handler) { onUpdateRoutine_ = std::move(handler); }

  // Seconds between ticks.
  float TimeUpdateRoutine = 2.f;

  static constexpr int kMaxActionsQueuedByDrain = 1024;
  static inline int MaxActionsQueuedByDrain = kMaxActionsQueuedByDrain;

  void Update() override;

  // Runs what is queued: the actions waiting now, then those the drain itself queues, at most
  // MaxActionsQueuedByDrain of them (the rest run first in the next drain, and the cut is
  // logged once). Each action's failure is caught and dropped. Returns how many actions ran.
  static int Drain();
  // Actions waiting for the next drain (any thread).
  static std::size_t PendingCount();

 private:
  Action onUpdateRoutine_;
  float routineElapsed_ = 0.f;
};
