#pragma once
// Awaiting a tween: the task resumes once the tween has ended, by completion or by kill (its
// owner's death included), so a flight never waits on a tween that can no longer finish.
#include "engine/async/Task.h"
#include "engine/async/Waits.h"
#include "engine/tween/Tween.h"

inline eng::Task<void> AwaitTween(eng::Tween tween) {
  if (!tween.IsActive()) co_return;
  auto wait = eng::WaitWhile([tween] { return tween.IsActive(); });
  co_await wait;
}
