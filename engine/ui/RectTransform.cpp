/*
 * Derives a rectangle from anchors, pivot and sizeDelta, and keeps it in step with the parent's.
 * The setters that reshape it read the anchored position first, change their field, then call
 * Apply, which recomputes rect_ and the local position. From there AfterRectChanged passes the old
 * and new rectangles to the children, which do the same in turn, and then tells size listeners.
 * Most of these setters also queue a layout rebuild. rect_ is a cache that children read through
 * parentRect, so it must be current before they are visited.
 */
#include "engine/ui/RectTransform.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/reflect/FieldCodecs.h"
#include "engine/ui/layout/LayoutRebuilder.h"

namespace eng {

// In a parent 800 wide, anchors 0 and 1 with a sizeDelta of -20 give a width of 780; a pivot of
// 0.5 then puts xMin at -390, which keeps the pivot at the local origin.
Rect RectTransform::RectFor(const Vector2& parentSize) const {
  const Vector2 size = parentSize * (anchorMax_ - anchorMin_) + sizeDelta_;
  return Rect(-pivot_ * size, size);
}

Vector2 RectTransform::AnchorReference(const Rect& parent) const {
  const Vector2 anchor = anchorMin_ + (anchorMax_ - anchorMin_) * pivot_;
  return parent.position() + parent.size() * anchor;
}

RectTransform* RectTransform::parentRectTransform() const { return dynamic_cast<RectTransform*>(parent()); }

// With a zero rectangle the anchors have no effect: the size is sizeDelta and the anchored
// position equals the local position.
Rect RectTransform::parentRect() const {
  const RectTransform* p = parentRectTransform();
  return p ? p->rect_ : Rect();
}

Vector2 RectTransform::anchoredPosition() const {
  return Vector2(localPosition()) - AnchorReference(parentRect());
}

Vector3 RectTransform::anchoredPosition3D() const {
  const Vector2 a = anchoredPosition();
  return {a.x, a.y, localPosition().z};
}

Vector2 RectTransform::offsetMin() const { return anchoredPosition() - sizeDelta_ * pivot_; }
Vector2 RectTransform::offsetMax() const { return anchoredPosition() + sizeDelta_ * (Vector2(1.f) - pivot_); }

// Callers must read keepAnchored before they touch anchors or pivot, because anchoredPosition is
// computed from them and would already give a shifted value. The local z is left alone.
void RectTransform::Apply(const Vector2& keepAnchored) {
  const Rect before = rect_;
  const Rect parent = parentRect();
  rect_ = RectFor(parent.size());
  const Vector2 p = AnchorReference(parent) + keepAnchored;
  SetLocalPosition({p.x, p.y, localPosition().z});
  AfterRectChanged(before);
}

// Children are settled before the listeners here run, so a listener sees its direct and deeper
// rects updated. A child with fixed size is still moved, but its own rect_ stays equal and the
// walk ends there.
void RectTransform::AfterRectChanged(const Rect& before) {
  if (rect_ == before || gameObject() == nullptr) return;  // detached probes have no tree
  for (Transform* c : children())
    if (auto* rc = dynamic_cast<RectTransform*>(c)) rc->ParentRectChanged(before, rect_);
  // A pivot change alone shifts the rectangle without resizing it, so it reaches the children but
  // not the size listeners.
  if (rect_.size() == before.size()) return;
  for (const auto& comp : gameObject()->components())
    if (auto* l = dynamic_cast<IRectDimensionsListener*>(comp.get()); l && !comp->IsDestroying())
      l->OnRectTransformDimensionsChange();
  dimensionsChanged.Invoke();
}

// The old rectangle has to be passed in: the parent's rect_ already holds the new one, so
// anchoredPosition would measure from the wrong point here.
void RectTransform::ParentRectChanged(const Rect& oldParent, const Rect& newParent) {
  const Vector2 keep = Vector2(localPosition()) - AnchorReference(oldParent);
  const Rect before = rect_;
  rect_ = RectFor(newParent.size());
  const Vector2 p = AnchorReference(newParent) + keep;
  SetLocalPosition({p.x, p.y, localPosition().z});
  AfterRectChanged(before);
}

void RectTransform::SetAnchorMin(const Vector2& v) {
  if (v == anchorMin_) return;
  const Vector2 keep = anchoredPosition();
  anchorMin_ = v;
  Apply(keep);
  LayoutRebuilder::MarkLayoutForRebuild(this);
}

void RectTransform::SetAnchorMax(const Vector2& v) {
  if (v == anchorMax_) return;
  const Vector2 keep = anchoredPosition();
  anchorMax_ = v;
  Apply(keep);
  LayoutRebuilder::MarkLayoutForRebuild(this);
}

// Sets both anchors before one Apply, so children and listeners see a single change instead of a
// passing state with only one anchor moved.
void RectTransform::SetAnchors(const Vector2& min, const Vector2& max) {
  if (min == anchorMin_ && max == anchorMax_) return;
  const Vector2 keep = anchoredPosition();
  anchorMin_ = min;
  anchorMax_ = max;
  Apply(keep);
  LayoutRebuilder::MarkLayoutForRebuild(this);
}

// The size does not depend on the pivot, so no layout rebuild is queued.
void RectTransform::SetPivot(const Vector2& v) {
  if (v == pivot_) return;
  const Vector2 keep = anchoredPosition();
  pivot_ = v;
  Apply(keep);
}

void RectTransform::SetSizeDelta(const Vector2& v) {
  if (v == sizeDelta_) return;
  const Vector2 keep = anchoredPosition();
  sizeDelta_ = v;
  Apply(keep);
  LayoutRebuilder::MarkLayoutForRebuild(this);
}

// Only the local position moves. rect_ is relative to the pivot and stays valid, so nothing is
// carried to the children.
void RectTransform::SetAnchoredPosition(const Vector2& v) {
  const Vector2 p = AnchorReference(parentRect()) + v;
  SetLocalPosition({p.x, p.y, localPosition().z});
}

void RectTransform::SetAnchoredPosition3D(const Vector3& v) {
  const Vector2 p = AnchorReference(parentRect()) + Vector2(v);
  SetLocalPosition({p.x, p.y, v.z});
}

// Moves the lower-left corner and holds the upper-right one. From offsets -50 and 50 with pivot
// 0.5, setting -30 gives an offset of 20, sizeDelta 80 and anchored position 10, so the corners
// end at -30 and 50.
void RectTransform::SetOffsetMin(const Vector2& v) {
  const Vector2 offset = v - offsetMin();
  const Vector2 keep = anchoredPosition() + offset * (Vector2(1.f) - pivot_);
  sizeDelta_ -= offset;
  Apply(keep);
  LayoutRebuilder::MarkLayoutForRebuild(this);
}

// The mirror case holds the lower-left corner: from -50 and 50 with pivot 0.5, setting 70 gives
// sizeDelta 120 and anchored position 10.
void RectTransform::SetOffsetMax(const Vector2& v) {
  const Vector2 offset = v - offsetMax();
  const Vector2 keep = anchoredPosition() + offset * pivot_;
  sizeDelta_ += offset;
  Apply(keep);
  LayoutRebuilder::MarkLayoutForRebuild(this);
}

std::array<Vector3, 4> RectTransform::GetLocalCorners() const {
  return {Vector3(rect_.xMin(), rect_.yMin(), 0.f), Vector3(rect_.xMin(), rect_.yMax(), 0.f),
          Vector3(rect_.xMax(), rect_.yMax(), 0.f), Vector3(rect_.xMax(), rect_.yMin(), 0.f)};
}

std::array<Vector3, 4> RectTransform::GetWorldCorners() const {
  std::array<Vector3, 4> c = GetLocalCorners();
  const Matrix4x4 m = localToWorldMatrix();
  // A w of 1 makes the matrix's translation apply to the corner.
  for (Vector3& v : c) v = Vector3(m * Vector4(v, 1.f));
  return c;
}

void RectTransform::GetWorldCorners(Vector3 out[4]) const {
  const auto c = GetWorldCorners();
  for (int i = 0; i < 4; ++i) out[i] = c[static_cast<std::size_t>(i)];
}

// For 300 in a parent 800 wide with anchors 0 and 1, sizeDelta becomes -500; with the anchors
// together it is simply 300.
void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
  const int i = static_cast<int>(axis);
  Vector2 sd = sizeDelta_;
  sd[i] = size - parentRect().size()[i] * (anchorMax_[i] - anchorMin_[i]);
  SetSizeDelta(sd);
}

