/*
 * Counts down input completions and settles one shared result when the last input ends.
 * WhenAllStates points each input's OnCompleted at OneDone, while cancelling the result goes
 * through CancelAll to the inputs. The timed form races that combined task against a Delay in
 * WhenAnyStates.
 */
#include "engine/async/WhenAll.h"

#include "engine/async/WhenAny.h"

namespace eng::detail {
namespace {

struct AllContext {
  std::shared_ptr<TaskState<void>> out = std::make_shared<TaskState<void>>();
  std::vector<AnyState> inputs;
  std::size_t remaining = 0;

  static void CancelAll(void* self) {
    auto* ctx = static_cast<AllContext*>(self);
    // Loop over a copy: a cancelled input may end inside RequestCancel, and the last OneDone
    // clears the member list.
    auto inputs = ctx->inputs;
    for (auto& in : inputs) in->RequestCancel();
  }

  void OneDone() {
    if (--remaining > 0) return;
    bool canceled = false;
    for (auto& in : inputs) {
      in->observed = true;
      if (in->status == TaskStatus::Faulted && !out->error) out->error = in->error;
      if (in->status == TaskStatus::Canceled) canceled = true;
    }
    if (out->error) {
      out->status = TaskStatus::Faulted;
    } else if (canceled) {
      out->status = TaskStatus::Canceled;
    } else {
      out->status = TaskStatus::Succeeded;
    }
    inputs.clear();
    auto keep = out;
    keep->FinishAndResume();
  }
};

}  // namespace

Task<void> WhenAllStates(std::vector<AnyState> inputs) {
  auto ctx = std::make_shared<AllContext>();
  Task<void> result(ctx->out);
  if (inputs.empty()) {
    ctx->out->status = TaskStatus::Succeeded;
    return result;
  }
  ctx->inputs = inputs;
  // The full count must be set before the hookup loop, where an input that has already ended may
  // call OneDone at once.
  ctx->remaining = inputs.size();
  ctx->out->SetCancelHook(&AllContext::CancelAll, ctx.get());
  for (auto& in : inputs) in->OnCompleted([ctx] { ctx->OneDone(); });
  return result;
}

Task<bool> WhenAllStatesWithTimeout(std::vector<AnyState> inputs, float seconds, bool ignoreTimeScale) {
  Task<void> all = WhenAllStates(std::move(inputs));
  Task<void> timer = Delay(seconds, ignoreTimeScale).AsTask();
  std::vector<AnyState> race;
  race.push_back(all.state());
  race.push_back(timer.state());
  int winner = co_await WhenAnyStates(std::move(race));
  // Index 0 is the combined task, 1 the timer.
  co_return winner == 0;
}

}  // namespace eng::detail
