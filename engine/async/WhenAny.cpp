/*
 * Settles an int result with the index of the first input to end, then requests cancellation of
 * the others. Each hooked input reports to Decide, where the `decided` flag lets one call through.
 * The timed form appends a Delay as an extra input and turns its index into -1.
 */
#include "engine/async/WhenAny.h"

namespace eng::detail {
namespace {

struct AnyContext {
  std::shared_ptr<TaskState<int>> out = std::make_shared<TaskState<int>>();
  std::vector<AnyState> inputs;
  bool decided = false;

  static void CancelAll(void* self) {
    auto* ctx = static_cast<AnyContext*>(self);
    auto inputs = ctx->inputs;  // a cancelled input may decide (and clear the list)
    for (auto& in : inputs) in->RequestCancel();
  }

  void Decide(std::size_t index) {
    // Cancelling the losers below can re-enter here; by then `inputs` is empty, so indexing it
    // would be out of range.
    if (decided) return;
    decided = true;
    AnyState first = inputs[index];
    first->observed = true;
    if (first->status == TaskStatus::Succeeded) {
      out->value = static_cast<int>(index);
      out->status = TaskStatus::Succeeded;
    } else if (first->status == TaskStatus::Faulted) {
      out->error = first->error;
      out->status = TaskStatus::Faulted;
    } else {
      out->status = TaskStatus::Canceled;
    }
    // Stop the losers before anyone resumes.
    auto losers = std::move(inputs);
    inputs.clear();
    for (std::size_t i = 0; i < losers.size(); ++i)
      if (i != index) losers[i]->RequestCancel();
    auto keep = out;
    keep->FinishAndResume();
  }
};

}  // namespace

Task<int> WhenAnyStates(std::vector<AnyState> inputs) {
  if (inputs.empty()) return Task<int>::FromException(std::make_exception_ptr(std::invalid_argument("WhenAny of nothing")));
  auto ctx = std::make_shared<AnyContext>();
  ctx->inputs = inputs;
  Task<int> result(ctx->out);
  ctx->out->SetCancelHook(&AnyContext::CancelAll, ctx.get());
  // Walks the parameter, not ctx->inputs, which Decide may empty during the loop. With three
  // inputs and the second already ended, Decide(1) cancels 0 and 2, and the loop breaks at i = 2.
  for (std::size_t i = 0; i < inputs.size(); ++i) {
    if (ctx->decided) {
      // Decided by an input that had ended already; the rest were cancelled.
      break;
    }
    inputs[i]->OnCompleted([ctx, i] { ctx->Decide(i); });
  }
  return result;
}

Task<int> WhenAnyStatesWithTimeout(std::vector<AnyState> inputs, float seconds, bool ignoreTimeScale) {
  const int count = static_cast<int>(inputs.size());
  Task<void> timer = Delay(seconds, ignoreTimeScale).AsTask();
  inputs.push_back(timer.state());
  int winner = co_await WhenAnyStates(std::move(inputs));
  // With three inputs the timer has index 3, equal to `count` taken before the push.
  if (winner == count) co_return -1;
  co_return winner;
}

}  // namespace eng::detail
