/*
 * Works out which graphics a mask clips, hides or shields from rays. Two queries walk from a
 * graphic up through its parents, gathering active masks, and stop after an object whose enabled
 * canvas overrides sorting. RectMask2D leaves its result in the graphic as a clip rectangle and a
 * culled flag, while Mask yields a nesting count. Enabling or disabling either kind dirties the
 * graphics below it and the canvas order.
 */
#include "engine/ui/Mask.h"

#include <atomic>
#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/reflect/FieldCodecs.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectUtility.h"
#include "engine/ui/UiCanvasSystem.h"

namespace eng {

namespace {
// Counts constructed Mask objects, enabled or not, so that Of can skip its component search at
// zero. Relaxed order is enough because no other data is published through it.
std::atomic<int> gLiveMasks{0};

// Takes the box around all four corners, since rotation can put the extremes at any of them: a 100
// by 100 square turned 45 degrees gives about 141 by 141.
Rect WorldRect(const RectTransform* rt) {
  const auto c = rt->GetWorldCorners();
  float x0 = c[0].x, x1 = c[0].x, y0 = c[0].y, y1 = c[0].y;
  for (const Vector3& v : c) {
    x0 = std::min(x0, v.x);
    x1 = std::max(x1, v.x);
    y0 = std::min(y0, v.y);
    y1 = std::max(y1, v.y);
  }
  return Rect::MinMaxRect(x0, y0, x1, y1);
}

void Redraw(Component* c) {
  if (!c->gameObject()) return;
  for (Graphic* g : c->gameObject()->GetComponentsInChildren<Graphic>()) g->SetVerticesDirty();
  if (auto* sys = UiCanvasSystem::Current()) sys->MarkOrderDirty();
}
}  // namespace

Mask::Mask() { ++gLiveMasks; }
Mask::~Mask() { --gLiveMasks; }

const Mask* Mask::Of(const Graphic& g) {
  if (gLiveMasks.load(std::memory_order_relaxed) == 0 || !g.gameObject()) return nullptr;
  const Mask* mask = g.gameObject()->GetComponent<Mask>();
  return mask && mask->graphic() == &g ? mask : nullptr;
}

bool RectMask2D::IsRaycastLocationValid(const Vector2& screenPoint, const Camera* eventCamera) const {
  auto* rt = dynamic_cast<const RectTransform*>(transform());
  return !rt || RectTransformUtility::RectangleContainsScreenPoint(rt, screenPoint, eventCamera, padding);
}

Rect RectMask2D::worldClipRect() const {
  auto* rt = dynamic_cast<const RectTransform*>(transform());
  if (!rt) return Rect();
  Rect r = WorldRect(rt);
  // Padding is in local units but the corners are in world units, hence the scale: padding.x of 10
  // at scale 2 moves the left edge by 20.
  const Vector3 s = rt->lossyScale();
  r = Rect::MinMaxRect(r.xMin() + padding.x * s.x, r.yMin() + padding.y * s.y, r.xMax() - padding.z * s.x,
                       r.yMax() - padding.w * s.y);
  return r;
}

void RectMask2D::ApplyClipping(Graphic& g) {
  // Reset first, so a graphic that has left its masks keeps no old result. clipRect_ has meaning
  // only while hasClip_ is set.
  g.hasClip_ = false;
  g.culled_ = false;
  if (!g.maskable() || !g.rectTransform()) return;
  Rect clip;
  for (const GameObject* o = g.gameObject(); o; o = o->ParentObject()) {
    bool stop = false;
    for (const auto& c : o->components()) {
      if (auto* m = dynamic_cast<const RectMask2D*>(c.get()); m && m->isActiveAndEnabled()) {
        const Rect r = m->worldClipRect();
        clip = g.hasClip_ ? Rect::MinMaxRect(std::max(clip.xMin(), r.xMin()), std::max(clip.yMin(), r.yMin()),
                                             std::min(clip.xMax(), r.xMax()), std::min(clip.yMax(), r.yMax()))
                          : r;
        g.hasClip_ = true;
      }
      // Masks do not reach past a canvas that sorts itself.
      if (auto* cv = dynamic_cast<const Canvas*>(c.get()); cv && cv->enabled() && cv->overrideSorting()) stop = true;
    }
    // Tested after the whole component list, so masks on the canvas's own object count whatever
    // the component order.
    if (stop) break;
  }
  if (!g.hasClip_) return;
  // Masks that do not overlap give a negative size: 0..40 and 60..100 meet as 60..40, width -20,
  // stored as 0.
  if (clip.width < 0.f) clip.width = 0.f;
  if (clip.height < 0.f) clip.height = 0.f;
  g.clipRect_ = clip;
  const Rect mine = WorldRect(g.rectTransform());
  g.culled_ = !(mine.xMax() > clip.xMin() && mine.xMin() < clip.xMax() && mine.yMax() > clip.yMin() &&
                mine.yMin() < clip.yMax());
}

void RectMask2D::OnEnable() { Redraw(this); }
void RectMask2D::OnDisable() { Redraw(this); }

void RectMask2D::Fields(FieldTable<RectMask2D>& t) { ENG_FIELD_LIST(t, padding); }

bool Mask::IsRaycastLocationValid(const Vector2& screenPoint, const Camera* eventCamera) const {
  auto* rt = dynamic_cast<const RectTransform*>(transform());
  return !rt || RectTransformUtility::RectangleContainsScreenPoint(rt, screenPoint, eventCamera);
}

// Starts at the graphic's own object, so the graphic of a lone mask gets 1 and a maskable child
// below it also gets 1.
int Mask::StencilDepth(const Graphic& g) {
  if (!g.maskable()) return 0;
  int depth = 0;
  for (const GameObject* o = g.gameObject(); o; o = o->ParentObject()) {
    bool stop = false;
    for (const auto& c : o->components()) {
      if (auto* m = dynamic_cast<const Mask*>(c.get()); m && m->isActiveAndEnabled()) ++depth;
      if (auto* cv = dynamic_cast<const Canvas*>(c.get()); cv && cv->enabled() && cv->overrideSorting()) stop = true;
    }
    if (stop) break;
  }
  return depth;
}

void Mask::OnEnable() { Redraw(this); }
void Mask::OnDisable() { Redraw(this); }

void Mask::Fields(FieldTable<Mask>& t) { ENG_FIELD_LIST(t, showMaskGraphic); }

}  // namespace eng
