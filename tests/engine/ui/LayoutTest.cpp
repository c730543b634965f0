/*
 * Builds small trees of rects under the fixture's canvas, lets the layout run and compares where
 * the children land. Each test sets up its groups and elements first, then triggers the layout
 * through a canvas update, a frame or an immediate rebuild, and only then reads positions. Results
 * are read in one common form, measured from the parent's top-left corner with y running down, so
 * the expected numbers match the order in which groups place things. Later tests change a finished
 * tree to see that the layout runs again when needed, and only then.
 */
#include <gtest/gtest.h>

#include "engine/ui/layout/LayoutGroup.h"
#include "engine/ui/layout/LayoutRebuilder.h"
#include "tests/engine/ui/UiFixture.h"

using namespace eng;

namespace {

class LayoutTest : public testing_support::UiFixture {
 protected:
  // The rect of `go` in its parent's space, top-left origin y down (as groups place them).
  static eng::Rect Placed(GameObject* go) {
    // Inside this class `Rect` is the fixture's helper that returns a RectTransform, which is why
    // the rectangle type is written eng::Rect.
    RectTransform* rt = Rect(go);
    const eng::Rect pr = rt->parentRect();
    const eng::Rect r = rt->rect();
    const Vector3 p = rt->localPosition();
    // Positions are those of the pivot with y up, so the left edge is taken from the parent's left
    // and the top edge is subtracted from the parent's top. With centred pivots, a 100 x 40 child
    // at (-40, 5) in a 200 x 60 parent gives x = -40 - 50 + 100 = 10 and y = 30 - (5 + 20) = 5.
    return eng::Rect(p.x + r.x - pr.x, pr.yMax() - (p.y + r.yMax()), r.width, r.height);
  }
  static void ExpectPlaced(GameObject* go, float x, float y, float w, float h) {
    SCOPED_TRACE(go->name());
    const eng::Rect r = Placed(go);
    EXPECT_NEAR(r.x, x, 1e-3f);
    EXPECT_NEAR(r.y, y, 1e-3f);
    EXPECT_NEAR(r.width, w, 1e-3f);
    EXPECT_NEAR(r.height, h, 1e-3f);
  }
  GameObject* Element(const std::string& name, GameObject* parent, float minW, float prefW, float flexW,
                      float prefH = 40) {
    // Sets no minimum or flexible height, so vertically an element asks only for its preferred
    // height.
    GameObject* go = Node(name, parent);
    LayoutElement* le = go->AddComponent<LayoutElement>();
    le->SetMinWidth(minW);
    le->SetPreferredWidth(prefW);
    le->SetFlexibleWidth(flexW);
    le->SetPreferredHeight(prefH);
    return go;
  }
};

TEST_F(LayoutTest, HorizontalGroupDistributesMinPreferredAndFlexibleSpace) {
  struct Case {
    const char* what;
    float width;
    float expected[3][2];  // x and width of each child
  } cases[] = {
      // prefs 100 + 50 + 100 plus 2 x 10 spacing and 10 + 10 padding = 290.
      // 70 of the 160 between the minimums (130) and the preferred sizes: 0.4375 of each gap.
      {"between min and preferred", 200, {{10, 71.875f}, {91.875f, 27.5f}, {129.375f, 60.625f}}},
      {"exactly preferred", 290, {{10, 100}, {120, 50}, {180, 100}}},
      {"surplus to the flexible ones", 390, {{10, 100}, {120, 83.3333f}, {213.3333f, 166.6667f}}},
  };
  // The first child at 200 wide gets 50 + 0.4375 x 50 = 71.875, and the second starts 10 further
  // on at 91.875. At 390 the surplus of 100 is split 1 to 2 between the last two, 33.3 and 66.7,
  // while the first, with flexible width 0, stays at 100.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    GameObject* row = Node("Row", canvas, {0, 0}, {c.width, 60});
    HorizontalLayoutGroup* g = row->AddComponent<HorizontalLayoutGroup>();
    g->SetPadding(RectOffset{10, 10, 5, 5});
    g->spacing = 10;
    // Off, so that the elements' own flexible widths alone decide who takes the surplus.
    g->childForceExpandWidth = false;
    g->childForceExpandHeight = false;
    GameObject* a = Element("A", row, 50, 100, 0);
    GameObject* b = Element("B", row, 10, 50, 1);
    GameObject* d = Element("C", row, 30, 100, 2);
    UiCanvasSystem::Current()->Update();
    GameObject* kids[] = {a, b, d};
    for (int i = 0; i < 3; ++i) ExpectPlaced(kids[i], c.expected[i][0], 5, c.expected[i][1], 40);
    // Each case lays out its own row, so the old one is removed before the next is built.
    Object::DestroyImmediate(row);
  }
}

