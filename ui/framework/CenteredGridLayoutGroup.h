#pragma once
// A grid that can shrink its cells to fit its rectangle and centres the grid, or only its
// partial last row or column.
#include <cstdint>
#include <vector>

#include "engine/core/EnumTable.h"
#include "engine/reflect/FieldTable.h"
#include "engine/ui/layout/LayoutGroup.h"

enum class HorizontalAlignment : std::int32_t { Left = 0, Center = 1, Right = 2 };
ENG_ENUM_TABLE(HorizontalAlignment, Left, Center, Right)

class CenteredGridLayoutGroup : public eng::GridLayoutGroup {
 public:
  bool centerGrid = true;
  HorizontalAlignment alignment = HorizontalAlignment::Center;
  bool autoControlChildSize = false;
  bool centerLastRow = true;
  bool centerLastColumn = true;
  bool centerSingleItem = true;  // kept for the templates; the layout does not read it

  // The children laid out: active rectangles that do not ignore layout, in order.
  const std::vector<eng::RectTransform*>& layoutChildren() const { return layoutChildren_; }

  // Columns, rows and cell scale for N items in an available W x H.
  struct Shape {
    int columns = 1;
    int rows = 1;
    float scale = 1.f;
  };
  Shape ComputeShape(int n, float availableW, float availableH) const;

  void CalculateLayoutInputHorizontal() override;

  static void Fields(eng::FieldTable<CenteredGridLayoutGroup>& t) {
    t.Base<eng::GridLayoutGroup>();
    ENG_FIELD_LIST(t, centerGrid, alignment, autoControlChildSize, centerLastRow, centerLastColumn, centerSingleItem);
  }

 protected:
  void SetCellsAlongAxis(int axis) override;

 private:
  float FitScale(int columns, int rows, float w, float h) const;
  std::vector<eng::RectTransform*> layoutChildren_;
};
