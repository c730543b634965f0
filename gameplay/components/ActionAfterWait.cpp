/*
 * Waits on the engine's delay, then calls the action once unless the wait was cancelled or the
 * action is empty.
 */
#include "gameplay/components/ActionAfterWait.h"

#include "engine/async/Waits.h"

eng::Task<void> ActionAfterWait(float seconds, std::function<void()> action) {
  bool canceled = false;
  try {
    auto wait = eng::Delay(seconds);
    co_await wait;
  } catch (const eng::OperationCanceled&) {
    canceled = true;
  }
  if (canceled || !action) co_return;
  action();
}
