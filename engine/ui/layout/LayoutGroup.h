/*
 * Declares the components that take part in the layout passes, and the state they carry from one
 * step to the next. A group is both sides of the protocol: it reports its totals to its parent as
 * an element, then sets its children as a controller, so groups nest without special handling. The
 * totals and the child list live in LayoutGroup and are filled by the calculate steps; derived
 * groups add only their own arithmetic and options. Most options are public fields that take
 * effect at the next rebuild, while changes made through setters also mark the layout.
 */
#pragma once
// Layout components: LayoutElement (sizes given in data), the base of layout groups, the
// horizontal and vertical groups, the grid, and ContentSizeFitter. Groups lay out their
// active direct children that do not ignore layout; positions along y are measured down
// from the top edge (inside the padding), as designers read a screen.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/EnumTable.h"
#include "engine/reflect/FieldTable.h"
#include "engine/ui/layout/ILayoutElement.h"
#include "engine/ui/RectTransform.h"

namespace eng {

// The order matters: GetAlignmentOnAxis takes the column as value % 3 and the row as value / 3.
enum class TextAnchor { UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft, LowerCenter, LowerRight };
ENG_ENUM_TABLE(TextAnchor, UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft,
               LowerCenter, LowerRight)

struct RectOffset {
  // Nothing forbids negative sides; they let the content reach past the edge of the group.
  int left = 0, right = 0, top = 0, bottom = 0;
  int horizontal() const { return left + right; }
  int vertical() const { return top + bottom; }
  bool operator==(const RectOffset&) const = default;
  ENG_FIELDS(RectOffset, left, right, top, bottom)
};

// Sizes for layout given by hand; -1 leaves a size to the other elements on the object.
class LayoutElement : public Component, public ILayoutElement, public ILayoutIgnorer {
 public:
  bool WantsUpdate() const override { return false; }
  // Counts only while the component is active and enabled, as LayoutUtility::IsIgnored checks that
  // first.
  bool ignoreLayout() const override { return ignoreLayout_; }
  void SetIgnoreLayout(bool on);
  float minWidth() const override { return minWidth_; }
  float minHeight() const override { return minHeight_; }
  float preferredWidth() const override { return preferredWidth_; }
  float preferredHeight() const override { return preferredHeight_; }
  float flexibleWidth() const override { return flexibleWidth_; }
  float flexibleHeight() const override { return flexibleHeight_; }
  int layoutPriority() const override { return layoutPriority_; }
  void SetMinWidth(float v) { Set(minWidth_, v); }
  void SetMinHeight(float v) { Set(minHeight_, v); }
  void SetPreferredWidth(float v) { Set(preferredWidth_, v); }
  void SetPreferredHeight(float v) { Set(preferredHeight_, v); }
  void SetFlexibleWidth(float v) { Set(flexibleWidth_, v); }
  void SetFlexibleHeight(float v) { Set(flexibleHeight_, v); }
  void SetLayoutPriority(int p);

  // Enabling or disabling changes which elements answer for the object, so both mark the layout
  // even though no value has changed.
  void OnEnable() override { SetDirty(); }
  void OnDisable() override { SetDirty(); }
  static void Fields(FieldTable<LayoutElement>& t);