void RectTransform::SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size) {
  const int axis = (edge == Edge::Top || edge == Edge::Bottom) ? 1 : 0;
  const bool fromEnd = edge == Edge::Top || edge == Edge::Right;
  const float anchor = fromEnd ? 1.f : 0.f;
  Vector2 keep = anchoredPosition();
  anchorMin_[axis] = anchor;
  anchorMax_[axis] = anchor;
  sizeDelta_[axis] = size;
  // Places the pivot so that the near side sits at the inset. With inset 10, size 100 and pivot
  // 0.5, Left gives 60, a span of 10..110 from the left edge, and Right gives -60, a span of
  // -110..-10 from the right edge.
  keep[axis] = fromEnd ? -inset - size * (1.f - pivot_[axis]) : inset + size * pivot_[axis];
  Apply(keep);
  LayoutRebuilder::MarkLayoutForRebuild(this);
}

// Unlike ParentRectChanged, this leaves the local position alone, so the anchored position takes a
// new value measured from the new parent.
void RectTransform::OnParentChanged() {
  const Rect before = rect_;
  rect_ = RectFor(parentRect().size());
  AfterRectChanged(before);
  for (const auto& comp : gameObject()->components())
    if (auto* l = dynamic_cast<IRectHierarchyListener*>(comp.get()); l && !comp->IsDestroying())
      l->OnTransformParentChanged();
  LayoutRebuilder::MarkLayoutForRebuild(this);
}

