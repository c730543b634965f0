#include <gtest/gtest.h>

#include <string>

#include "engine/reflect/FieldCodecs.h"
#include "ui/framework/scroll/GridLayout.h"

using eng::Vector2;

namespace {

// Item size and spacing are left at their defaults, on which the expected numbers depend. The
// constraint count is items per row in a vertical grid and items per column in a horizontal one.
GridLayout Grid(ScrollDirection dir, int columns) {
  GridLayout g;
  g.Direction = dir;
  g.ConstraintCount = columns;
  return g;
}

TEST(GridLayoutTest, ItemPositionsAlignLinesAndTheLastLineByItsOwnCount) {
  struct Case {
    const char* what;
    ScrollDirection dir;
    ItemAlignment cross;
    bool dynamicLast;
    // The order is left, right, top, bottom.
    RectOffsetInt pad;
    int index;
    Vector2 expected;
  } cases[] = {
      // 7 items, 3 per row, 500 wide: a full row is 320 wide, centred at x 90
      {"first of a full row", ScrollDirection::Vertical, ItemAlignment::Center, true, {}, 0, {90, 0}},
      {"third of a full row", ScrollDirection::Vertical, ItemAlignment::Center, true, {}, 2, {310, 0}},
      {"second row", ScrollDirection::Vertical, ItemAlignment::Center, true, {}, 4, {200, -110}},
      {"lone last item centred", ScrollDirection::Vertical, ItemAlignment::Center, true, {}, 6, {200, -220}},
      {"lone last item where a full row starts", ScrollDirection::Vertical, ItemAlignment::Center, false, {}, 6,
       {90, -220}},
      {"centre ignores the paddings", ScrollDirection::Vertical, ItemAlignment::Center, false, {40, 0, 0, 0}, 0,
       {90, 0}},
      {"start keeps the left padding, top moves down", ScrollDirection::Vertical, ItemAlignment::Start, true,
       {15, 0, 7, 0}, 4, {125, -117}},
      {"end keeps the right padding", ScrollDirection::Vertical, ItemAlignment::End, false, {0, 20, 0, 0}, 0,
       {160, 0}},
      {"end with a short last row", ScrollDirection::Vertical, ItemAlignment::End, true, {0, 20, 0, 0}, 6, {380, -220}},
      // horizontal, 3 per column, 400 high: a full column is 320 high
      {"horizontal start", ScrollDirection::Horizontal, ItemAlignment::Start, true, {5, 0, 8, 0}, 4, {115, -118}},
      {"horizontal centre", ScrollDirection::Horizontal, ItemAlignment::Center, false, {}, 1, {0, -150}},
      {"horizontal lone last centred", ScrollDirection::Horizontal, ItemAlignment::Center, true, {}, 6, {220, -150}},
      {"horizontal end", ScrollDirection::Horizontal, ItemAlignment::End, false, {0, 0, 0, 10}, 0, {0, -70}},
  };
  // Index 4 is second in the second row: x = 90 + 110 = 200, y = -110. Aligned to the end with a
  // right padding of 20, a full row starts at 500 - 20 - 320 = 160, and a lone last item aligned
  // by its own width at 500 - 20 - 100 = 380. In the horizontal cases the same sums run down the
  // 400 high viewport, so a centred column starts at (400 - 320) / 2 = 40.
  for (const Case& c : cases) {
    GridLayout g = Grid(c.dir, 3);
    g.CrossAxisAlignment = c.cross;
    g.AlignLastRowDynamically = c.dynamicLast;
    g.Padding = c.pad;
    const Vector2 viewport = c.dir == ScrollDirection::Vertical ? Vector2(500, 300) : Vector2(300, 400);
    const Vector2 p = g.GetItemPosition(c.index, 7, viewport);
    EXPECT_FLOAT_EQ(p.x, c.expected.x) << c.what;
    EXPECT_FLOAT_EQ(p.y, c.expected.y) << c.what;
  }
}

TEST(GridLayoutTest, ContentIsNeverSmallerThanTheViewportAndShortContentShiftsByTheMainAlignment) {
  GridLayout g = Grid(ScrollDirection::Vertical, 1);
  // An empty list is the exception to the viewport minimum: its content has no size at all.
  EXPECT_EQ(g.CalculateContentSize(0, {300, 500}), Vector2(0, 0));
  EXPECT_EQ(g.CalculateContentSize(2, {300, 500}), Vector2(300, 500)) << "210 of lines in a 500 viewport";
  g.Padding = {3, 4, 5, 6};
  // The width is 3 + 100 + 4 = 107, more than the 50 wide viewport. The height is ten lines of 110
  // less the last spacing, plus 5 and 6 of padding, which gives 1101.
  EXPECT_EQ(g.CalculateContentSize(10, {50, 500}), Vector2(107, 1100 - 10 + 11));
  g.Padding = {};
  g.ConstraintCount = 3;
  EXPECT_EQ(g.CalculateContentSize(7, {10, 10}), Vector2(320, 320)) << "ceil(7 / 3) = 3 lines";
  g.ConstraintCount = 1;

  struct Case {
    ItemAlignment main;
    float firstY;
  } cases[] = {{ItemAlignment::Start, 0}, {ItemAlignment::Center, -145}, {ItemAlignment::End, -290}};
  // Two lines take 210 of the 500, leaving 290 free. Centring shifts them by half of that, 145,
  // and end alignment by the whole. Both items move together, and the visible range must still
  // cover them.
  for (const Case& c : cases) {
    g.MainAxisAlignment = c.main;
    EXPECT_FLOAT_EQ(g.GetItemPosition(0, 2, {300, 500}).y, c.firstY);
    EXPECT_FLOAT_EQ(g.GetItemPosition(1, 2, {300, 500}).y, c.firstY - 110);
    // A start value of -2 is no expected result, so an output left unwritten would fail the
    // checks.
    int start = -2, end = -2;
    g.GetVisibleRange({0, 0}, {300, 500}, 2, start, end);
    EXPECT_EQ(start, 0);
    EXPECT_EQ(end, 1);
  }
  GridLayout h = Grid(ScrollDirection::Horizontal, 1);
  h.MainAxisAlignment = ItemAlignment::Center;
  EXPECT_FLOAT_EQ(h.GetMainAxisOffset(2, {500, 100}), 145);
  EXPECT_FLOAT_EQ(h.GetMainAxisOffset(20, {500, 100}), 0) << "longer than the viewport";
}

TEST(GridLayoutTest, VisibleRangeStartsAtTheLeadingLineAndHoldsTwoLinesMore) {
  struct Case {
    ScrollDirection dir;
    int columns, n;
    Vector2 contentPos;
    int start, end;
  } cases[] = {
      {ScrollDirection::Vertical, 1, 100, {0, 0}, 0, 6},  // ceil(500 / 110) + 2 = 7 lines
      {ScrollDirection::Vertical, 1, 100, {0, 219}, 1, 7},
      {ScrollDirection::Vertical, 1, 100, {0, 220}, 2, 8},
      {ScrollDirection::Vertical, 1, 100, {0, -300}, 0, 6},  // pulled past the start
      {ScrollDirection::Vertical, 1, 5, {0, 0}, 0, 4},       // clamped to the data
      {ScrollDirection::Vertical, 1, 100, {0, 10450}, 95, 99},
      {ScrollDirection::Vertical, 3, 100, {0, 110}, 3, 23},
      {ScrollDirection::Vertical, 3, 0, {0, 0}, -1, -1},
      {ScrollDirection::Horizontal, 2, 100, {-220, 0}, 4, 17},
      {ScrollDirection::Horizontal, 2, 100, {50, 0}, 0, 13},
  };
  for (const Case& c : cases) {
    GridLayout g = Grid(c.dir, c.columns);
    int start = -2, end = -2;
    g.GetVisibleRange(c.contentPos, {500, 500}, c.n, start, end);
    EXPECT_EQ(start, c.start) << c.contentPos.x << "," << c.contentPos.y << " C=" << c.columns;
    EXPECT_EQ(end, c.end) << c.contentPos.x << "," << c.contentPos.y << " C=" << c.columns;
  }
  GridLayout g = Grid(ScrollDirection::Vertical, 1);
  int start = 0, end = 0;
  g.GetVisibleRange({0, 1e7f}, {500, 500}, 100, start, end);
  // A start greater than the end means an empty range, so a loop from start to end runs zero
  // times.
  EXPECT_GT(start, end) << "far past the end nothing is in range";
}

TEST(GridLayoutTest, SnapPositionsStayInsideTheScrollRange) {
  struct Case {
    ScrollDirection dir;
    RectOffsetInt pad;
    int target;
    Vector2 expected;
  } cases[] = {
      {ScrollDirection::Vertical, {}, 0, {0, 0}},
      {ScrollDirection::Vertical, {}, 5, {0, 550}},
      {ScrollDirection::Vertical, {}, 99, {0, 10490}},  // content 10990 - viewport 500
      {ScrollDirection::Vertical, {0, 0, 20, 0}, 0, {0, 0}},
      {ScrollDirection::Vertical, {0, 0, 20, 0}, 1, {0, 110}},
      {ScrollDirection::Horizontal, {}, 3, {-330, 0}},
      {ScrollDirection::Horizontal, {}, 99, {-10490, 0}},
      {ScrollDirection::Horizontal, {30, 0, 0, 0}, 0, {0, 0}},
  };
  // Item 5 lies at 5 * 110 = 550. Item 99 would need 10890, but scrolling ends at 10990 - 500 =
  // 10490. With a top padding of 20, item 1 lies at 130 and still snaps to 110, which keeps the
  // padding's distance above it.
  for (const Case& c : cases) {
    GridLayout g = Grid(c.dir, 1);
    g.Padding = c.pad;
    const Vector2 p = g.GetSnapPosition(c.target, 100, {500, 500});
    EXPECT_FLOAT_EQ(p.x, c.expected.x) << c.target;
    EXPECT_FLOAT_EQ(p.y, c.expected.y) << c.target;
  }
  GridLayout g = Grid(ScrollDirection::Vertical, 1);
  g.MainAxisAlignment = ItemAlignment::Center;
  EXPECT_EQ(g.GetSnapPosition(1, 2, {500, 500}), Vector2(0, 0)) << "short content has no scroll range";
  EXPECT_EQ(g.GetSnapPosition(0, 0, {500, 500}), Vector2(0, 0));
}

TEST(GridLayoutTest, ALoadedGridWithoutLinesOrPitchFailsNamingTheField) {
  struct Case {
    const char* json;
    const char* field;
  } cases[] = {
      {R"({"ConstraintCount": 0})", "grid.ConstraintCount"},
      {R"({"ConstraintCount": -2})", "grid.ConstraintCount"},
      {R"({"ItemSize": [100, 0], "Spacing": [10, 0]})", "grid.ItemSize"},
      {R"({"Direction": "Horizontal", "ItemSize": [0, 100], "Spacing": [0, 10]})", "grid.ItemSize"},
  };
  // The pitch is item size plus spacing along the scroll direction: y for a vertical list, x for a
  // horizontal one. At zero, every line would fall on the same spot and an offset could not be
  // turned into a line number, so loading has to refuse it.
  for (const Case& c : cases) {
    GridLayout g;
    eng::ReadContext ctx;
    ctx.source = "list.json";
    // The reader puts this path in front of the field name, which gives the full names expected
    // above.
    ctx.path = "grid";
    try {
      eng::FieldCodec<GridLayout>::Read(eng::Json::parse(c.json), g, ctx);
      // Reached when the read did not throw, which is itself the failure.
      ADD_FAILURE() << c.json << " loaded";
    } catch (const eng::FieldError& e) {
      EXPECT_NE(std::string(e.what()).find(c.field), std::string::npos) << e.what();
    }
  }
  GridLayout g;
  eng::ReadContext ctx;
  eng::FieldCodec<GridLayout>::Read(eng::Json::parse(R"({"Direction": "Horizontal", "ItemSize": [40, 0]})"), g, ctx);
  EXPECT_EQ(g.ItemSize, Vector2(40, 0)) << "no height is fine across a horizontal list";
}

}  // namespace
