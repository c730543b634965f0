/*
 * Creates tweens and steers them through small handles. A factory makes a node in the current
 * manager, fills in its getter, setter and settings, and returns a handle holding the manager's
 * serial plus the node's slot and generation. Each later call resolves that handle again through
 * Node() and does nothing, or returns a neutral value, when the node is gone. The punch and shake
 * nodes here read the start value in Begin and write start plus offset in Apply, while the
 * transform helpers wrap the general factories around a transform's accessors.
 */
#include "engine/tween/Tween.h"

#include <algorithm>
#include <cmath>
#include <random>
#include <vector>

#include "engine/core/Transform.h"

namespace eng {
namespace detail {
namespace {

constexpr float kPi = 3.14159265358979f;

// Has no value to write; the node exists for its timing and callbacks.
class TimerNode : public TweenNode {
 protected:
  void Apply(float, int) override {}
};

class PunchNode : public TweenNode {
 public:
  std::function<Vector3()> getter;
  std::function<void(Vector3)> setter;
  Vector3 punch{0.f};
  int vibrato = 10;
  float elasticity = 1.f;
  Vector3 from{0.f};

 protected:
  void Begin() override {
    if (getter) from = getter();
  }
  void Apply(float e, int) override {
    if (!setter) return;
    float k = 0.f;
    // From e = 1 on, k stays 0 and the exact start value is written, even if an ease overshoots
    // past 1.
    if (e < 1.f) {
      float swing = std::sin(2.f * kPi * static_cast<float>(std::max(1, vibrato)) * e);
      if (swing < 0.f) swing *= std::clamp(elasticity, 0.f, 1.f);
      k = swing * (1.f - e);
    }
    setter(from + punch * k);
  }
};

// Follows straight lines between random offsets prepared in Begin, so Apply draws no random
// numbers and the same e gives the same offset.
class ShakeNode : public TweenNode {
 public:
  std::function<Vector3()> getter;
  std::function<void(Vector3)> setter;
  Vector3 strength{0.f};
  int vibrato = 10;
  std::uint32_t seed = 0;
  Vector3 from{0.f};
  std::vector<Vector3> points;