void RectTransform::OnChildrenChanged() {
  for (const auto& comp : gameObject()->components())
    if (auto* l = dynamic_cast<IRectHierarchyListener*>(comp.get()); l && !comp->IsDestroying())
      l->OnTransformChildrenChanged();
  LayoutRebuilder::MarkLayoutForRebuild(this);
}

void RectTransform::OnActiveSelfChanged() {
  // The parent's layout counts only active children.
  if (RectTransform* p = parentRectTransform()) LayoutRebuilder::MarkLayoutForRebuild(p);
}

RectTransform* RectTransform::CreateChild(const std::string& name, Transform* parent, const Vector2& anchorMin,
                                          const Vector2& anchorMax, const Vector2& anchoredPosition,
                                          const Vector2& size) {
  GameObject* go = GameObject::CreateWith<RectTransform>(name, parent);
  auto* r = static_cast<RectTransform*>(go->transform());
  r->SetAnchors(anchorMin, anchorMax);
  r->SetSizeDelta(size);
  r->SetAnchoredPosition(anchoredPosition);
  return r;
}

// Writes go through the setters, so loading a value also updates the rectangle and the children.
void RectTransform::Fields(FieldTable<RectTransform>& t) {
  t.Property<Vector2>(
      "anchorMin", [](const RectTransform& r) { return r.anchorMin_; },
      [](RectTransform& r, Vector2 v) { r.SetAnchorMin(v); });
  t.Property<Vector2>(
      "anchorMax", [](const RectTransform& r) { return r.anchorMax_; },
      [](RectTransform& r, Vector2 v) { r.SetAnchorMax(v); });
  t.Property<Vector2>(
      "pivot", [](const RectTransform& r) { return r.pivot_; }, [](RectTransform& r, Vector2 v) { r.SetPivot(v); });
  t.Property<Vector2>(
      "sizeDelta", [](const RectTransform& r) { return r.sizeDelta_; },
      [](RectTransform& r, Vector2 v) { r.SetSizeDelta(v); });
  t.Property<Vector2>(
      "anchoredPosition", [](const RectTransform& r) { return r.anchoredPosition(); },
      [](RectTransform& r, Vector2 v) { r.SetAnchoredPosition(v); });
  t.Property<std::vector<std::string>>(
      "classList", [](const RectTransform& r) { return r.classList_; },
      [](RectTransform& r, std::vector<std::string> names) {
        // Adding names one by one drops empty and repeated ones: "a", "", "a" is stored as just
        // "a".
        r.classList_.clear();
        for (const auto& n : names) r.AddToClassList(n);
      });
}

void RectTransform::AddToClassList(const std::string& className) {
  if (className.empty() || ClassListContains(className)) return;
  classList_.push_back(className);
}

void RectTransform::RemoveFromClassList(const std::string& className) { std::erase(classList_, className); }

bool RectTransform::ClassListContains(const std::string& className) const {
  return std::find(classList_.begin(), classList_.end(), className) != classList_.end();
}

}  // namespace eng
