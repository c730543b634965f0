/*
 * Tests the placeholder list, which lays out a light record for every entry but binds a real
 * element just to those in view. Each test builds element templates, turns them into entries with
 * optional payloads, and hands these to the list, which computes positions, content size and
 * visibility. Content is then moved in one of two ways: through the scroll rect's events, which
 * may defer the refresh, or by setting the position and initialising again, which refreshes at
 * once. Results are read from the entries, their bound elements and the payload log.
 */
#include <gtest/gtest.h>

#include <any>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "tests/ui/framework/lists/ListFixture.h"
#include "ui/framework/placeholder/IFS_Cursor.h"
#include "ui/framework/placeholder/IFS_Data.h"

using eng::Vector2;

namespace {

// Records every payload it is handed.
class PayloadLog : public eng::Component, public IDataLoader {
 public:
  std::vector<int> loads;
  eng::Task<void> SetupData(std::any data) override {
    // The cast throws for anything but an int, so payloads in these tests must be ints.
    loads.push_back(std::any_cast<int>(data));
    co_return;
  }
  bool WantsUpdate() const override { return false; }
  static void Fields(eng::FieldTable<PayloadLog>&) {}
};

class PlaceholderListTest : public lists_test::ListFixture {
 protected:
  void SetUp() override {
    ListFixture::SetUp();
    // Frames are a fixed 0.02 s long, so tests can turn a delay into a number of steps: 16 steps
    // are 0.32 s.
    RestartWithStep(0.02f);
    eng::RegisterComponent<PayloadLog>("TestPayloadLog");
    templates = Node("Templates", canvas, {0, 0}, {1000, 500});
    // The parent is inactive, so the templates beneath it are not live elements in the scene
    // themselves.
    templates->SetActive(false);
  }

  // A template of a fixed size with its pivot at the top-left corner.
  IFS_Element* Cell(Vector2 size, IFS_ElementType type = IFS_ElementType::Flexible, int fixed = 1) {
    // Cells and headers share one counter, so every template in a test gets its own name.
    eng::GameObject* go = Node("Cell" + std::to_string(++made), templates, {0, 0}, size);
    Rect(go)->SetAnchors({0, 1}, {0, 1});
    Rect(go)->SetPivot({0, 1});
    Rect(go)->SetAnchoredPosition({0, 0});
    go->AddComponent<PayloadLog>();
    IFS_Element* e = go->AddComponent<IFS_Element>().Get();
    e->elementType = type;
    // The count matters for the fixed type. A flexible cell fills its line with as many as fit,
    // whatever this number is.
    e->numberFixed = fixed;
    return e;
  }
  // Stretched across the list (vertical) or along it (horizontal), `thickness` the other way.
  IFS_Element* Header(bool acrossWidth, float thickness) {
    eng::GameObject* go = Node("Header" + std::to_string(++made), templates, {0, 0}, {0, 0});
    // On the stretched axis a size delta of 0 means exactly the parent's extent. On the other axis
    // the anchors meet, so the delta is the size itself.
    if (acrossWidth) {
      Rect(go)->SetAnchors({0, 1}, {1, 1});
      Rect(go)->SetPivot({0.5f, 1});
      Rect(go)->SetSizeDelta({0, thickness});
    } else {
      Rect(go)->SetAnchors({0, 0}, {0, 1});
      Rect(go)->SetPivot({0, 0.5f});
      Rect(go)->SetSizeDelta({thickness, 0});
    }
    Rect(go)->SetAnchoredPosition({0, 0});
    return go->AddComponent<IFS_Element>().Get();
  }
  // An entry made without data carries an empty payload, for which the loader is not called.
  static std::shared_ptr<IFS_PlaceHolder> Entry(IFS_Element* e, std::any data = {}) {
    return std::make_shared<IFS_PlaceHolder>(e, std::move(data));
  }
  static std::shared_ptr<IFS_PlaceHolder> Gap(float g) { return std::make_shared<IFS_PlaceSpace>(g); }