 private:
  // Takes one of this object's own size fields by reference, so that the six setters share one
  // comparison and one mark.
  void Set(float& field, float v);
  void SetDirty();
  bool ignoreLayout_ = false;
  float minWidth_ = -1.f, minHeight_ = -1.f, preferredWidth_ = -1.f, preferredHeight_ = -1.f;
  float flexibleWidth_ = -1.f, flexibleHeight_ = -1.f;
  // Above the 0 that groups and the interface report, so a size given here wins over the object's
  // own content, even when it is smaller. A field left at -1 still lets the others answer.
  int layoutPriority_ = 1;
};

// Base of the arranging components. It keeps the child list and the totals, and turns hierarchy,
// size and enable events into marks; derived classes supply the calculate and set steps.
class LayoutGroup : public Component,
                    public ILayoutElement,
                    public ILayoutGroup,
                    public IRectDimensionsListener,
                    public IRectHierarchyListener {
 public:
  bool WantsUpdate() const override { return false; }

  // Writing this or childAlignment directly marks nothing; SetPadding and SetChildAlignment do, or
  // SetDirty can be called afterwards.
  RectOffset padding;
  TextAnchor childAlignment = TextAnchor::UpperLeft;
  void SetPadding(const RectOffset& p);
  void SetChildAlignment(TextAnchor a);

  // Collects the children to lay out; groups extend it with their horizontal sizes.
  void CalculateLayoutInputHorizontal() override;
  // Pure, because the base gathers children only in the horizontal step and has no height of its
  // own to report.
  void CalculateLayoutInputVertical() override = 0;
  // The getters return what the last calculate step stored, so after a change they are out of date
  // until the next rebuild.
  float minWidth() const override { return totalMin_.x; }
  float preferredWidth() const override { return totalPreferred_.x; }
  float flexibleWidth() const override { return totalFlexible_.x; }
  float minHeight() const override { return totalMin_.y; }
  float preferredHeight() const override { return totalPreferred_.y; }
  float flexibleHeight() const override { return totalFlexible_.y; }
  // Below LayoutElement's default of 1, so that data on the same object can override the
  // calculated totals.
  int layoutPriority() const override { return 0; }

  // Null when the object has a plain Transform. The cast is made on each call, and nothing is
  // cached.
  RectTransform* rectTransform() const { return dynamic_cast<RectTransform*>(transform()); }
  // Filled by the last horizontal calculate step and not kept in step with the hierarchy in
  // between.
  const std::vector<RectTransform*>& rectChildren() const { return rectChildren_; }
  // Marks this group's layout root for the next rebuild.
  void SetDirty();

  void OnEnable() override { SetDirty(); }
  void OnDisable() override;
  void OnRectTransformDimensionsChange() override;
  // An added, removed or moved child changes the totals and the places of its siblings.
  void OnTransformChildrenChanged() override { SetDirty(); }
  void OnValidate() override { SetDirty(); }

  static void Fields(FieldTable<LayoutGroup>& t);

 protected:
  float GetTotalMinSize(int axis) const { return totalMin_[axis]; }
  float GetTotalPreferredSize(int axis) const { return totalPreferred_[axis]; }
  float GetTotalFlexibleSize(int axis) const { return totalFlexible_[axis]; }
  // Where content of `requiredSpaceWithoutPadding` starts along an axis, by alignment.
  float GetStartOffset(int axis, float requiredSpaceWithoutPadding) const;
  // Gives 0 for left or top, 0.5 for the middle and 1 for right or bottom.
  float GetAlignmentOnAxis(int axis) const;
  // The totals include the padding, and a negative one means not given, as in the grid's flexible
  // size.
  void SetLayoutInputForAxis(float totalMin, float totalPreferred, float totalFlexible, int axis);
  // Places a child `pos` from the left (x) or top (y) edge, optionally with a size.
  void SetChildAlongAxis(RectTransform* rect, int axis, float pos);
  void SetChildAlongAxis(RectTransform* rect, int axis, float pos, float size);
  void SetChildAlongAxisWithScale(RectTransform* rect, int axis, float pos, float scaleFactor);
  // Takes the size before scaling; scaleFactor should be 1 when the group does not count the
  // child's scale.
  void SetChildAlongAxisWithScale(RectTransform* rect, int axis, float pos, float size, float scaleFactor);

  // Pointers in sibling order that the group does not own. They are meant for use within the
  // rebuild that gathered them.
  std::vector<RectTransform*> rectChildren_;

 private:
  // Indexed by axis, x for widths and y for heights. They read 0 until the first calculation.
  Vector2 totalMin_{0.f}, totalPreferred_{0.f}, totalFlexible_{0.f};
};

class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
 public:
  // Space between neighbours, not before the first or after the last. It has no setter, so call
  // SetDirty after changing it or the flags below.
  float spacing = 0.f;
  // On by default, so leftover space is shared even among children that ask for none. With the
  // matching control flag off, only the cell grows and the child is aligned in it.
  bool childForceExpandWidth = true;
  bool childForceExpandHeight = true;
  // With control off on an axis, the group keeps the child's size there and sets only its
  // position.
  bool childControlWidth = true;
  bool childControlHeight = true;
  // Counts the child's localScale in the space it takes: a child of 100 at scale 0.5 uses 50.
  bool childScaleWidth = false;
  bool childScaleHeight = false;
  bool reverseArrangement = false;

