/*
 * Builds a timeline by placing tween nodes and callbacks at offsets in a sequence node. Two marks
 * on that node steer the layout: cursor, the end of what is placed so far, and lastStart, where
 * the latest appended or inserted tween begins. Each building call first asks Seq() whether
 * changes are still allowed, and those that add a tween then check it with Take().
 */
#include "engine/tween/Sequence.h"

#include <algorithm>
#include <stdexcept>

#include "engine/core/Log.h"

namespace eng {

Sequence Sequence::Create() {
  TweenManager* m = TweenManager::Current();
  if (m == nullptr) return Sequence();  // no World: an inert handle
  return Sequence(m->Create<detail::SequenceNode>());
}

Sequence Sequence::Create(const Object* owner) {
  Sequence s = Create();
  s.SetLink(owner);
  return s;
}

detail::SequenceNode* Sequence::Seq() const {
  auto* s = static_cast<detail::SequenceNode*>(Node());
  if (s == nullptr) return nullptr;
  // Its items are being walked while it plays: a change now would move them under the walk.
  for (const detail::TweenNode* p = s; p != nullptr; p = p->parent) {
    if (p->started) {
      Log::Error("tween: a sequence cannot be changed once it has started");
      return nullptr;
    }
  }
  return s;
}

// Throws rather than logs, and runs before Place, so a rejected tween leaves the layout as it was.
detail::TweenNode* Sequence::Take(const Tween& t) const {
  detail::TweenNode* n = t.Node();
  if (n == nullptr) throw std::invalid_argument("a finished tween cannot join a sequence");
  if (n->parent != nullptr) throw std::invalid_argument("the tween is in a sequence already");
  if (n->started) throw std::invalid_argument("the tween has started already");
  // Walks up from this sequence, so adding an outer sequence to one nested inside it is caught
  // too.
  for (auto* p = static_cast<detail::TweenNode*>(Seq()); p != nullptr; p = p->parent)
    if (p == n) throw std::invalid_argument("a sequence cannot contain itself");
  return n;
}

Sequence& Sequence::Append(Tween t) {
  if (auto* s = Seq()) {
    detail::TweenNode* n = Take(t);
    const double at = s->cursor;
    s->Place(n, at);
    s->lastStart = at;
    s->cursor = std::max(s->cursor, at + n->delay + n->Span());
  }
  return *this;
}

Sequence& Sequence::Join(Tween t) {
  if (auto* s = Seq()) {
    detail::TweenNode* n = Take(t);
    // Join leaves lastStart alone, so several joins share one start. After a 0.3 s Append at 0,
    // joining a 0.5 s tween moves the cursor to 0.5.
    const double at = s->lastStart;
    s->Place(n, at);
    s->cursor = std::max(s->cursor, at + n->delay + n->Span());
  }
  return *this;
}

Sequence& Sequence::Insert(float seconds, Tween t) {
  if (auto* s = Seq()) {
    detail::TweenNode* n = Take(t);
    // Negative and NaN times become 0. Inserting before the cursor leaves the cursor where it is
    // unless the tween ends later.
    const double at = std::max(0.f, seconds);
    s->Place(n, at);
    s->lastStart = at;
    s->cursor = std::max(s->cursor, at + n->delay + n->Span());
  }
  return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
  if (auto* s = Seq()) {
    s->cursor += std::max(0.f, seconds);
    // An interval places no node, so the new end is passed on explicitly. lastStart stays, so a
    // following Join still lines up with the earlier tween.
    s->Grow(s->cursor);
  }
  return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> fn) {
  if (auto* s = Seq()) s->PlaceCallback(std::move(fn), s->cursor);
  return *this;
}

Sequence& Sequence::InsertCallback(float seconds, std::function<void()> fn) {
  if (auto* s = Seq()) s->PlaceCallback(std::move(fn), std::max(0.f, seconds));
  return *this;
}

}  // namespace eng
