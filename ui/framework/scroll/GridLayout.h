#pragma once
// Items of one size in lines along a scroll direction: content size, an item's position,
// the indices a viewport needs and the scroll position that brings an item to the start.
// Pure arithmetic on the settings, the same cost for ten items or ten thousand.
#include "engine/reflect/FieldCodecs.h"
#include "engine/reflect/FieldTable.h"
#include "ui/framework/scroll/ScrollLayoutTypes.h"

// Inner margins, in whole units.
struct RectOffsetInt {
  int left = 0;
  int right = 0;
  int top = 0;
  int bottom = 0;
  ENG_FIELDS(RectOffsetInt, left, right, top, bottom)
};

class GridLayout : public ILayoutCalculator {
 public:
  ScrollDirection Direction = ScrollDirection::Vertical;
  ItemAlignment MainAxisAlignment = ItemAlignment::Start;
  ItemAlignment CrossAxisAlignment = ItemAlignment::Center;
  eng::Vector2 ItemSize{100.f, 100.f};
  eng::Vector2 Spacing{10.f, 10.f};
  RectOffsetInt Padding;
  int ConstraintCount = 1;  // items per row (vertical) or per column (horizontal)
  bool AlignLastRowDynamically = true;

  ScrollDirection GetDirection() const override { return Direction; }
  eng::Vector2 CalculateContentSize(int totalItems, eng::Vector2 viewportSize) const override;
  eng::Vector2 GetItemPosition(int index, int totalItems, eng::Vector2 viewportSize) const override;
  void GetVisibleRange(eng::Vector2 contentPos, eng::Vector2 viewportSize, int totalItems, int& startIndex,
                       int& endIndex) const override;
  eng::Vector2 GetSnapPosition(int targetIndex, int totalItems, eng::Vector2 viewportSize) const override;
  float GetMainAxisOffset(int totalItems, eng::Vector2 viewportSize) const;

  // Empty when the settings can be laid out; otherwise the field at fault and why.
  struct Problem {
    const char* field = nullptr;
    std::string text;
  };
  Problem Check() const;

  static void Fields(eng::FieldTable<GridLayout>& t) {
    ENG_FIELD_LIST(t, Direction, MainAxisAlignment, CrossAxisAlignment, ItemSize, Spacing, Padding, ConstraintCount,
                   AlignLastRowDynamically);
  }

 private:
  int Lines(int totalItems) const;
  float MainExtent(int lines) const;
  float Pitch() const;
};

namespace eng {
// A grid read from a file is checked as it loads: a line count below 1 or a zero pitch
// cannot be laid out, so the load fails naming the field.
template <>
struct FieldCodec<GridLayout> {
  template <typename J>
  static void Read(const J& j, GridLayout& v, ReadContext& ctx) {
    FieldTableOf<GridLayout>().Read(j, v, ctx);
    GridLayout::Problem p = v.Check();
    if (p.field != nullptr) {
      FieldPathScope scope(ctx, p.field);
      ctx.Fail(p.text);
    }
  }
  static OrderedJson Write(const GridLayout& v, const WriteContext& ctx) { return FieldTableOf<GridLayout>().Write(v, ctx); }
  static void Copy(const GridLayout& from, GridLayout& to, const CopyContext& ctx) {
    FieldTableOf<GridLayout>().Copy(from, to, ctx);
  }
};
}  // namespace eng