TEST_F(LayoutTest, VerticalGroupAlignmentReverseOrderAndSkippedChildren) {
  GameObject* col = Node("Col", canvas, {0, 0}, {200, 300});
  VerticalLayoutGroup* g = col->AddComponent<VerticalLayoutGroup>();
  g->spacing = 5;
  g->childControlWidth = false;
  g->childControlHeight = true;
  g->childForceExpandHeight = false;
  g->SetChildAlignment(TextAnchor::LowerRight);
  g->reverseArrangement = true;
  GameObject* a = Element("A", col, 0, 0, 0, 50);
  // The two children that should be skipped ask for 999, so counting either by mistake would throw
  // every number off. One is inactive, the other active but marked to be ignored.
  GameObject* hidden = Element("Hidden", col, 0, 0, 0, 999);
  GameObject* ignored = Element("Ignored", col, 0, 0, 0, 999);
  GameObject* b = Element("B", col, 0, 0, 0, 30);
  hidden->SetActive(false);
  ignored->GetComponent<LayoutElement>()->SetIgnoreLayout(true);
  UiCanvasSystem::Current()->Update();
  // Reversed: B on top, then A; the pair sits at the bottom right (widths left alone: 100).
  ExpectPlaced(b, 100, 215, 100, 30);
  // The pair takes 30 + 5 + 50 = 85 of the 300 high column, so it starts at 215 and the second
  // child at 250. Lower right puts the 100 wide children at x = 200 - 100.
  ExpectPlaced(a, 100, 250, 100, 50);
  EXPECT_NEAR(g->preferredHeight(), 85, 1e-3f);
  // Showing a child marks the layout dirty; the next update takes it in.
  hidden->SetActive(true);
  UiCanvasSystem::Current()->Update();
  // Three children now count, hence two gaps of 5. The ignored one still adds nothing.
  EXPECT_NEAR(g->preferredHeight(), 50 + 999 + 30 + 10, 1e-3f);
}

TEST_F(LayoutTest, GridFillsRowsFromTheStartCornerAndFitterSizesTheContent) {
  GameObject* content = Node("Content", canvas, {0, 0}, {330, 0});
  GridLayoutGroup* grid = content->AddComponent<GridLayoutGroup>();
  grid->cellSize = {100, 50};
  grid->spacing = {10, 20};
  grid->constraint = GridLayoutGroup::Constraint::FixedColumnCount;
  grid->constraintCount = 3;
  grid->startCorner = GridLayoutGroup::Corner::UpperRight;
  ContentSizeFitter* fitter = content->AddComponent<ContentSizeFitter>();
  // The content starts with height 0, and the fitter gives it the height the grid asks for: seven
  // cells in three columns need three rows.
  fitter->SetVerticalFit(ContentSizeFitter::FitMode::PreferredSize);
  std::vector<GameObject*> cells;
  for (int i = 0; i < 7; ++i) cells.push_back(Node("Cell" + std::to_string(i), content));
  UiCanvasSystem::Current()->Update();
  EXPECT_NEAR(Rect(content)->rect().height, 3 * 50 + 2 * 20, 1e-3f);
  // Three columns take 3 x 100 + 2 x 10 = 320 of the 330. The block stays at the left edge and
  // only the filling order is turned round, so the first cell is at 220 and the third at 0. Each
  // new row starts on the right again, 70 lower.
  ExpectPlaced(cells[0], 220, 0, 100, 50);
  ExpectPlaced(cells[2], 0, 0, 100, 50);
  ExpectPlaced(cells[3], 220, 70, 100, 50);
  ExpectPlaced(cells[6], 220, 140, 100, 50);
}

