/*
 * Places the active children in a grid whose cells share one scale, then centres or aligns the
 * grid and its incomplete last line. The horizontal input pass collects the children and has to
 * run before SetCellsAlongAxis, which reads that list. Each axis call works out the shape again
 * from the current rect and writes only its own axis.
 */
#include "ui/framework/CenteredGridLayoutGroup.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/ui/layout/ILayoutElement.h"
#include "engine/ui/RectTransform.h"

namespace {
// Rounds up for the positive counts used here: 7 cells in 3 columns give (7 + 2) / 3 = 3 rows.
int CeilDiv(int a, int b) { return (a + b - 1) / b; }
}  // namespace

void CenteredGridLayoutGroup::CalculateLayoutInputHorizontal() {
  eng::GridLayoutGroup::CalculateLayoutInputHorizontal();
  // Rebuilt on every pass, so children removed, hidden or set to be ignored since the last one
  // drop out and leave no empty cell.
  layoutChildren_.clear();
  for (eng::Transform* c : transform()->children()) {
    auto* child = dynamic_cast<eng::RectTransform*>(c);
    if (!child || !child->gameObject()->activeInHierarchy() || eng::LayoutUtility::IsIgnored(child)) continue;
    layoutChildren_.push_back(child);
  }
}

// The tighter axis decides, and the result never exceeds 1, so cells shrink but don't grow. Three
// columns of 100 with spacing 10 need 320; a width of 160 gives 0.5.
float CenteredGridLayoutGroup::FitScale(int columns, int rows, float w, float h) const {
  const float needW = cellSize.x * static_cast<float>(columns) + spacing.x * static_cast<float>(columns - 1);
  const float needH = cellSize.y * static_cast<float>(rows) + spacing.y * static_cast<float>(rows - 1);
  const float fitX = needW > 0.f && needW > w ? w / needW : 1.f;
  const float fitY = needH > 0.f && needH > h ? h / needH : 1.f;
  return std::min({fitX, fitY, 1.f});
}

CenteredGridLayoutGroup::Shape CenteredGridLayoutGroup::ComputeShape(int n, float w, float h) const {
  Shape s;
  const bool horizontal = startAxis == Axis::Horizontal;
  // At least 1, because the count becomes a divisor in CeilDiv.
  const int count = std::max(1, constraintCount);
  if (constraint == Constraint::FixedRowCount) {
    s.rows = count;
    s.columns = CeilDiv(n, s.rows);
    if (autoControlChildSize) s.scale = FitScale(s.columns, s.rows, w, h);
  } else if (constraint == Constraint::FixedColumnCount) {
    s.columns = count;
    s.rows = CeilDiv(n, s.columns);
    if (autoControlChildSize) s.scale = FitScale(s.columns, s.rows, w, h);
  } else if (autoControlChildSize) {
    bool kept = false;
    // Tries every line length and keeps the largest scale. Seven cells of 100 without spacing in
    // 400 x 200: 3 columns need 3 rows and give 0.67, 4 columns need 2 rows and give 1, 5 columns
    // give 0.8, so 4 x 2 stays.
    for (int i = 1; i <= n; ++i) {
      const int c = horizontal ? i : CeilDiv(n, i);
      const int r = horizontal ? CeilDiv(n, i) : i;
      const float t = FitScale(c, r, w, h);
      bool better = !kept || t > s.scale + 0.001f;
      if (kept && !better && std::fabs(t - s.scale) <= 0.001f) {
        // A tie goes to more columns (rows) when they still fit unscaled.
        if (horizontal)
          better = c > s.columns && cellSize.x * c + spacing.x * (c - 1) <= w + 0.1f;
        else
          better = r > s.rows && cellSize.y * r + spacing.y * (r - 1) <= h + 0.1f;
      }
      if (better) {
        s = Shape{c, r, t};
        kept = true;
      }
    }
  } else if (horizontal) {
    // Cells of no width fit any number of times: one column rather than a division by zero.
    const float step = cellSize.x + spacing.x;
    // The last cell has no spacing after it, so one spacing is added to the width first: for 320
    // with cells of 100 and spacing 10, 330 / 110 gives 3 columns, where 320 / 110 would give 2.
    // The 0.001 keeps a rounding error from losing an exact fit.
    s.columns = step > 0.f ? std::max(1, static_cast<int>(std::floor((w + spacing.x + 0.001f) / step))) : 1;
    s.rows = CeilDiv(n, s.columns);
  } else {
    const float step = cellSize.y + spacing.y;
    s.rows = step > 0.f ? std::max(1, static_cast<int>(std::floor((h + spacing.y + 0.001f) / step))) : 1;
    s.columns = CeilDiv(n, s.rows);
  }
  // An area of no size would give scale 0; the lower limit keeps the cells at a hundredth of their
  // size.
  s.scale = std::clamp(s.scale, 0.01f, 1.f);
  return s;
}

