/*
 * Turns the size wishes of child rectangles into sizes and positions, in a row, a column or a
 * grid, and fits a rectangle to its own content. The horizontal calculate step gathers the
 * children into rectChildren_, and each calculate step stores totals for its axis. The steps that
 * place children read that list and, in rows and columns, those totals, so horizontal calculation
 * comes first and an axis is calculated before it is set. Rows and columns share one pair of
 * routines, told apart by isVertical. The setters move nothing themselves; they ask
 * LayoutRebuilder to mark the layout.
 */
#include "engine/ui/layout/LayoutGroup.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/math/Mathf.h"
#include "engine/reflect/FieldCodecs.h"
#include "engine/ui/layout/LayoutRebuilder.h"
#include "engine/ui/UiCanvasSystem.h"

namespace eng {

// ---- LayoutElement

void LayoutElement::Set(float& field, float v) {
  // An equal value returns early, so writing the same size again and again costs no rebuild.
  if (field == v) return;
  field = v;
  SetDirty();
}

void LayoutElement::SetIgnoreLayout(bool on) {
  if (on == ignoreLayout_) return;
  ignoreLayout_ = on;
  // Marking looks at the groups on the parents, not at this flag, so the parent's group is still
  // reached when the element has just become ignored and has to be dropped from its list.
  SetDirty();
}

void LayoutElement::SetLayoutPriority(int p) {
  if (p == layoutPriority_) return;
  layoutPriority_ = p;
  // A new priority can change which element on the object wins even though no size has changed.
  SetDirty();
}

void LayoutElement::SetDirty() {
  if (auto* rt = dynamic_cast<RectTransform*>(transform())) LayoutRebuilder::MarkLayoutForRebuild(rt);
}

void LayoutElement::Fields(FieldTable<LayoutElement>& t) {
  t.Field("ignoreLayout", &LayoutElement::ignoreLayout_);
  t.Field("minWidth", &LayoutElement::minWidth_);
  t.Field("minHeight", &LayoutElement::minHeight_);
  t.Field("preferredWidth", &LayoutElement::preferredWidth_);
  t.Field("preferredHeight", &LayoutElement::preferredHeight_);
  t.Field("flexibleWidth", &LayoutElement::flexibleWidth_);
  t.Field("flexibleHeight", &LayoutElement::flexibleHeight_);
  t.Field("layoutPriority", &LayoutElement::layoutPriority_);
}

// ---- LayoutGroup

void LayoutGroup::SetPadding(const RectOffset& p) {
  if (p == padding) return;
  padding = p;
  SetDirty();
}

void LayoutGroup::SetChildAlignment(TextAnchor a) {
  if (a == childAlignment) return;
  childAlignment = a;
  SetDirty();
}

void LayoutGroup::CalculateLayoutInputHorizontal() {
  // Built afresh on each horizontal pass, so children added, hidden or reordered since the last
  // one are picked up. The vertical pass reuses this list.
  rectChildren_.clear();
  for (Transform* c : transform()->children()) {
    auto* rc = dynamic_cast<RectTransform*>(c);
    // Children skipped here take no space and no spacing, and the group leaves their rectangles as
    // they are.
    if (!rc || rc->gameObject()->IsDestroying() || LayoutUtility::IsIgnored(rc)) continue;
    rectChildren_.push_back(rc);
  }
}

void LayoutGroup::SetDirty() {
  // A disabled group arranges nothing, so a change to it can wait: OnEnable marks the layout
  // again.
  if (!isActiveAndEnabled()) return;
  if (RectTransform* rt = rectTransform()) LayoutRebuilder::MarkLayoutForRebuild(rt);
}

void LayoutGroup::OnDisable() {
  // Marks directly, because SetDirty returns early for a group that is not active and enabled,
  // while a group above may still have to give the space to others.
  if (RectTransform* rt = rectTransform()) LayoutRebuilder::MarkLayoutForRebuild(rt);
}

void LayoutGroup::OnRectTransformDimensionsChange() {
  // A group inside another is resized by it, within the same rebuild.
  RectTransform* parent = rectTransform() ? rectTransform()->parentRectTransform() : nullptr;
  // Marking here too would ask for another rebuild for each size the outer group sets. Only an
  // enabled LayoutGroup on the direct parent counts.
  if (parent && parent->gameObject()->GetComponent<LayoutGroup>() &&
      parent->gameObject()->GetComponent<LayoutGroup>()->isActiveAndEnabled())
    return;
  SetDirty();
}

float LayoutGroup::GetAlignmentOnAxis(int axis) const {
  // Relies on the order of TextAnchor, three columns to a row. LowerCenter is 7: 7 % 3 = 1 gives
  // 0.5 across, 7 / 3 = 2 gives 1 down.
  const int a = static_cast<int>(childAlignment);
  return axis == 0 ? static_cast<float>(a % 3) * 0.5f : static_cast<float>(a / 3) * 0.5f;
}

// Shares out the free space by alignment. With a width of 300, padding 10 left and 20 right, and
// content of 150 centred, 120 is left over and the content starts at 10 + 60 = 70.
float LayoutGroup::GetStartOffset(int axis, float requiredSpaceWithoutPadding) const {
  const float required =
      requiredSpaceWithoutPadding + static_cast<float>(axis == 0 ? padding.horizontal() : padding.vertical());
  const float available = rectTransform()->rect().size()[axis];
  // Goes negative when the content is too big, and centred or far-aligned content then starts
  // before the padding: a width of 100 with 140 of content, centred and without padding, starts at
  // -20.
  const float surplus = available - required;
  return static_cast<float>(axis == 0 ? padding.left : padding.top) + surplus * GetAlignmentOnAxis(axis);
}

void LayoutGroup::SetLayoutInputForAxis(float totalMin, float totalPreferred, float totalFlexible, int axis) {
  totalMin_[axis] = totalMin;
  totalPreferred_[axis] = totalPreferred;
  totalFlexible_[axis] = totalFlexible;
}

void LayoutGroup::SetChildAlongAxis(RectTransform* rect, int axis, float pos) {
  SetChildAlongAxisWithScale(rect, axis, pos, 1.f);
}

void LayoutGroup::SetChildAlongAxis(RectTransform* rect, int axis, float pos, float size) {
  SetChildAlongAxisWithScale(rect, axis, pos, size, 1.f);
}

void LayoutGroup::SetChildAlongAxisWithScale(RectTransform* rect, int axis, float pos, float scaleFactor) {
  // Keeps the child's size: the current one is written back and serves only to work out where the
  // pivot goes.
  SetChildAlongAxisWithScale(rect, axis, pos, rect->sizeDelta()[axis], scaleFactor);
}

// Converts a distance from the left or top edge into an anchored position, which is that of the
// pivot. The size is stored unscaled; scaleFactor only stretches the distance from the child's
// edge to its pivot.
void LayoutGroup::SetChildAlongAxisWithScale(RectTransform* rect, int axis, float pos, float size, float scaleFactor) {
  if (!rect) return;
  // Children hang from the parent's top-left corner.
  if (rect->anchorMin() != Vector2(0.f, 1.f) || rect->anchorMax() != Vector2(0.f, 1.f))
    rect->SetAnchors(Vector2(0.f, 1.f), Vector2(0.f, 1.f));
  // Writing the size as sizeDelta relies on both anchors sharing one point, so the anchors are set
  // first. The other axis keeps its value, as it belongs to the other pass.
  Vector2 sd = rect->sizeDelta();
  sd[axis] = size;
  rect->SetSizeDelta(sd);
  Vector2 ap = rect->anchoredPosition();
  const float pivot = rect->pivot()[axis];
  // For pos 10, size 40, pivot 0.25 and scale 1, x becomes 10 + 10 = 20, while y becomes -10 - 30
  // = -40: y grows upwards, and the pivot is counted from the bottom.
  ap[axis] = axis == 0 ? pos + size * pivot * scaleFactor : -pos - size * (1.f - pivot) * scaleFactor;
  rect->SetAnchoredPosition(ap);
}

void LayoutGroup::Fields(FieldTable<LayoutGroup>& t) {
  t.Field("padding", &LayoutGroup::padding);
  t.Field("childAlignment", &LayoutGroup::childAlignment);
}

// ---- horizontal and vertical

void HorizontalOrVerticalLayoutGroup::GetChildSizes(const RectTransform* child, int axis, bool controlSize,
                                                    bool forceExpand, float& min, float& preferred,
                                                    float& flexible) const {
  // A child whose size is not controlled cannot shrink or grow, so its current size is both min
  // and preferred.
  if (!controlSize) {
    min = child->sizeDelta()[axis];
    preferred = min;
    flexible = 0.f;
  } else {
    min = LayoutUtility::GetMinSize(child, axis);
    preferred = LayoutUtility::GetPreferredSize(child, axis);
    flexible = LayoutUtility::GetFlexibleSize(child, axis);
  }
  // Raises the share to at least 1, so a child that asks for no leftover space still gets a cell
  // that grows; a larger share of its own is kept.
  if (forceExpand) flexible = std::max(flexible, 1.f);
}

// Adds up the children along the group's direction and takes the largest across it. Preferred
// widths of 50 and 70 with spacing 10 and 20 of padding give 20 + 60 + 80 - 10 = 150 in a row, but
// 90 in a column.
void HorizontalOrVerticalLayoutGroup::CalcAlongAxis(int axis, bool isVertical) {
  const float combinedPadding = static_cast<float>(axis == 0 ? padding.horizontal() : padding.vertical());
  const bool controlSize = axis == 0 ? childControlWidth : childControlHeight;
  const bool useScale = axis == 0 ? childScaleWidth : childScaleHeight;
  const bool forceExpand = axis == 0 ? childForceExpandWidth : childForceExpandHeight;
  float totalMin = combinedPadding, totalPreferred = combinedPadding, totalFlexible = 0.f;
  // True when the axis runs across the arrangement: the width of a column or the height of a row.
  const bool alongOtherAxis = isVertical ^ (axis == 1);
  for (RectTransform* child : rectChildren_) {
    float min, preferred, flexible;
    GetChildSizes(child, axis, controlSize, forceExpand, min, preferred, flexible);
    if (useScale) {
      const float s = child->localScale()[axis];
      min *= s;
      preferred *= s;
      flexible *= s;
    }
    if (alongOtherAxis) {
      totalMin = std::max(min + combinedPadding, totalMin);
      totalPreferred = std::max(preferred + combinedPadding, totalPreferred);
      totalFlexible = std::max(flexible, totalFlexible);
    } else {
      totalMin += min + spacing;
      totalPreferred += preferred + spacing;
      totalFlexible += flexible;
    }
  }
  // The loop adds a spacing after each child, one more than there are gaps. An empty group has
  // added none, and its total must stay at the padding.
  if (!alongOtherAxis && !rectChildren_.empty()) {
    totalMin -= spacing;
    totalPreferred -= spacing;
  }
  // Keeps preferred from falling below min, so the range that SetChildrenAlongAxis interpolates
  // over is not negative.
  totalPreferred = std::max(totalMin, totalPreferred);
  SetLayoutInputForAxis(totalMin, totalPreferred, totalFlexible, axis);
}

// Places the children on one axis from the totals that CalcAlongAxis stored for it. The child
// sizes are read again with the same flags, so that they agree with those totals.
void HorizontalOrVerticalLayoutGroup::SetChildrenAlongAxis(int axis, bool isVertical) {
  const float size = rectTransform()->rect().size()[axis];
  const bool controlSize = axis == 0 ? childControlWidth : childControlHeight;
  const bool useScale = axis == 0 ? childScaleWidth : childScaleHeight;
  const bool forceExpand = axis == 0 ? childForceExpandWidth : childForceExpandHeight;
  const float alignment = GetAlignmentOnAxis(axis);
  const bool alongOtherAxis = isVertical ^ (axis == 1);
  const int n = static_cast<int>(rectChildren_.size());
  // Reversing changes only the order of the walk; the totals do not depend on it.
  auto childAt = [&](int k) { return rectChildren_[static_cast<std::size_t>(reverseArrangement ? n - 1 - k : k)]; };

  if (alongOtherAxis) {
    const float innerSize = size - static_cast<float>(axis == 0 ? padding.horizontal() : padding.vertical());
    for (int k = 0; k < n; ++k) {
      RectTransform* child = childAt(k);
      float min, preferred, flexible;
      GetChildSizes(child, axis, controlSize, forceExpand, min, preferred, flexible);
      const float scale = useScale ? child->localScale()[axis] : 1.f;
      // A child with a flexible share may fill the inner size, others stop at preferred, and none
      // goes below min. With 80 inside, min 20 and preferred 50, the result is 50, or 80 if
      // flexible. The inner max keeps the upper bound from dropping under the lower one, which
      // std::clamp requires.
      const float required = std::clamp(innerSize, min, std::max(min, flexible > 0.f ? size : preferred));
      const float start = GetStartOffset(axis, required * scale);
      if (controlSize) {
        SetChildAlongAxisWithScale(child, axis, start, required, scale);
      } else {
        // The cell can be larger than a child that keeps its own size, so the child is aligned
        // inside it.
        const float offsetInCell = (required - child->sizeDelta()[axis]) * alignment;
        SetChildAlongAxisWithScale(child, axis, start + offsetInCell, scale);
      }
    }
    return;
  }

  float pos = static_cast<float>(axis == 0 ? padding.left : padding.top);
  float itemFlexibleMultiplier = 0.f;
  // Both sides include the padding, since the stored totals do.
  const float surplus = size - GetTotalPreferredSize(axis);
  if (surplus > 0.f) {
    // With nobody to take the surplus, the whole block moves by the alignment. GetStartOffset adds
    // the padding itself, so it is taken out of the total passed in.
    if (GetTotalFlexibleSize(axis) == 0.f)
      pos = GetStartOffset(axis, GetTotalPreferredSize(axis) -
                                     static_cast<float>(axis == 0 ? padding.horizontal() : padding.vertical()));
    else if (GetTotalFlexibleSize(axis) > 0.f)
      itemFlexibleMultiplier = surplus / GetTotalFlexibleSize(axis);
  }
  // Shows how far the group is between its min and preferred totals: min 100, preferred 200 and
  // size 150 give 0.5, and a child with min 20 and preferred 60 gets 40. Equal totals leave it at
  // 0 and avoid a division by zero.
  float minMaxLerp = 0.f;
  if (GetTotalMinSize(axis) != GetTotalPreferredSize(axis))
    minMaxLerp = std::clamp((size - GetTotalMinSize(axis)) / (GetTotalPreferredSize(axis) - GetTotalMinSize(axis)),
                            0.f, 1.f);
  for (int k = 0; k < n; ++k) {
    RectTransform* child = childAt(k);
    float min, preferred, flexible;
    GetChildSizes(child, axis, controlSize, forceExpand, min, preferred, flexible);
    const float scale = useScale ? child->localScale()[axis] : 1.f;
    float childSize = min + (preferred - min) * minMaxLerp;
    // The multiplier stays 0 unless there is space beyond preferred. A surplus of 100 over shares
    // 1 and 3 gives 25 a share, so the children grow by 25 and 75.
    childSize += flexible * itemFlexibleMultiplier;
    if (controlSize) {
      SetChildAlongAxisWithScale(child, axis, pos, childSize, scale);
    } else {
      const float offsetInCell = (childSize - child->sizeDelta()[axis]) * alignment;
      SetChildAlongAxisWithScale(child, axis, pos + offsetInCell, scale);
    }
    // Advances by the cell, not by the child's own size, and applies the scale as CalcAlongAxis
    // did.
    pos += childSize * scale + spacing;
  }
}

void HorizontalOrVerticalLayoutGroup::Fields(FieldTable<HorizontalOrVerticalLayoutGroup>& t) {
  t.Base<LayoutGroup>();
  ENG_FIELD_LIST(t, spacing, childForceExpandWidth, childForceExpandHeight, childControlWidth, childControlHeight,
                 childScaleWidth, childScaleHeight, reverseArrangement);
}

void HorizontalLayoutGroup::CalculateLayoutInputHorizontal() {
  // Has to run first: it fills the child list that CalcAlongAxis adds up.
  LayoutGroup::CalculateLayoutInputHorizontal();
  CalcAlongAxis(0, false);
}
// Does not gather the children again, so it depends on the horizontal step of the same rebuild.
void HorizontalLayoutGroup::CalculateLayoutInputVertical() { CalcAlongAxis(1, false); }
void HorizontalLayoutGroup::SetLayoutHorizontal() { SetChildrenAlongAxis(0, false); }
void HorizontalLayoutGroup::SetLayoutVertical() { SetChildrenAlongAxis(1, false); }

void VerticalLayoutGroup::CalculateLayoutInputHorizontal() {
  LayoutGroup::CalculateLayoutInputHorizontal();
  CalcAlongAxis(0, true);
}
void VerticalLayoutGroup::CalculateLayoutInputVertical() { CalcAlongAxis(1, true); }
void VerticalLayoutGroup::SetLayoutHorizontal() { SetChildrenAlongAxis(0, true); }
void VerticalLayoutGroup::SetLayoutVertical() { SetChildrenAlongAxis(1, true); }

// ---- grid

namespace {
// Rounds up: 7 items in rows of 3 need (7 + 2) / 3 = 3 rows. A divisor of zero or less gives 0
// instead of a division by zero.
int CeilDiv(int n, int d) { return d <= 0 ? 0 : (n + d - 1) / d; }
}  // namespace

void GridLayoutGroup::CalculateLayoutInputHorizontal() {
  LayoutGroup::CalculateLayoutInputHorizontal();
  const int n = static_cast<int>(rectChildren_.size());
  int minColumns = 0, preferredColumns = 0;
  if (constraint == Constraint::FixedColumnCount) {
    minColumns = preferredColumns = constraintCount;
  } else if (constraint == Constraint::FixedRowCount) {
    minColumns = preferredColumns = CeilDiv(n, constraintCount);
  } else {
    minColumns = 1;
    // Aims at a roughly square grid: 5 items prefer 3 columns. With cells of 100 and spacing 10,
    // that asks for 3 * 110 - 10 = 320, against a minimum of 100 for one column.
    preferredColumns = static_cast<int>(std::ceil(std::sqrt(static_cast<float>(n))));
  }
  const float pad = static_cast<float>(padding.horizontal());
  SetLayoutInputForAxis(pad + (cellSize.x + spacing.x) * static_cast<float>(minColumns) - spacing.x,
                        pad + (cellSize.x + spacing.x) * static_cast<float>(preferredColumns) - spacing.x, -1.f, 0);
}

void GridLayoutGroup::CalculateLayoutInputVertical() {
  const int n = static_cast<int>(rectChildren_.size());
  int minRows = 0;
  if (constraint == Constraint::FixedColumnCount) {
    minRows = CeilDiv(n, constraintCount);
  } else if (constraint == Constraint::FixedRowCount) {
    minRows = constraintCount;
  } else {
    // This is the width set in the horizontal pass, so the number of rows follows from the columns
    // that really fit.
    const float width = rectTransform()->rect().width;
    // Cells of no width give no column count to divide by: one column, as a count past int's
    // range would give.
    const float step = cellSize.x + spacing.x;
    const float columns = step <= 0.f ? 1.f
                                      : std::floor((width - static_cast<float>(padding.horizontal()) + spacing.x + 0.001f) / step);
    // Checked before the cast, because converting a float outside int's range is undefined; a NaN
    // fails both comparisons and gives one column too.
    const int cellCountX = columns >= 1.f && columns < static_cast<float>(INT_MAX) ? static_cast<int>(columns) : 1;
    minRows = CeilDiv(n, cellCountX);
  }
  const float minSpace =
      static_cast<float>(padding.vertical()) + (cellSize.y + spacing.y) * static_cast<float>(minRows) - spacing.y;
  // Min and preferred are the same, as the rows cannot be squeezed; -1 leaves the flexible size to
  // other elements.
  SetLayoutInputForAxis(minSpace, minSpace, -1.f, 1);
}

void GridLayoutGroup::SetCellsAlongAxis(int axis) {
  const int n = static_cast<int>(rectChildren_.size());
  // Only the size can be settled now: positions depend on the height too, which is final only once
  // the vertical pass has reached this group.
  if (axis == 0) {
    for (RectTransform* c : rectChildren_) {
      c->SetAnchors(Vector2(0.f, 1.f), Vector2(0.f, 1.f));
      c->SetSizeDelta(cellSize);
    }
    return;
  }
  // The clamps below need an upper bound of at least 1.
  if (n == 0) return;
  const float width = rectTransform()->rect().width;
  const float height = rectTransform()->rect().height;
  int cellCountX = 1, cellCountY = 1;
  if (constraint == Constraint::FixedColumnCount) {
    // A count below 1 is raised to 1, since it is used as a divisor below.
    cellCountX = std::max(1, constraintCount);
    if (n > cellCountX) cellCountY = CeilDiv(n, cellCountX);
  } else if (constraint == Constraint::FixedRowCount) {
    cellCountY = std::max(1, constraintCount);
    if (n > cellCountY) cellCountX = CeilDiv(n, cellCountY);
  } else {
    cellCountX = cellSize.x + spacing.x <= 0.f
                     ? INT_MAX
                     : std::max(1, static_cast<int>(std::floor(
                                       (width - static_cast<float>(padding.horizontal()) + spacing.x + 0.001f) /
                                       (cellSize.x + spacing.x))));
    cellCountY = cellSize.y + spacing.y <= 0.f
                     ? INT_MAX
                     : std::max(1, static_cast<int>(std::floor(
                                       (height - static_cast<float>(padding.vertical()) + spacing.y + 0.001f) /
                                       (cellSize.y + spacing.y))));
  }
  // Relies on the order of Corner: an odd value means right, and 2 or more means lower.
  const int cornerX = static_cast<int>(startCorner) % 2;
  const int cornerY = static_cast<int>(startCorner) / 2;
  int cellsPerMainAxis, actualX, actualY;
  if (startAxis == Axis::Horizontal) {
    cellsPerMainAxis = cellCountX;
    // Counts the columns in use, not those that would fit: 2 items in a grid of 3 columns are
    // aligned as a block 2 wide.
    actualX = std::clamp(cellCountX, 1, n);
    actualY = std::clamp(cellCountY, 1, CeilDiv(n, cellsPerMainAxis));
  } else {
    cellsPerMainAxis = cellCountY;
    actualY = std::clamp(cellCountY, 1, n);
    actualX = std::clamp(cellCountX, 1, CeilDiv(n, cellsPerMainAxis));
  }
  const Vector2 required(static_cast<float>(actualX) * cellSize.x + static_cast<float>(actualX - 1) * spacing.x,
                         static_cast<float>(actualY) * cellSize.y + static_cast<float>(actualY - 1) * spacing.y);
  const Vector2 start(GetStartOffset(0, required.x), GetStartOffset(1, required.y));
  for (int i = 0; i < n; ++i) {
    int px, py;
    if (startAxis == Axis::Horizontal) {
      // Fills along the start axis and wraps: with 3 columns, item 5 lands in column 2 of row 1.
      px = i % cellsPerMainAxis;
      py = i / cellsPerMainAxis;
    } else {
      px = i / cellsPerMainAxis;
      py = i % cellsPerMainAxis;
    }
    // Mirrors inside the used block, so in a block 3 wide column 2 becomes column 0.
    if (cornerX == 1) px = actualX - 1 - px;
    if (cornerY == 1) py = actualY - 1 - py;
    RectTransform* c = rectChildren_[static_cast<std::size_t>(i)];
    SetChildAlongAxis(c, 0, start.x + (cellSize.x + spacing.x) * static_cast<float>(px), cellSize.x);
    SetChildAlongAxis(c, 1, start.y + (cellSize.y + spacing.y) * static_cast<float>(py), cellSize.y);
  }
}

void GridLayoutGroup::Fields(FieldTable<GridLayoutGroup>& t) {
  t.Base<LayoutGroup>();
  ENG_FIELD_LIST(t, startCorner, startAxis, cellSize, spacing, constraint, constraintCount);
}

// ---- content size fitter

void ContentSizeFitter::SetHorizontalFit(FitMode m) {
  if (m == horizontalFit_) return;
  horizontalFit_ = m;
  SetDirty();
}

void ContentSizeFitter::SetVerticalFit(FitMode m) {
  if (m == verticalFit_) return;
  verticalFit_ = m;
  SetDirty();
}

// Runs in the set step, after the same axis has been calculated, so it reads fresh sizes from the
// elements on its own object, a group among them.
void ContentSizeFitter::HandleSelfFittingAlongAxis(int axis) {
  const FitMode fit = axis == 0 ? horizontalFit_ : verticalFit_;
  auto* rt = dynamic_cast<RectTransform*>(transform());
  // An unconstrained axis is left alone, so another controller or the anchors can decide it.
  if (fit == FitMode::Unconstrained || !rt) return;
  const float size = fit == FitMode::MinSize ? LayoutUtility::GetMinSize(rt, axis) : LayoutUtility::GetPreferredSize(rt, axis);
  rt->SetSizeWithCurrentAnchors(axis == 0 ? RectTransform::Axis::Horizontal : RectTransform::Axis::Vertical, size);
}

void ContentSizeFitter::SetDirty() {
  if (auto* rt = dynamic_cast<RectTransform*>(transform())) LayoutRebuilder::MarkLayoutForRebuild(rt);
}

void ContentSizeFitter::Fields(FieldTable<ContentSizeFitter>& t) {
  // Writes go through the setter, so a changed mode marks the layout.
  t.Property<FitMode>(
      "horizontalFit", [](const ContentSizeFitter& f) { return f.horizontalFit_; },
      [](ContentSizeFitter& f, FitMode m) { f.SetHorizontalFit(m); });
  t.Property<FitMode>(
      "verticalFit", [](const ContentSizeFitter& f) { return f.verticalFit_; },
      [](ContentSizeFitter& f, FitMode m) { f.SetVerticalFit(m); });
}

}  // namespace eng