  IFS_Data* MakeList(int axis, Vector2 viewport, Vector2 spacing = {10, 10}) {
    // The scroll object comes back inactive, so the list gets its settings before it is switched
    // on, and one frame is stepped before the test goes on. The stored parts are overwritten by
    // every call and describe the latest list.
    parts = MakeScroll(viewport, axis == IFS_Axis::Vertical);
    IFS_Data* list = parts.root->AddComponent<IFS_Data>().Get();
    list->scrollRect = parts.scroll;
    list->scrollType = axis;
    list->spacing = spacing;
    list->ApplyAuthoringSettings();
    parts.root->SetActive(true);
    Step();
    return list;
  }
  // Vertical list of `n` 100 x 100 cells, payload = index, in a 330 x 300 viewport.
  IFS_Data* CellColumn(int n, IFS_PlaceHolderList* out = nullptr) {
    IFS_Data* list = MakeList(IFS_Axis::Vertical, {330, 300});
    IFS_Element* cell = Cell({100, 100});
    IFS_PlaceHolderList entries;
    // The entries share one template and differ by payload, so the log tells which entry an
    // element was bound to. Three cells with spacing take 320 of the 330 width, so entry i stands
    // in row i / 3.
    for (int i = 0; i < n; ++i) entries.push_back(Entry(cell, i));
    if (out) *out = entries;
    list->InitData(entries);
    return list;
  }
  // Reads the visibility flag of the entries, not whether an element is bound to them.
  static std::vector<int> Visible(const IFS_Data* list) {
    std::vector<int> v;
    const auto& all = list->PlaceHolders();
    for (std::size_t i = 0; i < all.size(); ++i)
      if (all[i]->IsVisible) v.push_back(static_cast<int>(i));
    return v;
  }
  void MoveContent(Vector2 p) {
    parts.content->SetAnchoredPosition(p);
    // The frame lets the scroll rect notice the move and raise its event. Tests that want no event
    // handling set the position directly and initialise the list again.
    Step();
  }

