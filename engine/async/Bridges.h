#pragma once
// Awaiting callback APIs.
//
//   co_await AwaitOperation(SceneManager::LoadSceneAsync("S_Main", LoadSceneMode::Additive));
//   HttpResponse r = co_await FromCallback<HttpResponse>([&](auto done) { http.Send(req, done); });
//
// A completion may come from any thread; the task completes on the main thread. A second
// call of the completion is ignored. When the API drops the completion without calling it,
// the task ends as Canceled.
#include <exception>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <utility>

#include "engine/async/CancellationToken.h"
#include "engine/async/Task.h"
#include "engine/async/TaskCompletionSource.h"

namespace eng {

class AsyncOperation;

// A scene load or unload that reported an error text.
class AsyncOperationFailed : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Completes when the operation is done; fails with AsyncOperationFailed when it reports an
// error. The token ends the wait (the operation itself goes on).
Task<void> AwaitOperation(std::shared_ptr<AsyncOperation> op, CancellationToken token = {});

namespace detail {
template <typename T>
void BindCancellation(const TaskCompletionSource<T>& source, const CancellationToken& token) {
  if (!token.CanBeCanceled()) return;
  auto reg = std::make_shared<CancellationRegistration>();
  TaskCompletionSource<T> copy = source;
  if (!token.TryRegister([copy]() mutable { copy.TrySetCanceled(); }, *reg)) {
    copy.TrySetCanceled();
    return;
  }
  source.GetTask().OnCompleted([reg] { reg->Dispose(); });
}
}  // namespace detail

// Calls `start` with a completion function taking a T (none for void); the task completes
// with the value passed to it. A failure thrown by `start` fails the task.
template <typename T, typename Start>
Task<T> FromCallback(Start start, CancellationToken token = {}) {
  TaskCompletionSource<T> source;
  detail::BindCancellation(source, token);
  try {
    if constexpr (std::is_void_v<T>) {
      std::function<void()> done = [source]() mutable { source.TrySetResult(); };
      start(std::move(done));
    } else {
      std::function<void(T)> done = [source](T v) mutable { source.TrySetResult(std::move(v)); };
      start(std::move(done));
    }
  } catch (...) {
    source.TrySetException(std::current_exception());
  }
  return source.GetTask();
}

// Same, for APIs with a success and a failure callback; the failure callback takes a text.
template <typename T, typename Start>
Task<T> FromCallbacks(Start start, CancellationToken token = {}) {
  TaskCompletionSource<T> source;
  detail::BindCancellation(source, token);
  std::function<void(std::string)> fail = [source](std::string why) mutable {
    source.TrySetException(std::make_exception_ptr(std::runtime_error(why)));
  };
  try {
    if constexpr (std::is_void_v<T>) {
      std::function<void()> done = [source]() mutable { source.TrySetResult(); };
      start(std::move(done), std::move(fail));
    } else {
      std::function<void(T)> done = [source](T v) mutable { source.TrySetResult(std::move(v)); };
      start(std::move(done), std::move(fail));
    }
  } catch (...) {
    source.TrySetException(std::current_exception());
  }
  return source.GetTask();
}

}  // namespace eng
