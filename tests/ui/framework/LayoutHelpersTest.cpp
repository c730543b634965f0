/*
 * Pins down the numbers of the canvas scaler, the safe area adjuster and the centred grid, mostly
 * through tables of cases. The first two are checked as plain functions of sizes and rectangles
 * and then as components on a live canvas, where a new size or profile goes in through the shared
 * Screen state. The grid tests build a grid of 100 x 100 cells, force its layout on the spot and
 * read the children back as corner and size. Screen rectangles count y up from the bottom, while
 * the grid helper counts y down from the top.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/layout/LayoutRebuilder.h"
#include "engine/platform/Screen.h"
#include "tests/engine/ui/UiFixture.h"
#include "ui/framework/CenteredGridLayoutGroup.h"
#include "ui/framework/CustomCanvasScaler.h"
#include "ui/framework/SafeAreaUIAdjuster.h"

using namespace eng;

namespace {

class LayoutHelpersTest : public testing_support::UiFixture {
 protected:
  void UseDevice(const std::string& name) {
    DeviceProfile p;
    std::string error;
    ASSERT_TRUE(DeviceProfile::Load(name, p, error)) << error;
    Screen::SetProfile(p);
  }
  // The safe area and the cutouts share one pixel space with y = 0 at the bottom edge, so a notch
  // at the top has a large y. Without a cutout list the device has none.
  static DeviceProfile Device(int w, int h, eng::Rect safe, std::vector<eng::Rect> cutouts = {}) {
    DeviceProfile p;
    p.width = w;
    p.height = h;
    p.safeArea = safe;
    p.cutouts = std::move(cutouts);
    return p;
  }
};

TEST_F(LayoutHelpersTest, TheScalerMatchFollowsTheScreenShapeAndIsRepickedTheFrameAfterAChange) {
  struct Case {
    int w, h;
    float match;
  };
  const std::vector<Case> cases = {
      {1080, 1920, 0.5f},  // the reference width
      {1170, 2532, 1.f},   // 0.462
      {720, 1640, 0.f},    // 0.439
      {1536, 2048, 1.f},   // a tablet
      {2400, 1080, 1.f},   // landscape
      {0, 0, 1.f},         // a minimised window: no division by zero
  };
  // The choice is checked first as a plain function, with no canvas or screen involved, so a
  // failure here points at the arithmetic and one further down at the per-frame update.
  for (const Case& c : cases)
    EXPECT_FLOAT_EQ(CustomCanvasScaler::MatchFor(Vector2(c.w, c.h), Vector2(1080, 1920)), c.match) << c.w << "x" << c.h;

  GameObject* root = GameObject::CreateWith<RectTransform>("Scaled");
  root->AddComponent<Canvas>();
  auto* scaler = root->AddComponent<CustomCanvasScaler>().Get();
  // The starting screen of the fixture must already give 0.5 after one frame, before any size is
  // set.
  Step(1);
  EXPECT_FLOAT_EQ(scaler->matchWidthOrHeight, 0.5f);
  for (const Case& c : cases) {
    // The new size is only seen when a frame runs, hence the step before the checks.
    Screen::SetResolution(c.w, c.h);
    Step(1);
    EXPECT_FLOAT_EQ(scaler->matchWidthOrHeight, c.match) << c.w << "x" << c.h;
    // Tablet, landscape and minimised window all give 1, so from the tablet on the match alone
    // would not show that a change was noticed; the recorded size does.
    EXPECT_EQ(scaler->_currentScreenSize, Vector2(c.w, c.h));
  }
}

TEST_F(LayoutHelpersTest, TheSafeAreaIsNarrowedByCutoutsTestedTopBottomLeftRight) {
  struct Case {
    const char* what;
    eng::Rect safe;
    std::vector<eng::Rect> cutouts;
    eng::Rect expected;
  };
  const float W = 1170, H = 2532;
  // A cutout cuts the edge it touches. The bottom one, 60 high from y = 0, lifts the area to y =
  // 60 and leaves 2532 - 60 = 2472; the right one starts at x = 1090, which becomes the width. In
  // the first case the safe area already ends at 102 + 2289 = 2391, below the notch at 2452, so
  // nothing is taken off twice.
  const std::vector<Case> cases = {
      {"notch already excluded", {0, 102, 1170, 2289}, {{390, 2452, 390, 80}}, {0, 102, 1170, 2289}},
      {"notch inside the safe area", {0, 0, 1170, 2532}, {{390, 2452, 390, 80}}, {0, 0, 1170, 2452}},
      {"5 px wide cutout skipped", {0, 0, 1170, 2532}, {{0, 1000, 5, 200}}, {0, 0, 1170, 2532}},
      {"bottom", {0, 0, 1170, 2532}, {{400, 0, 300, 60}}, {0, 60, 1170, 2472}},
      {"left", {0, 0, 1170, 2532}, {{0, 1200, 90, 200}}, {90, 0, 1080, 2532}},
      {"right", {0, 0, 1170, 2532}, {{1090, 1200, 80, 200}}, {0, 0, 1090, 2532}},
      // Touching the top and the left: top is tested first and wins.
      {"top before left", {0, 0, 1170, 2532}, {{0, 2400, 100, 132}}, {0, 0, 1170, 2400}},
  };
  for (const Case& c : cases) {
    const eng::Rect r = SafeAreaUIAdjuster::AdjustedSafeArea(c.safe, c.cutouts, W, H);
    EXPECT_EQ(r.x, c.expected.x) << c.what;
    EXPECT_EQ(r.y, c.expected.y) << c.what;
    EXPECT_EQ(r.width, c.expected.width) << c.what;
    EXPECT_EQ(r.height, c.expected.height) << c.what;
  }
}

TEST_F(LayoutHelpersTest, PanelsTakeTheSafeAnchorsOnceAtCreationOverDeviceProfiles) {
  struct Case {
    const char* device;
    DeviceProfile profile;
    Vector2 min, max;
  };
  // In the side cutout case the left inset is 96 / 2400 = 0.04, and the 5 px strip at the right is
  // too narrow to count, so that side stays at 1. With a zero screen there is nothing to divide by
  // and the panel keeps its own anchors.
  const std::vector<Case> cases = {
      {"full screen", Device(1080, 1920, {0, 0, 1080, 1920}), {0, 0}, {1, 1}},
      // top = 2391 / 2532: the top anchor moves by half the inset, the bottom one stays.
      {"tall notch", Device(1170, 2532, {0, 102, 1170, 2289}, {{390, 2452, 390, 80}}), {0, 0.2f},
       {1, 0.5f + 0.5f * 2391.f / 2532.f}},
      {"side cutout", Device(2400, 1080, {0, 0, 2400, 1080}, {{0, 440, 96, 200}, {2395, 500, 5, 80}}),
       {96.f / 2400.f, 0}, {1, 1}},
      {"zero screen", Device(0, 0, {0, 0, 0, 0}), {0, 0.2f}, {1, 0.8f}},
  };
  for (const Case& c : cases) {
    Screen::SetProfile(c.profile);
    GameObject* panel = Node("Panel", canvas);
    // Vertical anchors of 0.2 and 0.8 lie inside the screen, so an anchor that was left alone can
    // be told from one that was set to 0 or 1.
    Rect(panel)->SetAnchors({0, 0.2f}, {1, 0.8f});
    Rect(panel)->SetAnchoredPosition({30, 40});
    GameObject* host = Node("Host", canvas);
    // The host stays inactive until the list is filled, because the adjuster does its work once,
    // on activation. On an active host that moment would pass while the list was still empty.
    host->SetActive(false);
    auto* adjuster = host->AddComponent<SafeAreaUIAdjuster>().Get();
    adjuster->rectPanelSafes = {Rect(panel)};
    host->SetActive(true);  // created now
    EXPECT_NEAR(Rect(panel)->anchorMin().x, c.min.x, 1e-5f) << c.device;
    EXPECT_NEAR(Rect(panel)->anchorMin().y, c.min.y, 1e-5f) << c.device;
    EXPECT_NEAR(Rect(panel)->anchorMax().x, c.max.x, 1e-5f) << c.device;
    EXPECT_NEAR(Rect(panel)->anchorMax().y, c.max.y, 1e-5f) << c.device;
    // Once the anchors carry the safe area, the offset of 30, 40 given above has to be cleared, or
    // the panel would sit beside it. The zero screen is exempt, as nothing is adjusted there.
    if (c.profile.width > 0) {
      EXPECT_EQ(Rect(panel)->anchoredPosition(), Vector2(0.f)) << c.device;
      EXPECT_EQ(Rect(panel)->offsetMin(), Vector2(0.f)) << c.device;
    }
    // Only at creation: a later change of the screen leaves the panel alone.
    const Vector2 before = Rect(panel)->anchorMax();
    // This safe area is inset on all four sides, so an adjuster that ran again would move the top
    // anchor away from the recorded value.
    Screen::SetProfile(Device(1080, 1920, {100, 100, 800, 1600}));
    Step(2);
    EXPECT_EQ(Rect(panel)->anchorMax(), before) << c.device;
    Object::DestroyImmediate(panel);
    Object::DestroyImmediate(host);
  }
}

class CenteredGridTest : public testing_support::UiFixture {
 protected:
  // The grid takes a fixed size from the caller and its items are named Item0, Item1 and so on, in
  // child order, which is also the order in which the layout places them.
  CenteredGridLayoutGroup* Grid(Vector2 size, int items) {
    GameObject* go = Node("Grid", canvas, {0, 0}, size);
    auto* g = go->AddComponent<CenteredGridLayoutGroup>().Get();
    g->cellSize = {100, 100};
    for (int i = 0; i < items; ++i) Node("Item" + std::to_string(i), go);
    return g;
  }
  // Top-left corner of item k, measured from the grid's top-left corner, and its size.
  static Vector4 Cell(CenteredGridLayoutGroup* g, int k) {
    // The index counts all children of the transform, including those the layout skips, so it is
    // not an index into layoutChildren().
    RectTransform* c = static_cast<RectTransform*>(g->transform()->GetChild(k));
    const Vector2 size = c->sizeDelta();
    const Vector2 p = c->anchoredPosition();
    // The anchored position is that of the pivot with y pointing up, so the pivot share is taken
    // off and y is negated. A 100 x 100 item with a centred pivot at (150, -150) gives left 150 -
    // 50 = 100 and top -(-150 + 50) = 100.
    return Vector4(p.x - size.x * c->pivot().x, -(p.y + size.y * (1.f - c->pivot().y)), size.x, size.y);
  }
  // Runs the layout at once instead of waiting for a frame, so a test can change a field, call
  // this and read the cells straight away.
  static void Layout(CenteredGridLayoutGroup* g) { LayoutRebuilder::ForceRebuildLayoutImmediate(g->rectTransform()); }
};

TEST_F(CenteredGridTest, SevenItemsInThreeFixedColumnsCentreTheLastItemUnderTheOthers) {
  CenteredGridLayoutGroup* g = Grid({500, 500}, 7);
  g->constraint = GridLayoutGroup::Constraint::FixedColumnCount;
  g->constraintCount = 3;
  Layout(g);
  ASSERT_EQ(g->layoutChildren().size(), 7u);
  // Grid 300 x 300 centred in 500 x 500: offsets 100, 100.
  EXPECT_EQ(Cell(g, 0), Vector4(100, 100, 100, 100));
  // Item 2 is the third column: 100 + 2 x 100 = 300. Item 6 is alone in the third row and has 300
  // - 100 = 200 of free width, half of which puts it at 100 + 100 = 200.
  EXPECT_EQ(Cell(g, 2), Vector4(300, 100, 100, 100));
  EXPECT_EQ(Cell(g, 5), Vector4(300, 200, 100, 100));
  EXPECT_EQ(Cell(g, 6), Vector4(200, 300, 100, 100)) << "the last item centred";

  g->alignment = ::HorizontalAlignment::Right;
  Layout(g);
  EXPECT_EQ(Cell(g, 6), Vector4(300, 300, 100, 100));
  g->alignment = ::HorizontalAlignment::Left;
  Layout(g);
  EXPECT_EQ(Cell(g, 6), Vector4(100, 300, 100, 100));

  // Without centring the grid: laid from the corner of the child alignment, and only the
  // partial last row is centred.
  g->centerGrid = false;
  // The alignment is still Left here, yet item 6 lands at 200 / 2 = 100: with centerGrid off it is
  // centerLastRow that places the last row.
  g->childAlignment = TextAnchor::UpperLeft;
  Layout(g);
  EXPECT_EQ(Cell(g, 0), Vector4(0, 0, 100, 100));
  EXPECT_EQ(Cell(g, 6), Vector4(100, 200, 100, 100));
  g->centerLastRow = false;
  g->childAlignment = TextAnchor::LowerRight;
  Layout(g);
  // The 300 x 300 block now rests in the lower right corner, at 500 - 300 = 200 both ways, and the
  // last item falls back to the first column, two rows down at 200 + 200 = 400.
  EXPECT_EQ(Cell(g, 0), Vector4(200, 200, 100, 100));
  EXPECT_EQ(Cell(g, 6), Vector4(200, 400, 100, 100));
}

TEST_F(CenteredGridTest, AutoSizePicksColumnsByFitThenByMoreColumnsThatStillFit) {
  struct Case {
    const char* what;
    Vector2 area;
    GridLayoutGroup::Axis axis;
    int columns, rows;
    float scale;
  };
  const std::vector<Case> cases = {
      // One column ties at scale 1 and loses to two, which fit; three need 250/300.
      {"ten cells in 250 x 1000", {250, 1000}, GridLayoutGroup::Axis::Horizontal, 2, 5, 1.f},
      {"ten cells in 1000 x 250, vertical", {1000, 250}, GridLayoutGroup::Axis::Vertical, 5, 2, 1.f},
      // Nothing fits at full size: 3 x 4 and 4 x 3 both scale by 0.75; four columns would
      // need 400 unscaled, more than the 300 there are, so the first stays.
      {"ten cells in 300 x 300", {300, 300}, GridLayoutGroup::Axis::Horizontal, 3, 4, 0.75f},
  };
  for (const Case& c : cases) {
    CenteredGridLayoutGroup* g = Grid(c.area, 10);
    g->autoControlChildSize = true;
    g->startAxis = c.axis;
    // The shape is worked out from the arguments alone, before any layout; the layout below must
    // then arrive at the same scale, so a scale of 0.75 shows as a cell width of 75.
    const auto s = g->ComputeShape(10, c.area.x, c.area.y);
    EXPECT_EQ(s.columns, c.columns) << c.what;
    EXPECT_EQ(s.rows, c.rows) << c.what;
    EXPECT_NEAR(s.scale, c.scale, 1e-5f) << c.what;
    Layout(g);
    EXPECT_NEAR(Cell(g, 0).z, 100.f * c.scale, 1e-3f) << c.what;
    Object::DestroyImmediate(g->gameObject());
  }
}

TEST_F(CenteredGridTest, FlexibleGridsCountColumnsAndCellsOfNoWidthMakeOneColumn) {
  CenteredGridLayoutGroup* g = Grid({350, 1000}, 5);
  g->spacing = {10, 10};
  // (350 + 10 + 0.001) / 110 = 3 columns, 2 rows; the last row of two centred.
  auto s = g->ComputeShape(5, 350, 1000);
  EXPECT_EQ(s.columns, 3);
  EXPECT_EQ(s.rows, 2);
  // The spacing has to go to zero as well: the column count divides by cell plus spacing, and a
  // gap of 10 would still leave a usable divisor.
  g->cellSize = {0, 0};
  g->spacing = {0, 0};
  s = g->ComputeShape(5, 350, 1000);
  EXPECT_EQ(s.columns, 1);
  EXPECT_EQ(s.rows, 5);
  g->startAxis = GridLayoutGroup::Axis::Vertical;
  s = g->ComputeShape(5, 350, 1000);
  EXPECT_EQ(s.rows, 1);
  EXPECT_EQ(s.columns, 5);
  Layout(g);  // nothing divides by zero
  // Also catches a NaN width, since NaN compares unequal to everything.
  EXPECT_EQ(Cell(g, 4).z, 0.f);
}

TEST_F(CenteredGridTest, InactiveAndIgnoredChildrenAreLeftOutAndAPartialColumnIsCentred) {
  CenteredGridLayoutGroup* g = Grid({500, 300}, 6);
  g->transform()->GetChild(1)->gameObject()->SetActive(false);
  // Items 0, 3, 4 and 5 remain. Filled downwards in columns of three, the first column takes 0, 3
  // and 4, and item 5 stands alone in the second at x = 100, y = (300 - 100) / 2 = 100.
  g->transform()->GetChild(2)->gameObject()->AddComponent<LayoutElement>()->SetIgnoreLayout(true);
  g->startAxis = GridLayoutGroup::Axis::Vertical;
  g->constraint = GridLayoutGroup::Constraint::FixedRowCount;
  g->constraintCount = 3;
  g->centerGrid = false;
  Layout(g);
  ASSERT_EQ(g->layoutChildren().size(), 4u);
  EXPECT_EQ(g->layoutChildren()[1]->gameObject()->name(), "Item3");
  // Columns of 3 and 1: the single item of the last column moves down by half the gap.
  EXPECT_EQ(Cell(g, 5), Vector4(100, 100, 100, 100));
}

}  // namespace
