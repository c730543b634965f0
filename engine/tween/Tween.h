#pragma once
// Tweens: a value moved over time through a setter, stepped by the frame loop after Update.
//
//   Tween t = Tween::To<float>([&] { return alpha; }, [&](float v) { alpha = v; }, 1.f, 0.4f)
//                 .SetEase(Ease::OutBack).SetDelay(0.2f).SetLink(owner)
//                 .OnComplete([] { ... });
//
// Rules:
// - Nothing is written at creation or during the delay; the start value is read (getter
//   forms) when the delay ends, and the first value is written in that step.
// - Loops: a count (or -1 for endless) of Restart, Yoyo (every other loop runs backward) or
//   Incremental (each loop goes on from where the last ended).
// - OnComplete runs only when the tween reaches its end on its own or by Complete();
//   OnKill runs on every end: completion, Kill, the owner's destruction. Kill(true) jumps to
//   the end values but is not a completion.
// - A tween bound to an owner (the factories' first argument, or SetLink) dies with it,
//   before the owner's memory goes. SetLink again moves it to the new owner. A convenience
//   (Tween::Scale(transform, ...), UiTween::Fade(graphic, ...)) also dies with its target,
//   so `Tween::Scale(child->transform(), ...).SetLink(this)` ends with the child or with this.
// - A handle of a finished tween is inert: every call does nothing and IsActive is false.
#include <cstdint>
#include <functional>
#include <utility>

#include "engine/core/Object.h"
#include "engine/math/Color.h"
#include "engine/math/MathTypes.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/TweenNode.h"

namespace eng {

class Transform;
class Sequence;

class Tween {
 public:
  Tween() = default;

  // ---- making tweens (into the current World's manager)
  // Game code passes the owner first: the tween dies with it (a component, its object or a
  // transform), as if SetLink(owner) followed. The forms without an owner are for tweens that
  // belong to nothing that can die (tools, tests).
  template <typename T>
  static Tween To(const Object* owner, std::function<T()> getter, std::function<void(T)> setter, T end,
                  float duration) {
    return To<T>(std::move(getter), std::move(setter), end, duration).SetLink(owner);
  }
  template <typename T>
  static Tween FromTo(const Object* owner, T from, T to, float duration, std::function<void(T)> onValue) {
    return FromTo<T>(from, to, duration, std::move(onValue)).SetLink(owner);
  }
  static Tween Timer(const Object* owner, float duration) { return Timer(duration).SetLink(owner); }
  static Tween DelayedCall(const Object* owner, float delay, std::function<void()> fn, bool ignoreTimeScale = false) {
    return DelayedCall(delay, std::move(fn), ignoreTimeScale).SetLink(owner);
  }

  // From the getter's value at the end of the delay to `end`.
  template <typename T>
  static Tween To(std::function<T()> getter, std::function<void(T)> setter, T end, float duration) {
    auto* n = NewValue<T>(duration);
    if (n == nullptr) return Tween();
    n->getter = std::move(getter);
    n->setter = std::move(setter);
    n->endValue = end;
    return Tween(n);
  }
  // From `from` to `to`: a custom value given to `onValue` each step.
  template <typename T>
  static Tween FromTo(T from, T to, float duration, std::function<void(T)> onValue) {
    auto* n = NewValue<T>(duration);
    if (n == nullptr) return Tween();
    n->from = from;
    n->hasFrom = true;
    n->endValue = to;
    n->setter = std::move(onValue);
    return Tween(n);
  }
  // Does nothing for `duration` (use its callbacks): a timer.
  static Tween Timer(float duration);
  // Calls `fn` once `delay` seconds have passed.
  static Tween DelayedCall(float delay, std::function<void()> fn, bool ignoreTimeScale = false);

  // Damped oscillation around the value at the start: it swings toward `punch`, back past
  // the start by `elasticity` (0..1) of the swing, `vibrato` times, and ends where it began.
  static Tween Punch(std::function<Vector3()> getter, std::function<void(Vector3)> setter, Vector3 punch,
                     float duration, int vibrato = 10, float elasticity = 1.f);
  // Random offsets of up to `strength` per axis, shrinking to none, about `vibrato` per
  // second; ends where it began. The same seed gives the same shake.
  static Tween Shake(std::function<Vector3()> getter, std::function<void(Vector3)> setter, float duration,
                     Vector3 strength, int vibrato = 10, std::uint32_t seed = 0);

