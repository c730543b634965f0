#include "engine/tween/TweenNode.h"

#include <algorithm>

namespace eng::detail {

float TweenNode::Shape(float t) const {
  t = std::clamp(t, 0.f, 1.f);
  if (curve) return curve(t);
  return EaseEvaluate(ease, t, overshoot);
}

void TweenNode::GotoActive(double t, bool completion) {
  if (!started) {
    started = true;
    Begin();
    if (onStart) onStart();
    if (killed) return;
  }
  if (t < 0) t = 0;
  const bool finite = !Infinite();
  const int count = loops < 1 ? 1 : loops;
  bool finishing = finite && t >= Span();
  int loop;
  double local;
  if (duration <= 0.f) {
    loop = finite ? count - 1 : 0;
    local = 1;
    finishing = finite;
  } else if (finishing) {
    loop = count - 1;
    local = 1;
  } else {
    loop = static_cast<int>(std::floor(t / duration));
    local = (t - loop * static_cast<double>(duration)) / duration;
  }
  float l = static_cast<float>(local);
  if (loopType == LoopType::Yoyo && loop % 2 == 1) l = 1.f - l;
  Apply(Shape(l), loopType == LoopType::Incremental ? loop : 0);
  if (killed) return;
  if (onUpdate) onUpdate();
  if (killed) return;
  const int done = finishing ? count : loop;
  while (loopsDone < done) {
    ++loopsDone;
    if (onStepComplete) onStepComplete();
    if (killed) return;
  }
  if (finishing && !completed) {
    completed = true;
    if (completion && onComplete) onComplete();
  }
}

void TweenNode::GotoEnd(bool completion) {
  if (Infinite()) {
    // Endless: the end of the first loop's shape, then done.
    if (!started) {
      started = true;
      Begin();
      if (onStart) onStart();
      if (killed) return;
    }
    Apply(Shape(loopType == LoopType::Yoyo ? 1.f : 1.f), 0);
    if (killed) return;
    if (!completed) {
      completed = true;
      if (completion && onComplete) onComplete();
    }
    return;
  }
  GotoActive(Span(), completion);
}

void SequenceNode::Place(TweenNode* node, double at) {
  node->parent = this;
  if (node->Infinite()) node->loops = 1;  // a sequence needs an end
  node->speedBased = false;               // its length must be known now
  Item item;
  item.node = node;
  item.at = at < 0 ? 0 : at;
  items.push_back(std::move(item));
  Grow(items.back().at + node->delay + node->Span());
}

void SequenceNode::PlaceCallback(std::function<void()> fn, double at) {
  Item item;
  item.callback = std::move(fn);
  item.at = at < 0 ? 0 : at;
  items.push_back(std::move(item));
  Grow(items.back().at);
}

void SequenceNode::Rewind() {
  if (!started) return;
  for (auto it = items.rbegin(); it != items.rend(); ++it)
    if (it->node && !it->node->killed) it->node->Rewind();
}

void SequenceNode::Apply(float e, int loop) {
  const double len = duration;
  double u = std::clamp(static_cast<double>(e) * len, 0.0, len);
  const bool backward = loopType == LoopType::Yoyo && loop % 2 == 1;
  if (loop != lastLoop_) {
    // Callbacks left in the pass that just ended run before the next pass starts.
    if (!(loopType == LoopType::Yoyo && lastLoop_ % 2 == 1)) {
      for (auto& it : items) {
        if (it.callback && !it.fired) {
          it.fired = true;
          it.callback();
          if (killed) return;
        }
      }
    }
    for (auto& it : items) it.fired = false;
    lastLoop_ = loop;
  }
  // Not started yet: back to their start values, latest first.
  for (auto it = items.rbegin(); it != items.rend(); ++it) {
    TweenNode* n = it->node;
    if (n && !n->killed && u < it->at + n->delay) n->Rewind();
  }
  // Finished: their end values, in order.
  for (auto& it : items) {
    TweenNode* n = it.node;
    if (n && !n->killed && u >= it.at + n->delay + n->Span()) n->GotoActive(n->Span());
    if (killed) return;
  }
  // Running: the value at this moment, in order (a later one wins on a shared target).
  for (auto& it : items) {
    TweenNode* n = it.node;
    if (!n || n->killed) continue;
    const double start = it.at + n->delay;
    if (u >= start && u < start + n->Span()) n->GotoActive(u - start);
    if (killed) return;
  }
  if (!backward) {
    for (auto& it : items) {
      if (it.callback && !it.fired && u >= it.at) {
        it.fired = true;
        it.callback();
        if (killed) return;
      }
    }
  }
  lastU_ = u;
}

}  // namespace eng::detail
