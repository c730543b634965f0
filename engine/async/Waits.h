#pragma once
// The waits a task can await: frames in a chosen phase, scaled or unscaled seconds, a
// condition, and hops between the main thread and a worker.
//
//   co_await Yield();                          // next run of the update phase
//   co_await NextFrame(FramePhase::AfterLateUpdate);
//   co_await DelayFrame(5);
//   co_await Delay(1.5f);                      // scaled: frozen while timeScale is 0
//   co_await Delay(0.9f, true);                // unscaled
//   auto wait = WaitUntil([&] { return ready; }, token);
//   co_await wait;                             // named: g++ 12 can destroy a temporary of a
//                                              // co_await statement twice
//
// Every wait takes an optional token; a cancelled wait throws OperationCanceled. Each wait
// converts to a Task<void> (for first-of and all-of): `Task<void> t = Delay(3.f);`.
#include <cstdint>
#include <functional>
#include <utility>

#include "engine/async/CancellationToken.h"
#include "engine/async/MainThreadQueue.h"
#include "engine/async/Task.h"
#include "engine/async/TaskScheduler.h"

namespace eng {

namespace detail {
// Turns a wait into a task that awaits it.
template <typename W>
Task<void> AwaitInTask(W wait) {
  co_await wait;
}
}  // namespace detail

// Frames: resumes at the phase's run once `frames` frames have begun since the call
// (0: the next run of the phase, possibly in this frame).
class FrameWait : public detail::WaitNode {
 public:
  FrameWait(int frames, FramePhase phase, CancellationToken token)
      : frames_(frames < 0 ? 0 : frames), phase_(phase), token_(std::move(token)) {}

  bool await_ready() {
    if (PreCanceled(token_)) canceled_ = true;
    return canceled_;
  }
  template <typename P>
  bool await_suspend(std::coroutine_handle<P> h) {
    // 64-bit: DelayFrame(INT_MAX) waits (practically) forever instead of wrapping to the past.
    target_ = frames_ == 0 ? 0 : static_cast<std::int64_t>(World::Current().time().frameCount) + frames_;
    return Suspend(h, phase_, token_);
  }
  void await_resume() { Resume(); }
  bool Tick(const detail::TickInfo& info) override { return info.frameCount >= target_; }

  Task<void> AsTask() && { return detail::AwaitInTask(std::move(*this)); }
  operator Task<void>() && { return detail::AwaitInTask(std::move(*this)); }

 private:
  int frames_;
  FramePhase phase_;
  CancellationToken token_;
  std::int64_t target_ = 0;
};

// Seconds of game time (scaled; no progress while timeScale is 0) or of real time when
// `ignoreTimeScale`. The frame of the call does not count; 0 or less ends at once.
class DelayWait : public detail::WaitNode {
 public:
  DelayWait(float seconds, bool ignoreTimeScale, FramePhase phase, CancellationToken token)
      : seconds_(seconds), unscaled_(ignoreTimeScale), phase_(phase), token_(std::move(token)) {}

  bool await_ready() {
    if (PreCanceled(token_)) canceled_ = true;
    return canceled_ || seconds_ <= 0.f;
  }
  template <typename P>
  bool await_suspend(std::coroutine_handle<P> h) {
    startFrame_ = World::Current().time().frameCount;
    return Suspend(h, phase_, token_);
  }
  void await_resume() { Resume(); }
  bool Tick(const detail::TickInfo& info) override {
    if (info.frameCount == startFrame_) return false;
    elapsed_ += unscaled_ ? info.unscaledDelta : info.delta;
    return elapsed_ >= seconds_;
  }

  Task<void> AsTask() && { return detail::AwaitInTask(std::move(*this)); }
  operator Task<void>() && { return detail::AwaitInTask(std::move(*this)); }

 private:
  float seconds_;
  bool unscaled_;
  FramePhase phase_;
  CancellationToken token_;
  int startFrame_ = 0;
  double elapsed_ = 0;  // double: 60 steps of 1/60 f must reach 1 s
};

// A condition tested at once and then at each run of the phase. `whileTrue` inverts it.
class ConditionWait : public detail::WaitNode {
 public:
  ConditionWait(std::function<bool()> pred, bool whileTrue, FramePhase phase, CancellationToken token)
      : pred_(std::move(pred)), while_(whileTrue), phase_(phase), token_(std::move(token)) {}

