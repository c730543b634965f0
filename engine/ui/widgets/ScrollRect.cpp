/*
 * Moves a content rect inside a view rect by drag, wheel, leftover velocity and elastic return.
 * Each of these measures both rects in the view's local space with UpdateBounds, and
 * CalculateOffset says how far a proposed move would pull an edge inside the view. Drag and wheel
 * events move the content at once; LateUpdate then adds spring and glide, and compares the result
 * with the snapshot of the previous frame. That snapshot also gives the drag's speed, so it may be
 * replaced only after the velocity is computed.
 */
#include "engine/ui/widgets/ScrollRect.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/reflect/FieldCodecs.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectUtility.h"
#include "engine/ui/UiCanvasSystem.h"

namespace eng {

namespace {
// Resistance curve: the pull shown for a given overshoot, with the same sign, always short of
// viewSize. An overshoot of 100 in a view of 200 gives (1 - 1 / 1.275) * 200, about 43.
float RubberDelta(float overStretching, float viewSize) {
  if (viewSize <= 0.f) return 0.f;
  const float s = overStretching < 0.f ? -1.f : 1.f;
  return (1.f - (1.f / ((std::fabs(overStretching) * 0.55f / viewSize) + 1.f))) * viewSize * s;
}
const Camera* EventCam(const Component* c) {
  const Canvas* canvas = Canvas::Of(c->gameObject());
  return canvas ? canvas->eventCamera() : nullptr;
}
}  // namespace

RectTransform* ScrollRect::viewRect() const {
  if (RectTransform* v = viewport.Get()) return v;
  return dynamic_cast<RectTransform*>(transform());
}

// Without a previous snapshot the next LateUpdate only records one, so enabling does not itself
// fire onValueChanged.
void ScrollRect::OnEnable() {
  hasPrev_ = false;
  velocity_ = Vector2(0.f);
}

void ScrollRect::OnDisable() {
  dragging_ = false;
  scrolling_ = false;
  velocity_ = Vector2(0.f);
}

// Bounds read before a pending layout would be stale. The rebuildingLayout check keeps a call made
// from inside a layout pass from starting another.
void ScrollRect::EnsureLayoutHasRebuilt() {
  if (auto* sys = UiCanvasSystem::Current(); sys && !sys->rebuildingLayout()) sys->Update();
}

// Box around the content's four corners in the view's space, so scale or rotation between the two
// is accounted for. Stays zero when either rect is missing.
ScrollRect::Bounds2 ScrollRect::GetContentBounds() const {
  Bounds2 b;
  RectTransform* c = content.Get();
  RectTransform* v = viewRect();
  if (!c || !v) return b;
  const auto corners = c->GetWorldCorners();
  const Matrix4x4 toView = v->worldToLocalMatrix();
  Vector2 mn(1e30f), mx(-1e30f);
  for (const Vector3& w : corners) {
    const Vector2 p(toView * Vector4(w, 1.f));
    mn = glm::min(mn, p);
    mx = glm::max(mx, p);
  }
  b.min = mn;
  b.max = mx;
  return b;
}

void ScrollRect::UpdateBounds() {
  RectTransform* v = viewRect();
  if (!v) return;
  const Rect r = v->rect();
  viewBounds_.min = r.min();
  viewBounds_.max = r.max();
  contentBounds_ = GetContentBounds();
  RectTransform* c = content.Get();
  if (!c) return;
  // Content smaller than the view counts as the view's size, placed by its pivot.
  Vector2 size = contentBounds_.size();
  Vector2 center = contentBounds_.center();
  const Vector2 excess = viewBounds_.size() - size;
  const Vector2 pivot = c->pivot();
  for (int a = 0; a < 2; ++a) {
    if (excess[a] > 0.f) {
      // The missing size is added on the side away from the pivot. Content 100 high at 100..200 in
      // a view of 0..200 with pivot 1 has its centre moved from 150 to 100, giving 0..200: resting
      // at the top needs no correction.
      center[a] -= excess[a] * (pivot[a] - 0.5f);
      size[a] = viewBounds_.size()[a];
    }
  }
  contentBounds_.min = center - size * 0.5f;
  contentBounds_.max = center + size * 0.5f;
}

// Correction to add to a move of `delta` so that no gap shows at an edge; zero while the content
// covers the view. With a view of 0..200 and content at -50..350, a move of +80 puts the left edge
// at 30 and returns -30.
Vector2 ScrollRect::CalculateOffset(const Vector2& delta) const {
  Vector2 offset(0.f);
  if (movementType == MovementType::Unrestricted) return offset;
  const Vector2 mn = contentBounds_.min + delta;
  const Vector2 mx = contentBounds_.max + delta;
  if (horizontal) {
    if (mn.x > viewBounds_.min.x)
      offset.x = viewBounds_.min.x - mn.x;
    else if (mx.x < viewBounds_.max.x)
      offset.x = viewBounds_.max.x - mx.x;
  }
  if (vertical) {
    if (mx.y < viewBounds_.max.y)
      offset.y = viewBounds_.max.y - mx.y;
    else if (mn.y > viewBounds_.min.y)
      offset.y = viewBounds_.min.y - mn.y;
  }
  return offset;
}

void ScrollRect::SetContentAnchoredPosition(Vector2 position) {
  RectTransform* c = content.Get();
  if (!c) return;
  const Vector2 now = c->anchoredPosition();
  if (!horizontal) position.x = now.x;
  if (!vertical) position.y = now.y;
  // The bounds follow only a real move, so callers can go on using them afterwards.
  if (position != now) {
    c->SetAnchoredPosition(position);
    UpdateBounds();
  }
}

void ScrollRect::OnInitializePotentialDrag(PointerEventData& e) {
  if (e.button != PointerButton::Left) return;
  velocity_ = Vector2(0.f);
}

void ScrollRect::OnBeginDrag(PointerEventData& e) {
  if (e.button != PointerButton::Left || !isActiveAndEnabled() || !content.Get()) return;
  UpdateBounds();
  Vector2 local;
  if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(viewRect(), e.position, EventCam(this), local)) return;
  // Both start points are kept for the whole drag: OnDrag works from them and not from the last
  // event, so rounding and edge resistance do not add up.
  pointerStartLocalCursor_ = local;
  contentStartPosition_ = content->anchoredPosition();
  dragging_ = true;
}