// A game's grid that keeps the base input pass and places cells in a single centred row.
class OneRowGrid : public GridLayoutGroup {
 public:
  // Counts layout passes, so a test can tell whether the group was laid out again.
  int horizontalInputs = 0;
  void CalculateLayoutInputHorizontal() override {
    GridLayoutGroup::CalculateLayoutInputHorizontal();
    ++horizontalInputs;
  }

 protected:
  // Handles one axis per call: 0 sets x and width, 1 sets y and height.
  void SetCellsAlongAxis(int axis) override {
    const float w = rectTransform()->rect().width;
    // Leaves spacing out of the sum. Two cells of 80 in a width of 500 start at (500 - 160) / 2 =
    // 170, the second at 250.
    const float total = cellSize.x * static_cast<float>(rectChildren_.size());
    for (std::size_t i = 0; i < rectChildren_.size(); ++i) {
      if (axis == 0)
        SetChildAlongAxis(rectChildren_[i], 0, (w - total) * 0.5f + cellSize.x * static_cast<float>(i), cellSize.x);
      else
        SetChildAlongAxis(rectChildren_[i], 1, 0, cellSize.y);
    }
  }
};

TEST_F(LayoutTest, DerivedGridOverridesTheSetPassesAndRebuildsOnlyWhenDirty) {
  GameObject* holder = Node("Holder", canvas, {0, 0}, {500, 100});
  OneRowGrid* grid = holder->AddComponent<OneRowGrid>();
  grid->cellSize = {80, 40};
  GameObject* a = Node("A", holder);
  GameObject* b = Node("B", holder);
  UiCanvasSystem::Current()->Update();
  ExpectPlaced(a, 170, 0, 80, 40);
  ExpectPlaced(b, 250, 0, 80, 40);
  // Later checks compare with this count and don't rely on how many passes the first layout took.
  const int passes = grid->horizontalInputs;
  Step(3);
  EXPECT_EQ(grid->horizontalInputs, passes) << "a clean tree is not laid out again";
  // The group's own size change marks it dirty.
  Rect(holder)->SetSizeDelta({300, 100});
  Step();
  // Exactly one more pass: the resize is picked up once, and placing the children does not mark
  // the group dirty again. The row now starts at (300 - 160) / 2 = 70.
  EXPECT_EQ(grid->horizontalInputs, passes + 1);
  ExpectPlaced(a, 70, 0, 80, 40);
}

TEST_F(LayoutTest, ImmediateRebuildOfOneRectAndDirtinessClimbsToTheRoot) {
  GameObject* outer = Node("Outer", canvas, {0, 0}, {400, 400});
  VerticalLayoutGroup* v = outer->AddComponent<VerticalLayoutGroup>();
  v->childForceExpandHeight = false;
  GameObject* inner = Node("Inner", outer);
  HorizontalLayoutGroup* h = inner->AddComponent<HorizontalLayoutGroup>();
  h->childForceExpandWidth = false;
  h->childForceExpandHeight = false;
  // No sizes are set on this element, so it must not hide those the row works out from its leaf:
  // the inner height still comes to 70.
  LayoutElement* innerEl = inner->AddComponent<LayoutElement>();
  (void)innerEl;
  GameObject* leaf = Element("Leaf", inner, 0, 120, 0, 70);
  // Lays out the tree at once, without a canvas update, and reaches the nested row as well.
  LayoutRebuilder::ForceRebuildLayoutImmediate(Rect(outer));
  EXPECT_NEAR(Rect(inner)->rect().height, 70, 1e-3f);
  EXPECT_NEAR(Rect(leaf)->rect().width, 120, 1e-3f);
  // A change deep inside re-lays out from the outer group: the inner row grows with it.
  leaf->GetComponent<LayoutElement>()->SetPreferredHeight(90);
  const long before = LayoutRebuilder::RebuildCount();
  UiCanvasSystem::Current()->Update();
  // One rebuild covers both groups. Starting at the inner row would not let the outer column give
  // it the new height of 90.
  EXPECT_EQ(LayoutRebuilder::RebuildCount(), before + 1);
  EXPECT_NEAR(Rect(inner)->rect().height, 90, 1e-3f);
}

}  // namespace