  eng::GameObject* templates = nullptr;
  ScrollParts parts;
  int made = 0;
};

TEST_F(PlaceholderListTest, CursorsFlowEntriesIntoCentredLines) {
  struct Case {
    const char* what;
    IFS_ElementType type;
    int fixed;
    int index;
    Vector2 position;
    float height;
  } cases[] = {
      {"9 per row from x 10", IFS_ElementType::Flexible, 1, 0, {10, 0}, 320},
      {"last of a row", IFS_ElementType::Flexible, 1, 8, {890, 0}, 320},
      {"second row", IFS_ElementType::Flexible, 1, 9, {10, -110}, 320},
      {"short last row starts where a full one does", IFS_ElementType::Flexible, 1, 18, {10, -220}, 320},
      {"fixed 3: rows 320 wide from x 340", IFS_ElementType::Fixed, 3, 0, {340, 0}, 760},
      {"fixed 3: third in its row", IFS_ElementType::Fixed, 3, 2, {560, 0}, 760},
      {"fixed 3: next row", IFS_ElementType::Fixed, 3, 3, {340, -110}, 760},
      {"fixed 1: one per row", IFS_ElementType::Fixed, 1, 1, {450, -110}, 20 * 110 - 10},
  };
  IFS_Data* list = MakeList(IFS_Axis::Vertical, {1000, 500});
  // One list takes every case, each initialisation replacing the entries before it. Nine cells
  // take 9 * 110 - 10 = 980 of 1000, leaving 10 on each side, and 20 entries make three rows, 320
  // high. Fixed at 3, a row is 320 wide and starts at (1000 - 320) / 2 = 340, and seven rows are
  // 760 high.
  for (const Case& c : cases) {
    IFS_Element* cell = Cell({100, 100}, c.type, c.fixed);
    IFS_PlaceHolderList entries;
    for (int i = 0; i < 20; ++i) entries.push_back(Entry(cell, i));
    list->InitData(entries);
    EXPECT_EQ(list->PlaceHolders()[static_cast<std::size_t>(c.index)]->AnchoredPosition, c.position) << c.what;
    EXPECT_FLOAT_EQ(list->ContentSize().y, c.height) << c.what;
  }
  list->ClearData();
}

TEST_F(PlaceholderListTest, StretchedHeadersAndSpacersCloseTheirLines) {
  {
    IFS_Data* list = MakeList(IFS_Axis::Vertical, {1000, 500});
    IFS_Element* cell = Cell({100, 100});
    IFS_Element* header = Header(true, 50);
    IFS_PlaceHolderList e = {Entry(cell), Entry(cell), Entry(cell), Entry(header), Entry(cell), Gap(25), Entry(cell),
                             Gap(7)};
    // The header lies at 110 and is 50 high, so the next row starts at 110 + 50 + 10 = 170. That
    // row is 100 high, and the spacer adds two spacings and its own 25, so the row after it starts
    // at 170 + 100 + 45 = 315.
    list->InitData(e);
    EXPECT_EQ(e[2]->AnchoredPosition, Vector2(230, 0));
    EXPECT_FLOAT_EQ(e[3]->AnchoredPosition.y, -110) << "the row before the header closes";
    EXPECT_EQ(e[4]->AnchoredPosition, Vector2(10, -170)) << "the header stands alone; its height closes its row";
    EXPECT_EQ(e[6]->AnchoredPosition, Vector2(10, -170 - 110 - 35)) << "spacer gap: sy + sy + g";
    EXPECT_FLOAT_EQ(list->ContentSize().y, 315 + 100 + 7) << "a trailing spacer adds its gap";
    list->ClearData();
    // The second list builds a new scroll object and overwrites the stored parts, so the first one
    // is destroyed while it can still be reached.
    eng::Object::DestroyImmediate(parts.root);
  }
  {
    IFS_Data* list = MakeList(IFS_Axis::Horizontal, {1000, 500});
    IFS_Element* cell = Cell({100, 100});
    IFS_Element* header = Header(false, 50);
    IFS_PlaceHolderList e = {Entry(cell), Entry(cell), Entry(header), Entry(cell), Gap(20), Entry(cell)};
    // A full column of four is 430 high, so it starts (500 - 430) / 2 = 35 down. The first column
    // holds two cells but starts there as well: centring goes by what a column could hold, not by
    // what it has.
    list->InitData(e);
    EXPECT_EQ(e[0]->AnchoredPosition, Vector2(0, -35)) << "4 per column, 430 high, centred";
    EXPECT_EQ(e[1]->AnchoredPosition, Vector2(0, -145));
    EXPECT_FLOAT_EQ(e[2]->AnchoredPosition.x, 110) << "the column before the header closes";
    EXPECT_EQ(e[3]->AnchoredPosition, Vector2(170, -35)) << "the header's width closes its column";
    EXPECT_EQ(e[5]->AnchoredPosition, Vector2(170 + 110 + 30, -35));
    EXPECT_FLOAT_EQ(list->ContentSize().x, 310 + 100);
    list->ClearData();
  }
}

TEST_F(PlaceholderListTest, EntriesAtTheViewportEdgeCountAsVisible) {
  // Without spacing and with cells as wide as the viewport, each row holds one entry and rows meet
  // at multiples of 100, so edges can be made to touch exactly.
  IFS_Data* list = MakeList(IFS_Axis::Vertical, {330, 300}, {0, 0});
  IFS_Element* cell = Cell({330, 100});
  IFS_PlaceHolderList e;
  for (int i = 0; i < 10; ++i) e.push_back(Entry(cell, i));
  list->InitData(e);
  EXPECT_EQ(Visible(list), std::vector<int>({0, 1, 2, 3})) << "row 3's top touches the lower edge";
  parts.content->SetAnchoredPosition({0, 100});
  // Called without entries, it keeps the ones it has and works out visibility again for the
  // present content position.
  list->InitData();
  EXPECT_EQ(Visible(list), std::vector<int>({0, 1, 2, 3, 4})) << "row 0's bottom touches the upper edge";
  parts.content->SetAnchoredPosition({0, 100.5f});
  list->InitData();
  // The view now spans 100.5 to 400.5. Row 0 ends at 100 and is out, while row 4 starts at 400 and
  // is still in.
  EXPECT_EQ(Visible(list), std::vector<int>({1, 2, 3, 4}));
  for (int i : {1, 2, 3, 4}) ASSERT_NE(e[static_cast<std::size_t>(i)]->BoundElement(), nullptr) << i;
  EXPECT_EQ(e[0]->BoundElement(), nullptr) << "the hidden entry gave its element back";
}

TEST_F(PlaceholderListTest, TwoScrollEventsDeferTheRefreshAndTheThirdRunsItAtOnce) {
  IFS_Data* list = CellColumn(200);
  ASSERT_EQ(Visible(list).front(), 0);
  // One event per frame, each moving a row further.
  MoveContent({0, 110});
  MoveContent({0, 220});
  EXPECT_EQ(Visible(list).front(), 0) << "two events only schedule";
  MoveContent({0, 330});
  // At 330 row 2, which ends at 320, has left the view, so row 3 leads and its first entry is 3 *
  // 3 = 9.
  EXPECT_EQ(Visible(list).front(), 9) << "the third refreshes at once (3 per row)";
  MoveContent({0, 440});
  // The refresh started the count again, so this fourth event merely schedules one and the flags
  // stay as they were.
  EXPECT_EQ(Visible(list).front(), 9);
  Step(16);  // 0.3 s after the last event the deferred refresh runs
  EXPECT_EQ(Visible(list).front(), 12);
}

TEST_F(PlaceholderListTest, AnEntryScrolledOutAndBackIsBoundAgain) {
  IFS_PlaceHolderList e;
  IFS_Data* list = CellColumn(50, &e);
  IFS_Element* first = e[0]->BoundElement();
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->gameObject()->GetComponent<PayloadLog>()->loads, std::vector<int>({0}));
  // Fifty entries make 17 rows, 1860 high, so at 2000 the whole list is above the view and the
  // first entry has to give up its element.
  parts.content->SetAnchoredPosition({0, 2000});
  list->InitData();
  EXPECT_EQ(e[0]->BoundElement(), nullptr);
  parts.content->SetAnchoredPosition({0, 0});
  list->InitData();
  ASSERT_NE(e[0]->BoundElement(), nullptr);
  // The element is looked up again because the entry may be bound to a different one than before.
  // That one may have served other entries, so just the last payload in its log is compared.
  PayloadLog* log = e[0]->BoundElement()->gameObject()->GetComponent<PayloadLog>();
  EXPECT_EQ(log->loads.back(), 0) << "its payload handed over again";
  EXPECT_EQ(e[0]->BoundElement()->RectTransform()->anchoredPosition(), e[0]->AnchoredPosition);
}

