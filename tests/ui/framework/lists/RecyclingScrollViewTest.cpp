/*
 * Drives a recycling grid list over a small record type and checks which indices are bound, where
 * each view sits and how many views exist. The fixture builds a scroll hierarchy, hangs the list
 * on its root and steps time in fixed amounts, so an animation can be checked at a known moment.
 * Tests change the data or move the content, then compare the bound indices with an expected
 * range. ExpectConsistent cross-checks the list's map, its pool and the content's children after
 * these changes. The tests without an animator cover the instant path, the others the out and in
 * phases.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <numeric>
#include <set>
#include <vector>

#include "engine/core/Time.h"
#include "engine/ui/CanvasGroup.h"
#include "tests/ui/framework/lists/ListFixture.h"
#include "ui/framework/scroll/InfiniteScrollViewBase.h"

using eng::Vector2;

namespace {

struct Record {
  int id = 0;
};

// An item view that remembers what it was last bound to.
class RecordView : public eng::Component, public IPayloadReceiver<Record> {
 public:
  int bound = -1;
  // Counts calls to Setup, so a test can tell a re-bind of the same view from a view that was left
  // alone.
  int binds = 0;
  void Setup(Record r) override {
    bound = r.id;
    binds += 1;
  }
  bool WantsUpdate() const override { return false; }
  static void Fields(eng::FieldTable<RecordView>&) {}
};

class RecordList : public InfiniteScrollViewBase<RecordView, Record> {
 public:
  static void Fields(eng::FieldTable<RecordList>& t) { t.Base<InfiniteScrollViewBase<RecordView, Record>>(); }
};

// Ids run from base upwards, which lets a test tell data sets apart: after Records(40, 500), index
// 31 must show 531. n must not be negative, as it is cast to an unsigned size.
std::vector<Record> Records(int n, int base = 0) {
  std::vector<Record> v(static_cast<std::size_t>(n));
  for (int i = 0; i < n; ++i) v[static_cast<std::size_t>(i)].id = base + i;
  return v;
}

class RecyclingScrollViewTest : public lists_test::ListFixture {
 protected:
  void SetUp() override {
    ListFixture::SetUp();
    // One step is 0.02 s, so Step(50) covers one second. The step counts in the tests below are
    // worked out from this value and must change with it.
    RestartWithStep(0.02f);
    eng::RegisterComponent<RecordView>("TestRecordView");
    eng::RegisterComponent<RecordList>("TestRecordList");
  }

  // 3 columns of 100 x 100 with 10 of spacing in a 330 x 500 viewport: 7 rows in range.
  RecordList* MakeList(bool animated, bool activate = true) {
    parts = MakeScroll({330, 500}, true);
    // The template hangs under the canvas, not the content, so it does not count as a child in
    // ExpectConsistent. It is inactive, and the views shown must still be active.
    eng::GameObject* tpl = Node("ItemTemplate", canvas, {0, 0}, {100, 100});
    tpl->AddComponent<RecordView>();
    tpl->SetActive(false);
    // Leftovers authored under the content go when the list starts.
    Node("Leftover", parts.content->gameObject());
    RecordList* list = parts.root->AddComponent<RecordList>().Get();
    // The list's fields are filled in before the root is activated below, so a list that starts
    // there finds its template, content and viewport. With activate false the caller can still
    // change the setup and must activate the root itself.
    list->itemTemplate = tpl->GetComponent<RecordView>();
    list->content = parts.content;
    list->viewport = parts.viewport;
    list->layoutMath.ConstraintCount = 3;
    if (animated) list->itemAnimator = std::make_shared<SlideStaggerAnimator>();
    if (activate) parts.root->SetActive(true);
    return list;
  }

  // Sorted, so that comparing with Range does not depend on the iteration order of ActiveItems().
  std::vector<int> BoundIndices(RecordList* list) {
    std::vector<int> out;
    for (auto& [index, v] : list->ActiveItems()) out.push_back(index);
    std::sort(out.begin(), out.end());
    return out;
  }
  // Both ends are included: Range(0, 20) holds 21 values, which is 7 rows of 3.
  static std::vector<int> Range(int from, int to) {
    std::vector<int> v(static_cast<std::size_t>(to - from + 1));
    std::iota(v.begin(), v.end(), from);
    return v;
  }

  // Every view is bound (active, in the map, showing its record at its top-left corner) or
  // pooled (inactive), never both; every child of the content is one of the two.
  void ExpectConsistent(RecordList* list, bool placed, const char* step) {
    SCOPED_TRACE(step);
    std::set<eng::GameObject*> bound;
    const int n = static_cast<int>(list->Items().size());
    for (auto& [index, v] : list->ActiveItems()) {
      ASSERT_TRUE(v) << index;
      eng::GameObject* go = v->gameObject();
      EXPECT_TRUE(go->activeSelf()) << index;
      // insert reports false when the object is already in the set, which means two indices share
      // one view.
      EXPECT_TRUE(bound.insert(go).second) << "bound twice: " << index;
      EXPECT_LT(index, n);
      // EXPECT_LT records a failure but does not stop, so this guard keeps a stale index from
      // reading past the end of the data.
      if (index < n) {
        EXPECT_EQ(v->bound, list->Items()[static_cast<std::size_t>(index)].id) << index;
      }
      auto* rt = Rect(go);
      EXPECT_EQ(rt->pivot(), Vector2(0, 1));
      EXPECT_EQ(rt->anchorMin(), Vector2(0, 1));
      EXPECT_EQ(rt->anchorMax(), Vector2(0, 1));
      if (placed) {
        EXPECT_EQ(rt->anchoredPosition(), list->layoutMath.GetItemPosition(index, n, {330, 500})) << index;
      }
    }
    int inactive = 0;
    for (int i = 0; i < parts.content->childCount(); ++i) {
      eng::GameObject* go = parts.content->GetChild(i)->gameObject();
      ASSERT_NE(go->GetComponent<RecordView>(), nullptr) << go->name();
      if (!go->activeSelf()) {
        inactive += 1;
        EXPECT_EQ(bound.count(go), 0u);
      } else {
        EXPECT_EQ(bound.count(go), 1u) << "an active view that is not bound";
      }
    }
    // The two totals close the loop: inactive children must match the pool's inactive count, and
    // all children must match its full count. A view that was destroyed, leaked or parented
    // elsewhere shows up as a difference here.
    EXPECT_EQ(inactive, list->ItemPool()->CountInactive());
    EXPECT_EQ(list->ItemPool()->CountAll(), parts.content->childCount());
  }
  // Moves the content directly and then runs one frame, in which the bound range has to catch up
  // with the new position.
  void ScrollTo(float y) {
    parts.content->SetAnchoredPosition({0, y});
    Step();
  }

  ScrollParts parts;
};

TEST_F(RecyclingScrollViewTest, InstantListFollowsItsDataThroughAScriptedSequence) {
  RecordList* list = MakeList(false);
  Step();
  EXPECT_EQ(parts.content->childCount(), 0) << "authored leftovers are destroyed at start";

  list->SetData(Records(1000));
  EXPECT_EQ(BoundIndices(list), Range(0, 20));
  // 1000 items in 3 columns need 334 rows. Each row takes 110 with its spacing and the last one
  // has none after it, so the height is 36730.
  EXPECT_EQ(list->ContentSize(), Vector2(330, 334 * 110 - 10));
  ExpectConsistent(list, true, "fill");

  ScrollTo(1100);  // row 10 at the top
  EXPECT_EQ(BoundIndices(list), Range(30, 50));
  ExpectConsistent(list, true, "scrolled");

  // Warm: back and forth creates no view.
  const int made = list->ItemPool()->CountAll();
  for (int k = 0; k < 10; ++k) {
    ScrollTo(k % 2 == 0 ? 3000.f : 1150.f);
    ScrollTo(static_cast<float>(k * 97));
  }
  EXPECT_EQ(list->ItemPool()->CountAll(), made);
  ScrollTo(1100);

  // Shorter: views past the end go at once, the rest re-bind in place, the content glides
  // back inside (14 rows: at most 1030) and the range follows it.
  RecordView* kept = list->ActiveItems().find(31)->second.Get();
  const int keptBinds = kept->binds;
  list->UpdateData(Records(40, 500));
  // The range at 1100 still begins at row 10, so 30 to 50 is cut to the last index, 39, until the
  // content moves.
  EXPECT_EQ(BoundIndices(list), Range(30, 39));
  EXPECT_EQ(kept->bound, 531);
  EXPECT_EQ(kept->binds, keptBinds + 1);
  EXPECT_TRUE(list->IsScrollMotionRunning());
  ExpectConsistent(list, true, "shorter, before the glide");
  // 15 steps are 0.3 s, enough for the glide to end. At 1030 the first row in range is 1030 / 110
  // rounded down, row 9, so the range begins at index 27.
  Step(15);
  EXPECT_FALSE(list->IsScrollMotionRunning());
  EXPECT_FLOAT_EQ(parts.content->anchoredPosition().y, 1030);
  EXPECT_EQ(BoundIndices(list), Range(27, 39));
  ExpectConsistent(list, true, "shorter, after the glide");

  // Longer: the same views re-bound, the newly reached indices added.
  list->UpdateData(Records(2000, 7000));
  EXPECT_FALSE(list->IsScrollMotionRunning());
  EXPECT_EQ(BoundIndices(list), Range(27, 47));
  EXPECT_EQ(kept->bound, 7031);
  ExpectConsistent(list, true, "longer");

  // Empty through UpdateData: nothing shown, no content size.
  list->UpdateData({});
  EXPECT_TRUE(list->ActiveItems().empty());
  EXPECT_EQ(list->ContentSize(), Vector2(0, 0));
  ExpectConsistent(list, true, "empty update");

  // SetData starts at the beginning; an empty SetData keeps the content's size and place.
  list->SetData(Records(100));
  parts.content->SetAnchoredPosition({0, 440});
  Step();
  // Unlike the empty UpdateData above, this leaves the size of the 100 items in place: 34 rows,
  // 3730 high. The views go all the same.
  list->SetData({});
  EXPECT_TRUE(list->ActiveItems().empty());
  EXPECT_FLOAT_EQ(parts.content->anchoredPosition().y, 440);
  EXPECT_EQ(list->ContentSize(), Vector2(330, 34 * 110 - 10));
  ScrollTo(10);
  EXPECT_TRUE(list->ActiveItems().empty()) << "scroll events show nothing without data";
  ExpectConsistent(list, true, "empty set");
}

TEST_F(RecyclingScrollViewTest, JumpsBringAnItemToTheStartAndSetDataStopsAGlide) {
  RecordList* list = MakeList(false);
  list->SetData(Records(300));
  // Index 61 lies in row 61 / 3 = 20, so the content goes to 20 x 110 = 2200. The whole row comes
  // into range, which is why the bound indices begin at 60.
  list->ScrollToIndex(61);  // row 20
  EXPECT_FLOAT_EQ(parts.content->anchoredPosition().y, 2200);
  EXPECT_EQ(BoundIndices(list), Range(60, 80));
  list->ScrollToIndex(300);
  list->ScrollToIndex(-1);
  EXPECT_FLOAT_EQ(parts.content->anchoredPosition().y, 2200) << "outside the data: no jump";

  // Index 3 is in row 1, so the glide runs from 2200 towards 110 over one second. After 10 steps,
  // 0.2 s, it must be strictly between the two.
  list->ScrollToIndex(3, true, 1.f);
  Step(10);
  const float midway = parts.content->anchoredPosition().y;
  EXPECT_LT(midway, 2200);
  EXPECT_GT(midway, 110);
  ExpectConsistent(list, true, "during the animated jump");
  list->SetData(Records(300, 1));
  // 1.2 s is longer than the whole glide, so one that survived SetData would have carried the
  // content away from 0 by now.
  Step(60);
  EXPECT_EQ(parts.content->anchoredPosition(), Vector2(0, 0)) << "the glide stopped with SetData";
  EXPECT_EQ(BoundIndices(list), Range(0, 20));
}

TEST_F(RecyclingScrollViewTest, ItemsSitByTheirTopLeftCornerWhateverTheTemplatePivot) {
  RecordList* list = MakeList(false, false);
  // Set before the first fill, so the views made from the template start with a centred pivot.
  // ExpectConsistent then demands (0, 1) on each of them.
  Rect(list->itemTemplate->gameObject())->SetPivot({0.5f, 0.5f});
  list->SetData(Records(10));  // filled before the list was ever active
  parts.root->SetActive(true);
  Step();
  ExpectConsistent(list, true, "inactive first fill");
  // Three columns with two gaps take 320 of 330, which leaves 5 on either side. Index 4 is column
  // 1 of row 1: x = 5 + 110 = 115 and y = -110.
  EXPECT_EQ(Rect(list->ActiveItems().find(4)->second->gameObject())->anchoredPosition(), Vector2(115, -110)) << "centred: 5 of free space";
}

TEST_F(RecyclingScrollViewTest, AnimatedUpdateShowsTheNewDataAfterOneFullOutPhase) {
  RecordList* list = MakeList(true);
  list->SetData(Records(9));
  Step(50);
  ExpectConsistent(list, true, "animated fill settled");
  std::vector<RecordView*> first;
  for (auto& [i, v] : list->ActiveItems()) first.push_back(v.Get());

  list->UpdateData(Records(6, 100));
  EXPECT_TRUE(list->IsAnimating());
  EXPECT_EQ(list->Items()[0].id, 0) << "the old data stays during the out phase";
  list->SetData(Records(3, 900));
  EXPECT_EQ(list->Items().size(), 9u) << "SetData is ignored while the views slide out";
  list->ScrollToIndex(6);
  EXPECT_TRUE(list->IsAnimating());
  EXPECT_EQ(parts.content->anchoredPosition(), Vector2(0, 0)) << "a jump is ignored during the out phase";

  // 9 views: 0.05 x 8 + 0.25 = 0.65 s; a second update 0.3 s in restarts the same views.
  Step(15);
  list->UpdateData(Records(5, 200));
  // The first phase would have ended 0.35 s into the second one. Still animating at 0.6 s
  // therefore shows that its completion was dropped, and 4 more steps pass the 0.65 s mark.
  Step(30);  // 0.6 s into the second phase
  EXPECT_TRUE(list->IsAnimating()) << "the first phase never reaches its in phase";
  Step(4);
  EXPECT_FALSE(list->IsAnimating());
  EXPECT_EQ(list->Items().size(), 5u);
  EXPECT_EQ(list->Items()[0].id, 200);
  EXPECT_EQ(BoundIndices(list), Range(0, 4));
  // Positions are left out because the views have only begun to slide in; they are checked after
  // the next steps.
  ExpectConsistent(list, false, "in phase started");
  Step(60);
  ExpectConsistent(list, true, "in phase settled");
  for (auto& [i, v] : list->ActiveItems())
    EXPECT_FLOAT_EQ(v->gameObject()->GetComponent<eng::CanvasGroup>()->alpha(), 1.f);
  EXPECT_EQ(list->ItemPool()->CountAll(), 9) << "the in phase reuses the views that went out";
}

TEST_F(RecyclingScrollViewTest, DisablingDuringAnOutPhaseShowsThePendingDataAtOnce) {
  RecordList* list = MakeList(true);
  list->SetData(Records(9));
  Step(50);
  list->UpdateData(Records(4, 300));
  // 0.1 s is well inside the out phase of 9 views, so the new data is still pending when the root
  // is disabled.
  Step(5);
  parts.root->SetActive(false);
  EXPECT_FALSE(list->IsAnimating());
  EXPECT_EQ(list->Items()[0].id, 300);
  ExpectConsistent(list, true, "finished on disable");
  // Views cut off in the middle of a fade must not stay partly transparent once the pending data
  // is shown.
  for (auto& [i, v] : list->ActiveItems())
    EXPECT_FLOAT_EQ(v->gameObject()->GetComponent<eng::CanvasGroup>()->alpha(), 1.f);
  parts.root->SetActive(true);
  list->SetData(Records(2, 50));
  EXPECT_EQ(BoundIndices(list), Range(0, 1)) << "the list takes data again";
}

TEST_F(RecyclingScrollViewTest, AnUpdateWithAnAnimatorAndNothingShownTakesTheInstantPath) {
  RecordList* list = MakeList(true);
  // No view is bound yet, so there is nothing to slide out and the data is in place as soon as the
  // call returns. The views still animate in, which is why positions are checked only after 0.6 s.
  list->UpdateData(Records(6));
  EXPECT_FALSE(list->IsAnimating());
  EXPECT_EQ(BoundIndices(list), Range(0, 5));
  Step(30);
  ExpectConsistent(list, true, "appeared on scroll");
}

TEST_F(RecyclingScrollViewTest, DestroyedListLeavesItsViewsAndHearsNoMoreScrolls) {
  RecordList* list = MakeList(false);
  list->SetData(Records(100));
  const int children = parts.content->childCount();
  // Destroys the component alone; the root, the content and the views stay. The scroll rect
  // outlives the list, so a listener left on it would be called on the next scroll.
  eng::Object::DestroyImmediate(list);
  Step();
  EXPECT_EQ(parts.scroll->onValueChanged.listenerCount(), 0);
  ScrollTo(900);
  EXPECT_EQ(parts.content->childCount(), children);
}

}  // namespace
