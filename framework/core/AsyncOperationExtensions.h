#pragma once
// A task over the engine's scene-load operation: completes with true when it reports done.
#include <memory>

#include "engine/async/Task.h"
#include "engine/async/TaskCompletionSource.h"
#include "engine/core/Scene.h"

class AsyncOperationExtensions {
 public:
  static eng::Task<bool> AsTask(const std::shared_ptr<eng::AsyncOperation>& operation) {
    eng::TaskCompletionSource<bool> tcs;
    if (!operation || operation->isDone()) {
      tcs.TrySetResult(true);
      return tcs.GetTask();
    }
    // The source is kept by the handler until the operation completes.
    operation->completed.Add([tcs](eng::AsyncOperation*) mutable { tcs.TrySetResult(true); });
    return tcs.GetTask();
  }
};
