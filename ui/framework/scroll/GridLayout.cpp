/*
 * Works out where items of one size go in a scrolling list, from the settings and arguments alone,
 * so the calls need no set order. An index splits into a line and a place within it. The number of
 * lines gives the extent along the scroll axis, which feeds the content size and the offset of a
 * list shorter than its viewport. Item positions build on both, and snap positions build on item
 * positions.
 */
#include "ui/framework/scroll/GridLayout.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace {
// Returns a positive distance from the content's leading edge; horizontal lists negate it, since y
// points up.
float CrossStart(ItemAlignment a, float freeSpace, float leadPad, float trailPad) {
  switch (a) {
    case ItemAlignment::Start: return leadPad;
    case ItemAlignment::Center: return freeSpace / 2.f;  // the paddings play no part
    case ItemAlignment::End: return freeSpace - trailPad;
  }
  return leadPad;
}
}  // namespace

// Rounds up so a partly filled line counts: 7 items at 3 per line give 3 lines.
int GridLayout::Lines(int totalItems) const {
  const int c = std::max(1, ConstraintCount);
  return static_cast<int>(std::ceil(static_cast<double>(totalItems) / static_cast<double>(c)));
}

float GridLayout::MainExtent(int lines) const {
  const float gaps = static_cast<float>(std::max(lines - 1, 0));
  if (Direction == ScrollDirection::Vertical)
    return ItemSize.y * static_cast<float>(lines) + Spacing.y * gaps + static_cast<float>(Padding.top + Padding.bottom);
  return ItemSize.x * static_cast<float>(lines) + Spacing.x * gaps + static_cast<float>(Padding.left + Padding.right);
}

float GridLayout::Pitch() const {
  return Direction == ScrollDirection::Vertical ? ItemSize.y + Spacing.y : ItemSize.x + Spacing.x;
}

// Reports the first problem only. The negated comparison also catches a NaN pitch, which a plain
// <= 0 test would let through.
GridLayout::Problem GridLayout::Check() const {
  if (ConstraintCount < 1)
    return {"ConstraintCount", "at least one item per line is needed, got " + std::to_string(ConstraintCount)};
  if (!(Pitch() > 0.f))
    return {"ItemSize", std::string("the item size plus the spacing along the ") +
                            (Direction == ScrollDirection::Vertical ? "y" : "x") + " axis must be above 0"};
  return {};
}

eng::Vector2 GridLayout::CalculateContentSize(int n, eng::Vector2 viewport) const {
  if (n < 1) return {0.f, 0.f};
  const int c = std::max(1, ConstraintCount);
  const float crossGaps = static_cast<float>(std::max(c - 1, 0));
  float w, h;
  if (Direction == ScrollDirection::Vertical) {
    // Uses the full line even when fewer items exist, so the cross size doesn't change with the
    // item count.
    w = ItemSize.x * static_cast<float>(c) + Spacing.x * crossGaps + static_cast<float>(Padding.left + Padding.right);
    h = MainExtent(Lines(n));
  } else {
    w = MainExtent(Lines(n));
    h = ItemSize.y * static_cast<float>(c) + Spacing.y * crossGaps + static_cast<float>(Padding.top + Padding.bottom);
  }
  return {std::max(viewport.x, w), std::max(viewport.y, h)};
}

// Alignment matters only when the lines are shorter than the viewport: 320 units in a 500 viewport
// leave 180, so Center shifts by 90 and End by 180.
float GridLayout::GetMainAxisOffset(int n, eng::Vector2 viewport) const {
  const float extent = MainExtent(Lines(n));
  const float view = Direction == ScrollDirection::Vertical ? viewport.y : viewport.x;
  if (view <= extent) return 0.f;
  const float freeSpace = view - extent;
  switch (MainAxisAlignment) {
    case ItemAlignment::Start: return 0.f;
    case ItemAlignment::Center: return freeSpace / 2.f;
    case ItemAlignment::End: return freeSpace;
  }
  return 0.f;
}