void ScrollRect::OnDrag(PointerEventData& e) {
  if (!dragging_ || e.button != PointerButton::Left || !isActiveAndEnabled() || !content.Get()) return;
  Vector2 local;
  if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(viewRect(), e.position, EventCam(this), local)) return;
  // CalculateOffset shifts contentBounds_ by the move from the present position, so the bounds
  // must match where the content is now.
  UpdateBounds();
  Vector2 position = contentStartPosition_ + (local - pointerStartLocalCursor_);
  // Past an edge the content follows with resistance (elastic) or not at all (clamped).
  const Vector2 offset = CalculateOffset(position - content->anchoredPosition());
  // The full correction puts the content on the edge; elastic movement then gives part of it back.
  // An offset of -100 in a view of 200 leaves the content about 43 past the edge.
  position += offset;
  if (movementType == MovementType::Elastic) {
    if (offset.x != 0.f) position.x -= RubberDelta(offset.x, viewBounds_.size().x);
    if (offset.y != 0.f) position.y -= RubberDelta(offset.y, viewBounds_.size().y);
  }
  SetContentAnchoredPosition(position);
}

// velocity_ is kept, and LateUpdate turns it into the glide.
void ScrollRect::OnEndDrag(PointerEventData& e) {
  if (e.button != PointerButton::Left) return;
  dragging_ = false;
}

void ScrollRect::OnScroll(PointerEventData& e) {
  if (!isActiveAndEnabled() || !content.Get()) return;
  EnsureLayoutHasRebuilt();
  UpdateBounds();
  Vector2 delta = e.scrollDelta;
  delta.y *= -1.f;  // wheel up shows what is above
  // A view with one axis takes the stronger wheel component, so a sideways wheel also scrolls a
  // vertical list.
  if (vertical && !horizontal) {
    if (std::fabs(delta.x) > std::fabs(delta.y)) delta.y = delta.x;
    delta.x = 0.f;
  }
  if (horizontal && !vertical) {
    if (std::fabs(delta.y) > std::fabs(delta.x)) delta.x = delta.y;
    delta.y = 0.f;
  }
  // Holds until the end of the next LateUpdate, where it makes the elastic return three times
  // slower.
  scrolling_ = true;
  Vector2 position = content->anchoredPosition() + delta * scrollSensitivity;
  if (movementType == MovementType::Clamped) position += CalculateOffset(position - content->anchoredPosition());
  SetContentAnchoredPosition(position);
  UpdateBounds();
}