  // ---- transform conveniences (bound to the transform)
  static Tween Move(Transform* t, Vector3 end, float duration);
  static Tween LocalMove(Transform* t, Vector3 end, float duration);
  static Tween Scale(Transform* t, Vector3 end, float duration);
  static Tween Scale(Transform* t, float end, float duration);
  static Tween Rotate(Transform* t, Vector3 eulerEnd, float duration);       // world, Euler degrees
  static Tween LocalRotate(Transform* t, Vector3 eulerEnd, float duration);  // local, Euler degrees
  static Tween RotateQuaternion(Transform* t, Quaternion end, float duration);
  static Tween LocalRotateQuaternion(Transform* t, Quaternion end, float duration);
  static Tween PunchPosition(Transform* t, Vector3 punch, float duration, int vibrato = 10, float elasticity = 1.f);
  static Tween PunchScale(Transform* t, Vector3 punch, float duration, int vibrato = 10, float elasticity = 1.f);
  static Tween PunchRotation(Transform* t, Vector3 punch, float duration, int vibrato = 10, float elasticity = 1.f);
  static Tween ShakePosition(Transform* t, float duration, Vector3 strength, int vibrato = 10, std::uint32_t seed = 0);
  static Tween ShakeScale(Transform* t, float duration, Vector3 strength, int vibrato = 10, std::uint32_t seed = 0);
  static Tween ShakeRotation(Transform* t, float duration, Vector3 strength, int vibrato = 10, std::uint32_t seed = 0);

  // ---- options (each returns the handle)
  Tween& SetEase(Ease e);
  Tween& SetEase(Ease e, float overshoot);
  Tween& SetEase(EaseCurve curve);
  Tween& SetDelay(float seconds);
  Tween& SetLoops(int loops, LoopType type = LoopType::Restart);
  Tween& SetIgnoreTimeScale(bool ignore = true);
  // The end value is added to the start value.
  Tween& SetRelative(bool relative = true);
  // The duration given is a speed in units (degrees for rotations) per second.
  Tween& SetSpeedBased(bool speedBased = true);
  // Kept after completion (until killed) when false.
  Tween& SetAutoKill(bool autoKill);
  Tween& SetLink(const Object* owner);
  // Also dies with `target`, the object the tween writes through; SetLink keeps this link.
  // The transform and UI conveniences set it to what they tween.
  Tween& SetTargetLink(const Object* target);
  Tween& OnStart(std::function<void()> fn);
  Tween& OnUpdate(std::function<void()> fn);
  Tween& OnStepComplete(std::function<void()> fn);
  Tween& OnComplete(std::function<void()> fn);
  Tween& OnKill(std::function<void()> fn);

  // ---- control
  bool IsActive() const;
  bool IsPlaying() const;
  bool IsComplete() const;
  void Pause();
  void Play();
  // Ends it; with `complete` the end values are written first (OnComplete does not run).
  void Kill(bool complete = false);
  // Jumps to the end: OnComplete, then OnKill.
  void Complete();
  // Moves it to `seconds` after its delay (steps by hand).
  void Goto(float seconds);
  float Duration() const;  // one loop
  float Elapsed() const;   // since creation, delay included

  bool operator==(const Tween& o) const {
    return serial_ == o.serial_ && slot_ == o.slot_ && generation_ == o.generation_;
  }

 protected:
  friend class Sequence;
  explicit Tween(detail::TweenNode* n);
  detail::TweenNode* Node() const;
  TweenManager* Manager() const { return TweenManager::BySerial(serial_); }

  template <typename N>
  static N* NewNode(float duration) {
    TweenManager* m = TweenManager::Current();
    if (m == nullptr) return nullptr;
    auto* n = m->Create<N>();
    n->duration = duration < 0.f ? 0.f : duration;
    return n;
  }
  template <typename T>
  static detail::ValueTween<T>* NewValue(float duration) {
    TweenManager* m = TweenManager::Current();
    if (m == nullptr) return nullptr;  // no World, or it is going away: an inert handle
    auto* n = m->Create<detail::ValueTween<T>>();
    n->duration = duration < 0.f ? 0.f : duration;
    return n;
  }

  std::uint32_t serial_ = 0;
  std::uint32_t slot_ = 0;
  std::uint32_t generation_ = 0;
};

}  // namespace eng
