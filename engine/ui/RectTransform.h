#pragma once
#include <string>
// A Transform that also holds a rectangle: anchors in the parent's rectangle (0..1 per axis),
// a pivot inside its own rectangle, the pivot's offset from the anchor point and the size
// beyond the anchors. With anchors together the rectangle has a fixed size (sizeDelta);
// with anchors apart it stretches with the parent and sizeDelta is what it adds on top.
//
// Storage is the Transform's local position: anchoredPosition is derived from it and the
// parent's rectangle, so tweens and code moving localPosition stay consistent. When a
// rectangle changes, the local positions of its children move so that their anchored
// positions stay what they were (stretched children change size as well).
#include <array>

#include "engine/core/Event.h"
#include "engine/core/Transform.h"
#include "engine/math/Rect.h"
#include "engine/reflect/FieldTable.h"

namespace eng {

// Components on a rect's object that want to hear of its size changing.
class IRectDimensionsListener {
 public:
  virtual ~IRectDimensionsListener() = default;
  virtual void OnRectTransformDimensionsChange() = 0;
};

// Components that want to hear of the parent or the children changing (layout, canvases).
class IRectHierarchyListener {
 public:
  virtual ~IRectHierarchyListener() = default;
  virtual void OnTransformParentChanged() {}
  virtual void OnTransformChildrenChanged() {}
};

class RectTransform : public Transform {
 public:
  enum class Edge { Left, Right, Top, Bottom };
  enum class Axis { Horizontal = 0, Vertical = 1 };

  RectTransform() = default;

  Vector2 anchorMin() const { return anchorMin_; }
  Vector2 anchorMax() const { return anchorMax_; }
  Vector2 pivot() const { return pivot_; }
  Vector2 sizeDelta() const { return sizeDelta_; }
  Vector2 anchoredPosition() const;
  Vector3 anchoredPosition3D() const;
  // Offsets of the lower-left and upper-right corners from their anchors.
  Vector2 offsetMin() const;
  Vector2 offsetMax() const;

  void SetAnchorMin(const Vector2& v);
  void SetAnchorMax(const Vector2& v);
  void SetAnchors(const Vector2& min, const Vector2& max);
  // The anchored position is kept, so the rectangle moves around the new pivot.
  void SetPivot(const Vector2& v);
  void SetSizeDelta(const Vector2& v);
  void SetAnchoredPosition(const Vector2& v);
  void SetAnchoredPosition3D(const Vector3& v);
  void SetOffsetMin(const Vector2& v);
  void SetOffsetMax(const Vector2& v);

  // In local space: the pivot is at (0, 0).
  Rect rect() const { return rect_; }
  // Bottom-left, top-left, top-right, bottom-right.
  std::array<Vector3, 4> GetLocalCorners() const;
  std::array<Vector3, 4> GetWorldCorners() const;
  void GetWorldCorners(Vector3 out[4]) const;

  // Size along an axis with the current anchors (sizeDelta absorbs the difference).
  void SetSizeWithCurrentAnchors(Axis axis, float size);
  // Anchors to one edge of the parent, `inset` from it, `size` along that axis.
  void SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size);

  // The rectangle of the parent (a zero rectangle when the parent is not a rect).
  Rect parentRect() const;
  RectTransform* parentRectTransform() const;

  // Fired after the rectangle's size changed (also through a parent's change).
  Event<> dimensionsChanged;

  void OnParentChanged() override;
  void OnChildrenChanged() override;
  void OnActiveSelfChanged() override;

  static void Fields(FieldTable<RectTransform>& t);

  // A new UI object under `parent`, placed by anchors, anchored position and size: how code
  // builds a panel without a template.
  static RectTransform* CreateChild(const std::string& name, Transform* parent, const Vector2& anchorMin,
                                    const Vector2& anchorMax, const Vector2& anchoredPosition, const Vector2& size);

 private:
  friend class UiCanvasSystem;
  Rect RectFor(const Vector2& parentSize) const;
  Vector2 AnchorReference(const Rect& parent) const;
  // Re-derives the rectangle after anchors, size or pivot changed, keeping the anchored
  // position `keep`, and carries the change to children.
  void Apply(const Vector2& keepAnchored);
  void AfterRectChanged(const Rect& before);
  void ParentRectChanged(const Rect& oldParent, const Rect& newParent);

  Vector2 anchorMin_{0.5f, 0.5f};
  Vector2 anchorMax_{0.5f, 0.5f};
  Vector2 pivot_{0.5f, 0.5f};
  Vector2 sizeDelta_{100.f, 100.f};
  Rect rect_{-50.f, -50.f, 100.f, 100.f};
  bool layoutQueued_ = false;  // in the UI system's list of layout roots to rebuild
};

}  // namespace eng