void CenteredGridLayoutGroup::SetCellsAlongAxis(int axis) {
  const int n = static_cast<int>(layoutChildren_.size());
  if (n == 0) return;
  const eng::Rect rect = rectTransform()->rect();
  // Padding larger than the rect counts as no room, not as a negative size.
  const float w = std::max(0.f, rect.width - static_cast<float>(padding.horizontal()));
  const float h = std::max(0.f, rect.height - static_cast<float>(padding.vertical()));
  const Shape shape = ComputeShape(n, w, h);
  const int cols = shape.columns, rows = shape.rows;
  const float cellW = cellSize.x * shape.scale, cellH = cellSize.y * shape.scale;
  const float gridW = cellW * cols + spacing.x * (cols - 1);
  const float gridH = cellH * rows + spacing.y * (rows - 1);

  float offX = 0.f, offY = 0.f;
  if (centerGrid) {
    // Negative when the grid is larger than the area, which then overhangs equally on both sides.
    offX = (w - gridW) / 2.f;
    offY = (h - gridH) / 2.f;
  } else {
    const int a = static_cast<int>(childAlignment);
    // The alignment value is read as a cell of a 3 x 3 table: 5 gives column 2 and row 1, the
    // right edge at middle height.
    const int column = a % 3, row = a / 3;  // UpperLeft .. LowerRight
    offX = column == 1 ? (w - gridW) / 2.f : column == 2 ? w - gridW : 0.f;
    offY = row == 1 ? (h - gridH) / 2.f : row == 2 ? h - gridH : 0.f;
  }
  const bool horizontal = startAxis == Axis::Horizontal;
  for (int k = 0; k < n; ++k) {
    int column, row;
    float shiftX = 0.f, shiftY = 0.f;
    if (horizontal) {
      column = k % cols;
      row = k / cols;
      // Full rows give cols and the last row what is left: with 7 cells in 3 columns, row 2 holds
      // min(3, 7 - 6) = 1. Its gap is the width it leaves free, and a full row's gap is 0.
      const int inRow = std::min(cols, n - cols * row);
      const float gap = gridW - (cellW * inRow + spacing.x * (inRow - 1));
      if (centerGrid)
        shiftX = gap * (alignment == HorizontalAlignment::Center ? 0.5f : alignment == HorizontalAlignment::Right ? 1.f : 0.f);
      else if (centerLastRow && inRow < cols)
        shiftX = gap * 0.5f;
    } else {
      column = k / rows;
      row = k % rows;
      // Not capped at rows: with 7 cells in 3 rows, column 0 gives 7 and column 2 gives 1, so the
      // test below picks out just an incomplete last column.
      const int inColumn = n - rows * column;
      if (!centerGrid && centerLastColumn && inColumn < rows)
        shiftY = (gridH - (cellH * inColumn + spacing.y * (inColumn - 1))) * 0.5f;
    }
    eng::RectTransform* child = layoutChildren_[static_cast<std::size_t>(k)];
    if (axis == 0)
      SetChildAlongAxis(child, 0, shiftX + offX + padding.left + (cellW + spacing.x) * column, cellW);
    else
      SetChildAlongAxis(child, 1, shiftY + offY + padding.top + (cellH + spacing.y) * row, cellH);
  }
}