TEST_F(PlaceholderListTest, NewSpacingMovesOnlyEntriesThatBecomeVisibleAfterwards) {
  IFS_PlaceHolderList e;
  IFS_Data* list = CellColumn(50, &e);
  // Entry 3 is the first of the second row, one pitch of 110 down.
  const Vector2 shown = e[3]->BoundElement()->RectTransform()->anchoredPosition();
  EXPECT_FLOAT_EQ(shown.y, -110);
  list->SetSpacing({10, 40});
  EXPECT_FLOAT_EQ(e[3]->AnchoredPosition.y, -140) << "the layout has the new spacing";
  EXPECT_EQ(e[3]->BoundElement()->RectTransform()->anchoredPosition(), shown) << "a visible element stays";
  // With the new spacing rows are 140 apart, so 420 brings row 3 to the top. Its first entry is 9,
  // which was out of view before and is placed by the new layout when bound.
  parts.content->SetAnchoredPosition({0, 420});
  list->InitData();
  ASSERT_NE(e[9]->BoundElement(), nullptr);
  EXPECT_FLOAT_EQ(e[9]->BoundElement()->RectTransform()->anchoredPosition().y, -420);
}

TEST_F(PlaceholderListTest, AnAbsentPayloadIsPlacedWithoutCallingTheLoader) {
  IFS_Data* list = MakeList(IFS_Axis::Vertical, {330, 300});
  IFS_Element* cell = Cell({100, 100});
  IFS_PlaceHolderList e = {Entry(cell), Entry(cell, 5)};
  list->InitData(e);
  ASSERT_NE(e[0]->BoundElement(), nullptr);
  EXPECT_TRUE(e[0]->BoundElement()->gameObject()->GetComponent<PayloadLog>()->loads.empty());
  EXPECT_EQ(e[1]->BoundElement()->gameObject()->GetComponent<PayloadLog>()->loads, std::vector<int>({5}));
}

