#pragma once
// The timeline machinery behind tween and sequence handles. Game code uses Tween and
// Sequence; this header is for the kit itself.
#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <vector>

#include "engine/core/Object.h"
#include "engine/math/Color.h"
#include "engine/math/MathTypes.h"
#include "engine/tween/Ease.h"

namespace eng {

enum class LoopType { Restart, Yoyo, Incremental };

namespace detail {

class SequenceNode;

class TweenNode {
 public:
  virtual ~TweenNode() = default;

  // ---- settings
  float duration = 0.f;  // one loop (a sequence computes its own); the speed when speed-based
  float delay = 0.f;
  int loops = 1;  // -1: forever
  LoopType loopType = LoopType::Restart;
  Ease ease = Ease::Linear;
  float overshoot = kDefaultBackOvershoot;
  EaseCurve curve;
  bool ignoreTimeScale = false;
  bool relative = false;
  bool speedBased = false;
  bool paused = false;
  bool autoKill = true;
  std::function<void()> onStart, onUpdate, onStepComplete, onComplete, onKill;

  // ---- state
  double elapsed = 0;  // root nodes: seconds since creation, delay included
  bool started = false;
  bool completed = false;
  bool killed = false;
  int loopsDone = 0;
  SequenceNode* parent = nullptr;
  std::uint32_t slot = 0;
  std::uint32_t generation = 0;
  // A binding to an object's life: the tween is killed with it.
  struct LifeLink {
    bool set = false;
    LifeToken life;
    std::uint32_t slot = 0, generation = 0;
    std::uint64_t callback = 0;
    bool Gone() const { return set && life.expired(); }
  };
  // The owner (the factories' first argument, SetLink) and the object a convenience writes
  // through (a transform, a graphic): the tween dies with whichever goes first.
  LifeLink owner, target;

  bool Infinite() const { return loops < 0; }
  bool OwnerGone() const { return owner.Gone() || target.Gone(); }
  // Length after the delay (infinite for endless loops).
  double Span() const {
    if (Infinite()) return std::numeric_limits<double>::infinity();
    return static_cast<double>(duration) * (loops < 1 ? 1 : loops);
  }
  float Shape(float t) const;

  // Positions the tween `t` seconds after its delay: takes its start values on first use,
  // writes the value and runs the start, update, loop and (when `completion`) completion
  // callbacks as it moves forward.
  void GotoActive(double t, bool completion = true);
  // Writes the value of the end (one loop for endless tweens).
  void GotoEnd(bool completion);
  // Writes the start values again (a sequence running backward before this one's start).
  virtual void Rewind() {
    if (started) Apply(Shape(0.f), 0);
  }
  virtual void ResetForLoop() {}

 protected:
  friend class SequenceNode;
  // Takes the start values (the value at the end of the delay).
  virtual void Begin() {}
  // Writes the value at eased progress `e` of loop `loop`.
  virtual void Apply(float e, int loop) = 0;
};

// ---- values

template <typename T>
struct TweenTraits;

template <>
struct TweenTraits<float> {
  static float Lerp(float a, float b, float t) { return a + (b - a) * t; }
  static float Add(float a, float b) { return a + b; }
  static float Step(float from, float to, int k) { return from + (to - from) * static_cast<float>(k); }
  static float Distance(float a, float b) { return std::fabs(b - a); }
};

template <>
struct TweenTraits<int> {
  static int Lerp(int a, int b, float t) {
    return static_cast<int>(std::lround(static_cast<double>(a) + (static_cast<double>(b) - a) * t));
  }
  static int Add(int a, int b) { return a + b; }
  static int Step(int from, int to, int k) { return from + (to - from) * k; }
  static float Distance(int a, int b) { return std::fabs(static_cast<float>(b - a)); }
};

template <typename V>
struct VectorTweenTraits {
  static V Lerp(const V& a, const V& b, float t) { return a + (b - a) * t; }
  static V Add(const V& a, const V& b) { return a + b; }
  static V Step(const V& from, const V& to, int k) { return from + (to - from) * static_cast<float>(k); }
  static float Distance(const V& a, const V& b) { return glm::length(b - a); }
};
template <>
struct TweenTraits<Vector2> : VectorTweenTraits<Vector2> {};
template <>
struct TweenTraits<Vector3> : VectorTweenTraits<Vector3> {};
template <>
struct TweenTraits<Vector4> : VectorTweenTraits<Vector4> {};

template <>
struct TweenTraits<Color> {
  static Color Lerp(const Color& a, const Color& b, float t) { return Color::LerpUnclamped(a, b, t); }
  static Color Add(const Color& a, const Color& b) { return a + b; }
  static Color Step(const Color& from, const Color& to, int k) { return from + (to - from) * static_cast<float>(k); }
  static float Distance(const Color& a, const Color& b) { return glm::length(b.ToVector4() - a.ToVector4()); }
};

template <>
struct TweenTraits<Quaternion> {
  static Quaternion Lerp(const Quaternion& a, const Quaternion& b, float t) { return glm::normalize(glm::slerp(a, b, t)); }
  // Relative rotations compose: the end is the start turned by the value.
  static Quaternion Add(const Quaternion& a, const Quaternion& b) { return glm::normalize(a * b); }
  static Quaternion Step(const Quaternion& from, const Quaternion& to, int k) {
    Quaternion turn = glm::inverse(from) * to;
    Quaternion q = from;
    for (int i = 0; i < k; ++i) q = q * turn;
    return glm::normalize(q);
  }
  static float Distance(const Quaternion& a, const Quaternion& b) {
    float d = std::fabs(glm::dot(glm::normalize(a), glm::normalize(b)));
    if (d > 1.f) d = 1.f;
    return glm::degrees(2.f * std::acos(d));
  }
};

template <typename T>
class ValueTween : public TweenNode {
 public:
  using Traits = TweenTraits<T>;
  std::function<T()> getter;
  std::function<void(T)> setter;
  T from{};
  T endValue{};  // the target, or the change when relative
  bool hasFrom = false;
  T to{};

 protected:
  void Begin() override {
    if (!hasFrom && getter) from = getter();
    to = relative ? Traits::Add(from, endValue) : endValue;
    if (speedBased) {
      const float speed = duration;
      duration = speed > 0.f ? Traits::Distance(from, to) / speed : 0.f;
    }
  }
  void Apply(float e, int loop) override {
    if (!setter) return;
    if (loop == 0) {
      setter(Traits::Lerp(from, to, e));
    } else {
      setter(Traits::Lerp(Traits::Step(from, to, loop), Traits::Step(from, to, loop + 1), e));
    }
  }
};

// ---- sequences

class SequenceNode : public TweenNode {
 public:
  struct Item {
    TweenNode* node = nullptr;  // owned by the manager's table
    double at = 0;
    std::function<void()> callback;
    bool fired = false;
  };
  std::vector<Item> items;
  double cursor = 0;      // where the next Append goes
  double lastStart = 0;   // where a Join goes

  void Place(TweenNode* node, double at);
  void PlaceCallback(std::function<void()> fn, double at);
  void Grow(double end) {
    if (end > duration) duration = static_cast<float>(end);
  }
  void Rewind() override;

 protected:
  void Apply(float e, int loop) override;

 private:
  double lastU_ = -1;
  int lastLoop_ = 0;
};

}  // namespace detail
}  // namespace eng
