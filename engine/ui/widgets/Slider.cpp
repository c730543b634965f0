/*
 * Turns a value within a range into anchors for a fill and a handle, and pointer positions back
 * into a value. UpdateDrag finds the pointer's fraction along the click area, SetNormalizedValue
 * maps it to the range, and UpdateVisuals places the rects. Changes to the limits or to rounding
 * pass the value through Set again, so listeners hear if it had to move.
 */
#include "engine/ui/widgets/Slider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/math/Mathf.h"
#include "engine/reflect/FieldCodecs.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectUtility.h"

namespace eng {

float Slider::ClampValue(float v) const {
  // The limits may be given in reverse, while std::clamp needs them in order.
  const float lo = std::min(minValue_, maxValue_), hi = std::max(minValue_, maxValue_);
  float c = std::clamp(v, lo, hi);
  if (wholeNumbers_) c = std::round(c);
  return c;
}

// Works for reversed limits too: from 10 to 0, the value 7.5 gives -2.5 / -10 = 0.25. Equal limits
// would divide by zero and count as 0.
float Slider::normalizedValue() const {
  if (Mathf::Approximately(minValue_, maxValue_)) return 0.f;
  return std::clamp((value_ - minValue_) / (maxValue_ - minValue_), 0.f, 1.f);
}

void Slider::SetNormalizedValue(float v) { SetValue(minValue_ + (maxValue_ - minValue_) * std::clamp(v, 0.f, 1.f)); }

void Slider::Set(float v, bool notify) {
  const float c = ClampValue(v);
  if (c == value_) {
    // An unchanged value can still need a redraw: at 5, raising the maximum from 10 to 20 moves
    // the fraction from 0.5 to 0.25 without an event.
    UpdateVisuals();
    return;
  }
  value_ = c;
  UpdateVisuals();
  if (notify) onValueChanged.Invoke(value_);
}

void Slider::SetDirection(Direction d) {
  direction_ = d;
  UpdateVisuals();
}
void Slider::SetMinValue(float v) {
  minValue_ = v;
  Set(value_, true);
}
void Slider::SetMaxValue(float v) {
  maxValue_ = v;
  Set(value_, true);
}
void Slider::SetWholeNumbers(bool on) {
  wholeNumbers_ = on;
  Set(value_, true);
}

void Slider::UpdateVisuals() {
  const int a = axis();
  const float nv = normalizedValue();
  if (RectTransform* f = fillRect.Get()) {
    Vector2 mn = f->anchorMin(), mx = f->anchorMax();
    if (reverse()) {
      // Reversed, the fill grows from the far end: 0.3 covers anchors 0.7 to 1, and the handle
      // sits at 0.7.
      mn[a] = 1.f - nv;
      mx[a] = 1.f;
    } else {
      mn[a] = 0.f;
      mx[a] = nv;
    }
    f->SetAnchors(mn, mx);
  }
  if (RectTransform* h = handleRect.Get()) {
    Vector2 mn = h->anchorMin(), mx = h->anchorMax();
    mn[a] = mx[a] = reverse() ? 1.f - nv : nv;
    h->SetAnchors(mn, mx);
  }
}

// The handle's parent comes first because the handle's anchors are fractions of that rect. Null
// when neither rect has a parent, and dragging then does nothing.
RectTransform* Slider::clickRect() const {
  if (RectTransform* h = handleRect.Get(); h && h->parentRectTransform()) return h->parentRectTransform();
  if (RectTransform* f = fillRect.Get(); f && f->parentRectTransform()) return f->parentRectTransform();
  return nullptr;
}

void Slider::UpdateDrag(const PointerEventData& e) {
  RectTransform* area = clickRect();
  if (!area) return;
  const Rect r = area->rect();
  if (r.size()[axis()] <= 0.f) return;
  const Canvas* canvas = Canvas::Of(gameObject());
  Vector2 local;
  if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(area, e.position, canvas ? canvas->eventCamera() : nullptr,
                                                                local))
    return;
  // Measured from the rect's corner instead of its pivot: 50 along a width of 200 gives 0.25, or
  // 0.75 when reversed.
  local -= r.position();
  const float t = std::clamp((local - offset_)[axis()] / r.size()[axis()], 0.f, 1.f);
  SetNormalizedValue(reverse() ? 1.f - t : t);
}

void Slider::OnPointerDown(PointerEventData& e) {
  if (e.button != PointerButton::Left || !isActiveAndEnabled() || !IsInteractable()) return;
  Selectable::OnPointerDown(e);
  // Drops the offset of an earlier grab, which would shift a press beside the handle.
  offset_ = Vector2(0.f);
  const Canvas* canvas = Canvas::Of(gameObject());
  const Camera* cam = canvas ? canvas->eventCamera() : nullptr;
  RectTransform* h = handleRect.Get();
  if (h && RectTransformUtility::RectangleContainsScreenPoint(h, e.position, cam)) {
    // Grabbing the handle keeps it under the finger instead of jumping its centre there.
    Vector2 local;
    if (RectTransformUtility::ScreenPointToLocalPointInRectangle(h, e.position, cam, local)) offset_ = local;
  } else {
    UpdateDrag(e);
  }
}

void Slider::OnDrag(PointerEventData& e) {
  if (e.button != PointerButton::Left || !isActiveAndEnabled() || !IsInteractable()) return;
  UpdateDrag(e);
}

void Slider::OnEnable() {
  Selectable::OnEnable();
  // Assigned directly, so bringing the value into range here does not notify listeners.
  value_ = ClampValue(value_);
  UpdateVisuals();
}

void Slider::OnValidate() {
  Selectable::OnValidate();
  value_ = ClampValue(value_);
  UpdateVisuals();
}

// The table binds the raw members, so limits and value can be written in any order; OnEnable and
// OnValidate clamp afterwards.
void Slider::Fields(FieldTable<Slider>& t) {
  t.Base<Selectable>();
  t.Field("fillRect", &Slider::fillRect);
  t.Field("handleRect", &Slider::handleRect);
  t.Field("direction", &Slider::direction_);
  t.Field("minValue", &Slider::minValue_);
  t.Field("maxValue", &Slider::maxValue_);
  t.Field("wholeNumbers", &Slider::wholeNumbers_);
  t.Field("value", &Slider::value_);
}

}  // namespace eng