TEST_F(PlaceholderListTest, JumpsClampIntoTheContentAndLeaveTheRefreshToTheScroll) {
  IFS_PlaceHolderList e;
  IFS_Data* list = CellColumn(30, &e);  // 3 per row: 10 rows, 1090 high, 300 viewport
  struct Case {
    const char* what;
    int index;
    int kind;  // 0 top, 1 bottom, 2 middle
    float y;
  } cases[] = {
      {"top of the first", 0, 0, 0},        {"top of row 4", 12, 0, 440},   {"top of the last", 29, 0, 990},
      {"bottom of the first", 0, 1, 0},     {"bottom of row 4", 12, 1, 240}, {"middle of the first", 0, 2, 0},
      {"middle of row 4", 12, 2, 340},      {"middle of the last", 29, 2, 890},
  };
  // Row 4 starts at 440. Putting it at the bottom of the view gives 440 + 100 - 300 = 240, and in
  // the middle 440 + 50 - 150 = 340. For the first row both sums are negative and become 0. The
  // last row may go to 990, beyond 1090 - 300 = 790, because the upper limit is the content height
  // and not the end of the scroll range.
  for (const Case& c : cases) {
    const IFS_PlaceHolder* h = e[static_cast<std::size_t>(c.index)].get();
    Vector2 p = c.kind == 0 ? list->GetPlaceholderTopAnchorPosition(h)
                            : (c.kind == 1 ? list->GetPlaceholderBottomAnchorPosition(h)
                                           : list->GetPlaceholderMiddleAnchorPosition(h));
    EXPECT_FLOAT_EQ(p.y, c.y) << c.what;
    EXPECT_LE(p.y, list->ContentSize().y) << c.what;
  }
  // Taken before the jump, so the comparison afterwards shows that moving the content left the
  // visibility flags alone.
  const std::vector<int> before = Visible(list);
  list->JumpToTopElementIndex(12);
  EXPECT_FLOAT_EQ(parts.content->anchoredPosition().y, 440);
  EXPECT_EQ(Visible(list), before) << "a jump does not refresh by itself";
  list->PushToHead();
  EXPECT_EQ(parts.content->anchoredPosition(), Vector2(0, 0));
  list->JumpToPlaceholderTop(nullptr);
  // There are 30 entries, so index 99 finds none, and like the null holder before it the call
  // leaves the content where it is.
  list->JumpToTopElementIndex(99);
  EXPECT_EQ(parts.content->anchoredPosition(), Vector2(0, 0)) << "no holder: nothing";
  // In a vertical list x passes through unchanged and y is held between 0 and the content height.
  EXPECT_EQ(list->ValidateContentAnchor({3, -5}), Vector2(3, 0));
  EXPECT_EQ(list->ValidateContentAnchor({3, 5000}), Vector2(3, 1090));
}

TEST_F(PlaceholderListTest, ListsWithoutAPlaceForAnEntryLeaveItOut) {
  IFS_Data* list = MakeList(IFS_Axis::Vertical, {1000, 500});
  IFS_Element* cell = Cell({100, 100});
  IFS_PlaceHolderList e = {Gap(30), Entry(cell, 0), Gap(10), Gap(10), Entry(nullptr, 1), Entry(cell, 2)};
  // A debug build runs this in a child process that must die with the message, so the entries here
  // stay untouched. With NDEBUG it runs in this process without dying, and the checks below can
  // read its results.
  EXPECT_DEBUG_DEATH(list->InitData(e), "placeholder list");
#ifdef NDEBUG
  EXPECT_EQ(e[1]->AnchoredPosition, Vector2(10, 0)) << "the leading spacer is left out";
  // The first cell ends at 100. Two spacings of 10 and a single gap of 10 follow, so the next lies
  // at 130. The entry without an element takes no room in between.
  EXPECT_EQ(e[5]->AnchoredPosition, Vector2(10, -130)) << "one gap of the doubled spacers";
  EXPECT_EQ(e[4]->BoundElement(), nullptr);
  EXPECT_NE(e[5]->BoundElement(), nullptr);
#endif
}

TEST_F(PlaceholderListTest, ADestroyedListHearsNoScrollAndRunsNoDeferredRefresh) {
  IFS_Data* list = CellColumn(100);
  MoveContent({0, 200});  // one deferred refresh pending
  // Just the list component is destroyed. The scroll object lives on and can still raise events,
  // so the list must have taken its listener off.
  eng::Object::DestroyImmediate(list);
  EXPECT_EQ(parts.scroll->onValueChanged.listenerCount(), 0);
  MoveContent({0, 400});
  // Thirty frames are 0.6 s, well past the 0.3 s at which the pending refresh was due, so one that
  // survived the list would run within this test.
  Step(30);
}

}  // namespace