void ScrollRect::LateUpdate() {
  RectTransform* c = content.Get();
  if (!c) return;
  EnsureLayoutHasRebuilt();
  UpdateBounds();
  // Unscaled time keeps the view moving while game time is slowed or stopped.
  const float dt = Time::unscaledDeltaTime();
  Vector2 offset = CalculateOffset(Vector2(0.f));
  if (dt > 0.f) {
    if (!dragging_ && (offset != Vector2(0.f) || velocity_ != Vector2(0.f))) {
      Vector2 position = c->anchoredPosition();
      for (int a = 0; a < 2; ++a) {
        // The spring goes before the glide on each axis and starts from the glide's velocity, so
        // crossing an edge causes no jump in speed.
        if (movementType == MovementType::Elastic && offset[a] != 0.f) {
          float speed = velocity_[a];
          const float smoothTime = scrolling_ ? elasticity * 3.f : elasticity;
          const float target = position[a] + offset[a];
          position[a] = Mathf::SmoothDamp(position[a], target, speed, std::max(smoothTime, 1e-4f), Mathf::Infinity, dt);
          if (std::fabs(speed) < 1.f) speed = 0.f;
          // The spring only approaches its end: settle once the rest is far below a pixel.
          if (speed == 0.f && std::fabs(target - position[a]) < 0.05f) position[a] = target;
          velocity_[a] = speed;
        } else if (inertia && decelerationRate > 0.f && decelerationRate < 1.f) {
          // v(t) = v0 * rate^t, so the distance over dt is v0 * (rate^dt - 1) / ln(rate).
          const float v0 = velocity_[a];
          // The branch needs a rate strictly between 0 and 1, since ln(1) would divide by zero.
          // With rate 0.135 and v0 = 1000, one second covers about 432 units and leaves a speed of
          // 135.
          const float decay = std::pow(decelerationRate, dt);
          position[a] += v0 * (decay - 1.f) / std::log(decelerationRate);
          velocity_[a] = v0 * decay;
          // Exponential decay never reaches zero by itself; this cutoff ends the glide.
          if (std::fabs(velocity_[a]) < 1.f) velocity_[a] = 0.f;
        } else if (inertia && decelerationRate >= 1.f) {
          position[a] += velocity_[a] * dt;
        } else {
          velocity_[a] = 0.f;
        }
      }
      if (movementType == MovementType::Clamped) position += CalculateOffset(position - c->anchoredPosition());
      SetContentAnchoredPosition(position);
    }
    if (dragging_ && inertia) {
      // This is the content's speed, not the pointer's, so edge resistance lowers it. At 60 frames
      // per second the easing below closes about 15% of the gap per frame.
      const Vector2 newVelocity = (c->anchoredPosition() - prevPosition_) / dt;
      // Eased toward the drag's speed by a fixed share per second, not per frame.
      velocity_ += (newVelocity - velocity_) * (1.f - std::exp(-10.f * dt));
    }
  }
  if (!hasPrev_ || viewBounds_ != prevViewBounds_ || contentBounds_ != prevContentBounds_ ||
      c->anchoredPosition() != prevPosition_) {
    const bool first = !hasPrev_;
    // Taken before the listeners run, so content moved by a listener differs from the snapshot and
    // fires again next frame.
    UpdatePrevData();
    if (!first) onValueChanged.Invoke(normalizedPosition());
  }
  scrolling_ = false;
}

void ScrollRect::UpdatePrevData() {
  RectTransform* c = content.Get();
  prevPosition_ = c ? c->anchoredPosition() : Vector2(0.f);
  prevViewBounds_ = viewBounds_;
  prevContentBounds_ = contentBounds_;
  hasPrev_ = true;
}

// Share of the hidden width lying left of the view: with content 500 wide, a view of 200 and 75
// hidden on the left, 75 / 300 = 0.25. It is not clamped, so a pull past an edge gives values
// below 0 or above 1. With nothing to scroll the answer is just 0 or 1.
float ScrollRect::horizontalNormalizedPosition() {
  UpdateBounds();
  const float hidden = contentBounds_.size().x - viewBounds_.size().x;
  if (hidden <= 0.f || Mathf::Approximately(contentBounds_.size().x, viewBounds_.size().x))
    return viewBounds_.min.x > contentBounds_.min.x ? 1.f : 0.f;
  return (viewBounds_.min.x - contentBounds_.min.x) / hidden;
}

float ScrollRect::verticalNormalizedPosition() {
  UpdateBounds();
  const float hidden = contentBounds_.size().y - viewBounds_.size().y;
  if (hidden <= 0.f || Mathf::Approximately(contentBounds_.size().y, viewBounds_.size().y))
    return viewBounds_.min.y > contentBounds_.min.y ? 1.f : 0.f;
  return (viewBounds_.min.y - contentBounds_.min.y) / hidden;
}

Vector2 ScrollRect::normalizedPosition() { return {horizontalNormalizedPosition(), verticalNormalizedPosition()}; }

void ScrollRect::SetNormalizedPosition(const Vector2& p) {
  SetNormalizedPositionOnAxis(p.x, 0);
  SetNormalizedPositionOnAxis(p.y, 1);
}

// Inverse of the normalised getters: 0.25 with 300 hidden puts the content's lower edge 75 before
// the view's. It writes the local position directly, so it also moves an axis on which scrolling
// is turned off.
void ScrollRect::SetNormalizedPositionOnAxis(float value, int axis) {
  RectTransform* c = content.Get();
  if (!c) return;
  EnsureLayoutHasRebuilt();
  UpdateBounds();
  const float hidden = contentBounds_.size()[axis] - viewBounds_.size()[axis];
  const float contentMin = viewBounds_.min[axis] - value * hidden;
  // Content bounds are in the view's space: convert the shift into the content's parent.
  const float shift = contentMin - contentBounds_.min[axis];
  Vector3 lp = c->localPosition();
  const float newPos = lp[axis] + shift;
  if (std::fabs(lp[axis] - newPos) > 0.01f) {
    lp[axis] = newPos;
    c->SetLocalPosition(lp);
    // Otherwise an earlier glide would carry the content away from the place just set.
    velocity_[axis] = 0.f;
    UpdateBounds();
  }
}

void ScrollRect::Fields(FieldTable<ScrollRect>& t) {
  ENG_FIELD_LIST(t, content, viewport, horizontal, vertical, movementType, elasticity, inertia, decelerationRate,
                 scrollSensitivity);
}

}  // namespace eng