  bool await_ready() {
    if (PreCanceled(token_)) canceled_ = true;
    return canceled_ || Met();
  }
  template <typename P>
  bool await_suspend(std::coroutine_handle<P> h) {
    return Suspend(h, phase_, token_);
  }
  void await_resume() { Resume(); }
  bool Tick(const detail::TickInfo&) override { return Met(); }

  Task<void> AsTask() && { return detail::AwaitInTask(std::move(*this)); }
  operator Task<void>() && { return detail::AwaitInTask(std::move(*this)); }

 private:
  bool Met() { return pred_() != while_; }
  std::function<bool()> pred_;
  bool while_;
  FramePhase phase_;
  CancellationToken token_;
};

inline FrameWait Yield(FramePhase phase = FramePhase::AfterUpdate, CancellationToken token = {}) {
  return FrameWait(0, phase, std::move(token));
}
inline FrameWait Yield(CancellationToken token) { return FrameWait(0, FramePhase::AfterUpdate, std::move(token)); }
inline FrameWait NextFrame(FramePhase phase = FramePhase::AfterUpdate, CancellationToken token = {}) {
  return FrameWait(1, phase, std::move(token));
}
inline FrameWait NextFrame(CancellationToken token) { return FrameWait(1, FramePhase::AfterUpdate, std::move(token)); }
inline FrameWait DelayFrame(int frames, FramePhase phase = FramePhase::AfterUpdate, CancellationToken token = {}) {
  return FrameWait(frames, phase, std::move(token));
}
inline FrameWait DelayFrame(int frames, CancellationToken token) {
  return FrameWait(frames, FramePhase::AfterUpdate, std::move(token));
}
inline DelayWait Delay(float seconds, bool ignoreTimeScale = false, FramePhase phase = FramePhase::AfterUpdate,
                       CancellationToken token = {}) {
  return DelayWait(seconds, ignoreTimeScale, phase, std::move(token));
}
inline DelayWait Delay(float seconds, CancellationToken token) {
  return DelayWait(seconds, false, FramePhase::AfterUpdate, std::move(token));
}
inline DelayWait Delay(float seconds, bool ignoreTimeScale, CancellationToken token) {
  return DelayWait(seconds, ignoreTimeScale, FramePhase::AfterUpdate, std::move(token));
}
inline ConditionWait WaitUntil(std::function<bool()> pred, CancellationToken token = {},
                               FramePhase phase = FramePhase::AfterUpdate) {
  return ConditionWait(std::move(pred), false, phase, std::move(token));
}
inline ConditionWait WaitUntil(std::function<bool()> pred, FramePhase phase, CancellationToken token = {}) {
  return ConditionWait(std::move(pred), false, phase, std::move(token));
}
inline ConditionWait WaitWhile(std::function<bool()> pred, FramePhase phase, CancellationToken token = {}) {
  return ConditionWait(std::move(pred), true, phase, std::move(token));
}
inline ConditionWait WaitWhile(std::function<bool()> pred, CancellationToken token = {},
                               FramePhase phase = FramePhase::AfterUpdate) {
  return ConditionWait(std::move(pred), true, phase, std::move(token));
}

// Resumes on the main thread (at once when already there; else at the next drain).
struct SwitchToMainThreadAwaiter {
  bool await_ready() const { return IsMainThread(); }
  void await_suspend(std::coroutine_handle<> h) const {
    auto queue = MainThreadQueue::Current();
    if (queue == nullptr) {
      h.resume();  // no World: nothing to go back to
      return;
    }
    queue->Enqueue([h] { h.resume(); });
  }
  void await_resume() const {}
};
inline SwitchToMainThreadAwaiter SwitchToMainThread() { return {}; }

// Resumes on a worker thread of the current World. Code after it must not touch game
// objects, and the task must switch back to the main thread before it awaits anything else
// or ends.
struct SwitchToWorkerAwaiter {
  bool await_ready() const { return false; }
  bool await_suspend(std::coroutine_handle<> h) const {
    TaskScheduler* s = TaskScheduler::Current();
    if (s == nullptr) return false;  // no World: keep running here
    s->RunOnWorkerThread([h] { h.resume(); });
    return true;
  }
  void await_resume() const {}
};
inline SwitchToWorkerAwaiter SwitchToWorkerThread() { return {}; }

}  // namespace eng
