#pragma once
// A timeline of tweens, intervals and callbacks, itself a tween (loops, ease, callbacks,
// owner binding, kill and complete work as for a tween).
//
//   Sequence s = Sequence::Create();
//   s.Append(Tween::LocalMove(t, a, 0.3f)).Join(Tween::Scale(t, 1.2f, 0.3f))
//    .AppendInterval(0.1f).AppendCallback([] { ... }).Insert(0.5f, other);
//
// Tweens put into a sequence are run by it (from then on they are not stepped alone; their
// delay becomes an offset inside the sequence; endless loops count once). Each takes its
// start value when the sequence reaches it, so chained moves continue from one another.
#include <functional>

#include "engine/tween/Tween.h"

namespace eng {

class Sequence : public Tween {
 public:
  Sequence() = default;
  static Sequence Create();
  // Bound to `owner` (killed with it, as SetLink).
  static Sequence Create(const Object* owner);

  // A sequence is laid out before it plays: once it (or a sequence holding it) has started,
  // every call below is refused with an error in the log and changes nothing.

  // After everything placed so far.
  Sequence& Append(Tween t);
  // At the same time as the last one appended or inserted.
  Sequence& Join(Tween t);
  // At `seconds` from the sequence's start.
  Sequence& Insert(float seconds, Tween t);
  Sequence& AppendInterval(float seconds);
  Sequence& AppendCallback(std::function<void()> fn);
  Sequence& InsertCallback(float seconds, std::function<void()> fn);

 private:
  explicit Sequence(detail::SequenceNode* n) : Tween(n) {}
  detail::SequenceNode* Seq() const;
  detail::TweenNode* Take(const Tween& t) const;
};

}  // namespace eng
