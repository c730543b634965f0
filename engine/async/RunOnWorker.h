#pragma once
// Runs a function on a worker thread and completes on the main thread with its result (or
// its failure). The function must not touch game objects. Cancelling (token or
// Task::Cancel) ends the task at once as Canceled; the function still runs to its end and
// its result is dropped.
//
//   int sum = co_await RunOnWorker([data] { return Sum(data); });
#include <exception>
#include <memory>
#include <type_traits>
#include <utility>

#include "engine/async/CancellationToken.h"
#include "engine/async/Task.h"
#include "engine/async/TaskCompletionSource.h"
#include "engine/async/TaskScheduler.h"

namespace eng {

template <typename F>
auto RunOnWorker(F fn, CancellationToken token = {}) -> Task<std::invoke_result_t<F&>> {
  using R = std::invoke_result_t<F&>;
  TaskCompletionSource<R> source;
  auto task = source.GetTask();
  if (token.IsCancellationRequested()) {
    source.TrySetCanceled();
    return task;
  }
  TaskScheduler* scheduler = TaskScheduler::Current();
  auto job = [source, fn = std::move(fn)]() mutable {
    try {
      if constexpr (std::is_void_v<R>) {
        fn();
        source.TrySetResult();
      } else {
        source.TrySetResult(fn());
      }
    } catch (...) {
      source.TrySetException(std::current_exception());
    }
  };
  if (token.CanBeCanceled()) {
    auto reg = std::make_shared<CancellationRegistration>();
    token.TryRegister([source]() mutable { source.TrySetCanceled(); }, *reg);
    task.OnCompleted([reg] { reg->Dispose(); });
  }
  if (scheduler == nullptr) {
    job();  // no World: nothing to come back to, run here
  } else {
    scheduler->RunOnWorkerThread(std::move(job));
  }
  return task;
}

}  // namespace eng