eng::Vector2 GridLayout::GetItemPosition(int index, int n, eng::Vector2 viewport) const {
  const int c = std::max(1, ConstraintCount);
  const int line = index / c;
  const int k = index % c;
  int m = c;
  if (AlignLastRowDynamically && line == Lines(n) - 1) m = n - c * line;
  const float inLine = static_cast<float>(m);
  const float lineGaps = static_cast<float>(std::max(m - 1, 0));
  const eng::Vector2 content = CalculateContentSize(n, viewport);
  const float mo = GetMainAxisOffset(n, viewport);
  if (Direction == ScrollDirection::Vertical) {
    const float freeSpace = content.x - (ItemSize.x * inLine + Spacing.x * lineGaps);
    const float x = CrossStart(CrossAxisAlignment, freeSpace, static_cast<float>(Padding.left),
                               static_cast<float>(Padding.right)) +
                    (ItemSize.x + Spacing.x) * static_cast<float>(k);
    const float y = -(mo + static_cast<float>(Padding.top) + (ItemSize.y + Spacing.y) * static_cast<float>(line));
    return {x, y};
  }
  const float freeSpace = content.y - (ItemSize.y * inLine + Spacing.y * lineGaps);
  const float cross =
      -CrossStart(CrossAxisAlignment, freeSpace, static_cast<float>(Padding.top), static_cast<float>(Padding.bottom));
  const float x = mo + static_cast<float>(Padding.left) + (ItemSize.x + Spacing.x) * static_cast<float>(line);
  const float y = cross - (ItemSize.y + Spacing.y) * static_cast<float>(k);
  return {x, y};
}

// Both ends are inclusive, and -1 in both marks an empty list.
void GridLayout::GetVisibleRange(eng::Vector2 contentPos, eng::Vector2 viewport, int n, int& start, int& end) const {
  if (n < 1) {
    start = end = -1;
    return;
  }
  const int c = std::max(1, ConstraintCount);
  const float mo = GetMainAxisOffset(n, viewport);
  const float pitch = Pitch();
  float scrolled, view;
  if (Direction == ScrollDirection::Vertical) {
    scrolled = contentPos.y - static_cast<float>(Padding.top) - mo;
    view = viewport.y;
  } else {
    scrolled = -contentPos.x - static_cast<float>(Padding.left) - mo;
    view = viewport.x;
  }
  if (!(pitch > 0.f)) {  // refused when loaded; a grid built in code with no pitch shows everything
    start = 0;
    end = n - 1;
    return;
  }
  const double firstLine = std::floor(std::max(0.f, scrolled) / pitch);
  // The two extra lines cover one cut by the viewport edge plus a spare: a view of 300 at pitch
  // 110 gives 3 + 2 = 5 lines.
  const double linesInView = std::ceil(static_cast<double>(view) / pitch) + 2.0;
  const double s = std::max(0.0, firstLine * c);
  const double e = s + c * linesInView - 1.0;
  start = static_cast<int>(std::min<double>(s, n));  // past the end: an empty range
  end = static_cast<int>(std::min<double>(e, n - 1));
}

// Does not check target, so callers must pass a valid index. With 20 single-item lines of 100 plus
// 10 spacing and a 300 viewport, index 5 gives 550, while index 19 stops at 2190 - 300 = 1890.
eng::Vector2 GridLayout::GetSnapPosition(int target, int n, eng::Vector2 viewport) const {
  if (n < 1) return {0.f, 0.f};
  const eng::Vector2 content = CalculateContentSize(n, viewport);
  const eng::Vector2 p = GetItemPosition(target, n, viewport);
  if (Direction == ScrollDirection::Horizontal) {
    const float d = std::abs(p.x) - static_cast<float>(Padding.left);
    const float limit = std::max(0.f, content.x - viewport.x);
    return {-std::clamp(d, 0.f, limit), 0.f};
  }
  const float d = std::abs(p.y) - static_cast<float>(Padding.top);
  if (d < 0.f) return {0.f, 0.f};
  const float limit = std::max(0.f, content.y - viewport.y);
  return {0.f, std::min(d, limit)};
}
