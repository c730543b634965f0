#include "engine/async/Bridges.h"

#include "engine/core/Scene.h"

namespace eng {

namespace {
void Settle(TaskCompletionSource<void>& source, const AsyncOperation& op) {
  if (op.error().empty()) {
    source.TrySetResult();
  } else {
    source.TrySetException(std::make_exception_ptr(AsyncOperationFailed(op.error())));
  }
}
}  // namespace

Task<void> AwaitOperation(std::shared_ptr<AsyncOperation> op, CancellationToken token) {
  TaskCompletionSource<void> source;
  if (!op) {
    source.TrySetException(std::make_exception_ptr(AsyncOperationFailed("no operation")));
    return source.GetTask();
  }
  if (op->isDone()) {
    Settle(source, *op);
    return source.GetTask();
  }
  detail::BindCancellation(source, token);
  // The handler lives in the operation (it holds the source, not the operation) and stays
  // until the operation goes; a late call after a cancellation does nothing.
  op->completed.Add([source](AsyncOperation* o) mutable { Settle(source, *o); });
  return source.GetTask();
}

}  // namespace eng