  static void Fields(FieldTable<HorizontalOrVerticalLayoutGroup>& t);

 protected:
  // isVertical gives the direction of the arrangement and axis the one being worked on; when they
  // differ, the children overlap on that axis instead of following one another.
  void CalcAlongAxis(int axis, bool isVertical);
  void SetChildrenAlongAxis(int axis, bool isVertical);

 private:
  void GetChildSizes(const RectTransform* child, int axis, bool controlSize, bool forceExpand, float& min,
                     float& preferred, float& flexible) const;
};

class HorizontalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
 public:
  void CalculateLayoutInputHorizontal() override;
  void CalculateLayoutInputVertical() override;
  void SetLayoutHorizontal() override;
  void SetLayoutVertical() override;
  static void Fields(FieldTable<HorizontalLayoutGroup>& t) { t.Base<HorizontalOrVerticalLayoutGroup>(); }
};

class VerticalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
 public:
  void CalculateLayoutInputHorizontal() override;
  void CalculateLayoutInputVertical() override;
  void SetLayoutHorizontal() override;
  void SetLayoutVertical() override;
  static void Fields(FieldTable<VerticalLayoutGroup>& t) { t.Base<HorizontalOrVerticalLayoutGroup>(); }
};

class GridLayoutGroup : public LayoutGroup {
 public:
  // The order matters: the grid reads value % 2 as right and value / 2 as lower.
  enum class Corner { UpperLeft, UpperRight, LowerLeft, LowerRight };
  enum class Axis { Horizontal, Vertical };
  enum class Constraint { Flexible, FixedColumnCount, FixedRowCount };
  ENG_ENUM_TABLE_MEMBER(Corner, UpperLeft, UpperRight, LowerLeft, LowerRight)
  ENG_ENUM_TABLE_MEMBER(Axis, Horizontal, Vertical)
  ENG_ENUM_TABLE_MEMBER(Constraint, Flexible, FixedColumnCount, FixedRowCount)

  Corner startCorner = Corner::UpperLeft;
  Axis startAxis = Axis::Horizontal;
  // Applied to all laid-out children; their own min, preferred and flexible sizes are not asked
  // for.
  Vector2 cellSize{100.f, 100.f};
  Vector2 spacing{0.f};
  Constraint constraint = Constraint::Flexible;
  // Columns or rows, depending on constraint; unused when that is Flexible.
  int constraintCount = 2;

  void CalculateLayoutInputHorizontal() override;
  void CalculateLayoutInputVertical() override;
  void SetLayoutHorizontal() override { SetCellsAlongAxis(0); }
  void SetLayoutVertical() override { SetCellsAlongAxis(1); }

  static void Fields(FieldTable<GridLayoutGroup>& t);

 protected:
  // Sizes on the horizontal pass, positions on the vertical one.
  virtual void SetCellsAlongAxis(int axis);
};

// Sizes its own rectangle from the elements on the same object. As a self controller it runs
// before a group there, so the group arranges its children in the fitted size.
class ContentSizeFitter : public Component,
                          public ILayoutSelfController,
                          public IRectDimensionsListener {
 public:
  enum class FitMode { Unconstrained, MinSize, PreferredSize };
  ENG_ENUM_TABLE_MEMBER(FitMode, Unconstrained, MinSize, PreferredSize)
  bool WantsUpdate() const override { return false; }

  FitMode horizontalFit() const { return horizontalFit_; }
  FitMode verticalFit() const { return verticalFit_; }
  void SetHorizontalFit(FitMode m);
  void SetVerticalFit(FitMode m);

  void SetLayoutHorizontal() override { HandleSelfFittingAlongAxis(0); }
  void SetLayoutVertical() override { HandleSelfFittingAlongAxis(1); }
  // A size changed from outside has to be fitted again.
  void OnRectTransformDimensionsChange() override { SetDirty(); }
  void OnEnable() override { SetDirty(); }
  void OnDisable() override { SetDirty(); }
  static void Fields(FieldTable<ContentSizeFitter>& t);

 private:
  void HandleSelfFittingAlongAxis(int axis);
  void SetDirty();
  // Both axes start unconstrained, so a new fitter changes nothing until a mode is chosen.
  FitMode horizontalFit_ = FitMode::Unconstrained;
  FitMode verticalFit_ = FitMode::Unconstrained;
};

}  // namespace eng