 protected:
  void Begin() override {
    if (getter) from = getter();
    // Vibrato 10 over 0.5 s gives 5 segments and 6 points. At least 2 segments are needed, or
    // there would be no inner point to move to.
    const int segments = std::max(2, static_cast<int>(std::lround(std::max(1, vibrato) * duration)));
    std::mt19937 rng(seed);
    std::uniform_real_distribution<float> unit(-1.f, 1.f);
    points.assign(static_cast<std::size_t>(segments) + 1, Vector3(0.f));
    // The first and last points are skipped and stay zero, so the shake leaves from and returns to
    // the start value.
    for (int i = 1; i < segments; ++i) {
      Vector3 dir(unit(rng), unit(rng), unit(rng));
      float len = glm::length(dir);
      // Scaling to unit length keeps each axis within strength; a nearly zero vector is left as it
      // is to avoid dividing by zero.
      if (len > 1e-4f) dir /= len;
      // With 5 segments the inner points are scaled by 0.8, 0.6, 0.4 and 0.2.
      const float fade = 1.f - static_cast<float>(i) / static_cast<float>(segments);
      points[static_cast<std::size_t>(i)] = dir * strength * fade;
    }
  }
  void Apply(float e, int) override {
    if (!setter || points.size() < 2) return;
    const float pos = std::clamp(e, 0.f, 1.f) * static_cast<float>(points.size() - 1);
    // At e = 1 with 6 points pos is 5, so i is held at 4 and f becomes 1: the last point is
    // reached without reading past the array.
    const std::size_t i = std::min(points.size() - 2, static_cast<std::size_t>(pos));
    const float f = pos - static_cast<float>(i);
    setter(from + points[i] + (points[i + 1] - points[i]) * f);
  }
};

// Steps a shared counter, with unsigned wraparound, so successive shakes differ. It starts from
// the same constant in each run, so the seeds repeat in call order.
std::uint32_t NextShakeSeed() {
  static std::uint32_t counter = 0x5eed;
  counter = counter * 1664525u + 1013904223u;
  return counter;
}

}  // namespace
}  // namespace detail

// Needs a current manager when n is given, which holds for nodes just made through it. A null n
// leaves the serial at 0, the mark of an inert handle.
Tween::Tween(detail::TweenNode* n) {
  if (n == nullptr) return;
  serial_ = TweenManager::Current()->serial();
  slot_ = n->slot;
  generation_ = n->generation;
}

// The lookup is repeated on each call instead of keeping a pointer, and goes by the stored serial
// rather than Current(), so a handle is not looked up in another manager.
detail::TweenNode* Tween::Node() const {
  if (serial_ == 0) return nullptr;
  TweenManager* m = Manager();
  if (m == nullptr) return nullptr;
  detail::TweenNode* n = m->Resolve(slot_, generation_);
  if (n == nullptr) return nullptr;
  // Inside a sequence, alive while every sequence above it is.
  for (auto* p = n->parent; p != nullptr; p = p->parent)
    if (p->killed) return nullptr;
  return n;
}

Tween Tween::Timer(float duration) {
  auto* n = NewNode<detail::TimerNode>(duration);
  if (n == nullptr) return Tween();
  return Tween(n);
}

// A timer of zero length whose delay does the waiting. fn takes the onComplete slot, so calling
// OnComplete on the returned handle replaces it.
Tween Tween::DelayedCall(float delay, std::function<void()> fn, bool ignoreTimeScale) {
  auto* n = NewNode<detail::TimerNode>(0.f);
  if (n == nullptr) return Tween();
  n->delay = std::max(0.f, delay);
  n->ignoreTimeScale = ignoreTimeScale;
  n->onComplete = std::move(fn);
  return Tween(n);
}

Tween Tween::Punch(std::function<Vector3()> getter, std::function<void(Vector3)> setter, Vector3 punch, float duration,
                   int vibrato, float elasticity) {
  auto* n = NewNode<detail::PunchNode>(duration);
  if (n == nullptr) return Tween();
  n->getter = std::move(getter);
  n->setter = std::move(setter);
  n->punch = punch;
  n->vibrato = vibrato;
  n->elasticity = elasticity;
  return Tween(n);
}

Tween Tween::Shake(std::function<Vector3()> getter, std::function<void(Vector3)> setter, float duration,
                   Vector3 strength, int vibrato, std::uint32_t seed) {
  auto* n = NewNode<detail::ShakeNode>(duration);
  if (n == nullptr) return Tween();
  n->getter = std::move(getter);
  n->setter = std::move(setter);
  n->strength = strength;
  n->vibrato = vibrato;
  // Zero means "pick one", so it cannot itself be requested as a fixed seed.
  n->seed = seed != 0 ? seed : detail::NextShakeSeed();
  return Tween(n);
}

// ---- transform conveniences: each reads and writes through the transform and dies with it

Tween Tween::Move(Transform* t, Vector3 end, float duration) {
  // The lambdas hold the bare pointer t, so the target link is what ends the tween before they
  // could use a destroyed transform.
  return To<Vector3>([t] { return t->position(); }, [t](Vector3 v) { t->SetPosition(v); }, end, duration).SetTargetLink(t);
}
Tween Tween::LocalMove(Transform* t, Vector3 end, float duration) {
  return To<Vector3>([t] { return t->localPosition(); }, [t](Vector3 v) { t->SetLocalPosition(v); }, end, duration)
      .SetTargetLink(t);
}
Tween Tween::Scale(Transform* t, Vector3 end, float duration) {
  return To<Vector3>([t] { return t->localScale(); }, [t](Vector3 v) { t->SetLocalScale(v); }, end, duration)
      .SetTargetLink(t);
}
Tween Tween::Scale(Transform* t, float end, float duration) { return Scale(t, Vector3(end), duration); }
Tween Tween::Rotate(Transform* t, Vector3 eulerEnd, float duration) {
  // The angles are tweened as a plain Vector3; RotateQuaternion tweens the rotation itself.
  return To<Vector3>([t] { return t->eulerAngles(); }, [t](Vector3 v) { t->SetEulerAngles(v); }, eulerEnd, duration)
      .SetTargetLink(t);
}
Tween Tween::LocalRotate(Transform* t, Vector3 eulerEnd, float duration) {
  return To<Vector3>([t] { return t->localEulerAngles(); }, [t](Vector3 v) { t->SetLocalEulerAngles(v); }, eulerEnd,
                     duration)
      .SetTargetLink(t);
}
Tween Tween::RotateQuaternion(Transform* t, Quaternion end, float duration) {
  return To<Quaternion>([t] { return t->rotation(); }, [t](Quaternion q) { t->SetRotation(q); }, end, duration)
      .SetTargetLink(t);
}
Tween Tween::LocalRotateQuaternion(Transform* t, Quaternion end, float duration) {
  return To<Quaternion>([t] { return t->localRotation(); }, [t](Quaternion q) { t->SetLocalRotation(q); }, end,
                        duration)
      .SetTargetLink(t);
}
Tween Tween::PunchPosition(Transform* t, Vector3 punch, float duration, int vibrato, float elasticity) {
  return Punch([t] { return t->localPosition(); }, [t](Vector3 v) { t->SetLocalPosition(v); }, punch, duration,
               vibrato, elasticity)
      .SetTargetLink(t);
}
Tween Tween::PunchScale(Transform* t, Vector3 punch, float duration, int vibrato, float elasticity) {
  return Punch([t] { return t->localScale(); }, [t](Vector3 v) { t->SetLocalScale(v); }, punch, duration, vibrato,
               elasticity)
      .SetTargetLink(t);
}
// The punch is in Euler degrees, added to the local angles read at the start.
Tween Tween::PunchRotation(Transform* t, Vector3 punch, float duration, int vibrato, float elasticity) {
  return Punch([t] { return t->localEulerAngles(); }, [t](Vector3 v) { t->SetLocalEulerAngles(v); }, punch, duration,
               vibrato, elasticity)
      .SetTargetLink(t);
}
Tween Tween::ShakePosition(Transform* t, float duration, Vector3 strength, int vibrato, std::uint32_t seed) {
  return Shake([t] { return t->localPosition(); }, [t](Vector3 v) { t->SetLocalPosition(v); }, duration, strength,
               vibrato, seed)
      .SetTargetLink(t);
}
Tween Tween::ShakeScale(Transform* t, float duration, Vector3 strength, int vibrato, std::uint32_t seed) {
  return Shake([t] { return t->localScale(); }, [t](Vector3 v) { t->SetLocalScale(v); }, duration, strength, vibrato,
               seed)
      .SetTargetLink(t);
}
Tween Tween::ShakeRotation(Transform* t, float duration, Vector3 strength, int vibrato, std::uint32_t seed) {
  return Shake([t] { return t->localEulerAngles(); }, [t](Vector3 v) { t->SetLocalEulerAngles(v); }, duration,
               strength, vibrato, seed)
      .SetTargetLink(t);
}

// ---- options

#define DOVALETH_TWEEN_SET(stmt)          \
  if (detail::TweenNode* n = Node()) { \
    stmt;                              \
  }                                    \
  return *this

// Drops a curve set earlier, so that the named kind stands alone. The overshoot keeps its last
// value.
Tween& Tween::SetEase(Ease e) { DOVALETH_TWEEN_SET(n->ease = e; n->curve = nullptr); }
Tween& Tween::SetEase(Ease e, float overshoot) {
  DOVALETH_TWEEN_SET(n->ease = e; n->overshoot = overshoot; n->curve = nullptr);
}
Tween& Tween::SetEase(EaseCurve curve) { DOVALETH_TWEEN_SET(n->ease = Ease::Custom; n->curve = std::move(curve)); }
// Negative and NaN delays become 0.
Tween& Tween::SetDelay(float seconds) { DOVALETH_TWEEN_SET(n->delay = std::max(0.f, seconds)); }
Tween& Tween::SetLoops(int loops, LoopType type) {
  // Any negative count becomes -1, endless, and 0 becomes 1: -5 gives -1, 0 gives 1, 3 stays 3.
  DOVALETH_TWEEN_SET(n->loops = loops < 0 ? -1 : std::max(1, loops); n->loopType = type);
}
Tween& Tween::SetIgnoreTimeScale(bool ignore) { DOVALETH_TWEEN_SET(n->ignoreTimeScale = ignore); }
Tween& Tween::SetRelative(bool relative) { DOVALETH_TWEEN_SET(n->relative = relative); }
// Cannot be switched on once the tween has a parent, because the sequence has already laid it out
// by its span.
Tween& Tween::SetSpeedBased(bool speedBased) { DOVALETH_TWEEN_SET(n->speedBased = speedBased && !n->parent); }
Tween& Tween::SetAutoKill(bool autoKill) { DOVALETH_TWEEN_SET(n->autoKill = autoKill); }
// Manager() is not null here, since Node() has just resolved through it.
Tween& Tween::SetLink(const Object* owner) { DOVALETH_TWEEN_SET(Manager()->Bind(n, owner)); }
Tween& Tween::SetTargetLink(const Object* target) { DOVALETH_TWEEN_SET(Manager()->BindTarget(n, target)); }
// Each callback has a single slot, so a second call replaces the first function instead of adding
// to it.
Tween& Tween::OnStart(std::function<void()> fn) { DOVALETH_TWEEN_SET(n->onStart = std::move(fn)); }
Tween& Tween::OnUpdate(std::function<void()> fn) { DOVALETH_TWEEN_SET(n->onUpdate = std::move(fn)); }
Tween& Tween::OnStepComplete(std::function<void()> fn) { DOVALETH_TWEEN_SET(n->onStepComplete = std::move(fn)); }
Tween& Tween::OnComplete(std::function<void()> fn) { DOVALETH_TWEEN_SET(n->onComplete = std::move(fn)); }
Tween& Tween::OnKill(std::function<void()> fn) { DOVALETH_TWEEN_SET(n->onKill = std::move(fn)); }

#undef DOVALETH_TWEEN_SET

// ---- control

bool Tween::IsActive() const {
  detail::TweenNode* n = Node();
  // A node can still resolve after its owner is gone, so the owner is checked as well.
  return n != nullptr && !n->OwnerGone();
}
bool Tween::IsPlaying() const {
  detail::TweenNode* n = Node();
  return n != nullptr && !n->OwnerGone() && !n->paused && !n->completed;
}
// True only while the completed node still resolves, as with SetAutoKill(false). For a tween
// already removed it is false, so use OnComplete to learn of the end.
bool Tween::IsComplete() const {
  detail::TweenNode* n = Node();
  return n != nullptr && n->completed;
}
void Tween::Pause() {
  if (auto* n = Node()) n->paused = true;
}
// Only clears the pause flag; a completed tween is not restarted.
void Tween::Play() {
  if (auto* n = Node()) n->paused = false;
}
void Tween::Kill(bool complete) {
  if (auto* n = Node()) Manager()->Kill(n, complete);
}
void Tween::Complete() {
  if (auto* n = Node()) Manager()->Complete(n);
}
void Tween::Goto(float seconds) {
  if (auto* n = Node()) Manager()->Goto(n, seconds);
}
float Tween::Duration() const {
  auto* n = Node();
  return n ? n->duration : 0.f;
}
// An inert handle gives 0, the same as a tween not yet stepped; IsActive tells them apart.
float Tween::Elapsed() const {
  auto* n = Node();
  return n ? static_cast<float>(n->elapsed) : 0.f;
}

}  // namespace eng
