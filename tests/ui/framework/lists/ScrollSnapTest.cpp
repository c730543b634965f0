/*
 * Checks how a snapper brings a vertical list to rest on one of its entries. Make builds the list
 * and the snapper on one root, and tests then place the content by hand and call the drag handlers
 * or SnapToIndex. A release first waits for the content to settle, then glides to the nearest
 * entry's target. Targets put a row's centre on the snap point and are clamped to the scrollable
 * range.
 */
#include <gtest/gtest.h>

#include <any>
#include <cmath>
#include <memory>

#include "engine/core/Time.h"
#include "engine/ui/events/EventTrigger.h"
#include "tests/ui/framework/lists/ListFixture.h"
#include "ui/framework/placeholder/IFS_Data.h"
#include "ui/framework/placeholder/ScrollSnap.h"

using eng::Vector2;

namespace {

class ScrollSnapTest : public lists_test::ListFixture {
 protected:
  void SetUp() override {
    ListFixture::SetUp();
    RestartWithStep(0.02f);
  }
  // A vertical list of `n` rows `rowHeight` tall in a 330 x 300 viewport, snap point 150.
  void Make(int n, float rowHeight) {
    parts = MakeScroll({330, 300}, true);
    list = parts.root->AddComponent<IFS_Data>().Get();
    list->scrollRect = parts.scroll;
    list->scrollType = IFS_Axis::Vertical;
    list->ApplyAuthoringSettings();
    snap = parts.root->AddComponent<ScrollSnap>().Get();
    eng::GameObject* tpl = Node("Row", canvas, {0, 0}, {330, rowHeight});
    tpl->SetActive(false);
    Rect(tpl)->SetAnchors({0, 1}, {0, 1});
    Rect(tpl)->SetPivot({0, 1});
    IFS_Element* row = tpl->AddComponent<IFS_Element>().Get();
    // Entries share one row template and carry their own index as payload.
    for (int i = 0; i < n; ++i) entries.push_back(std::make_shared<IFS_PlaceHolder>(row, std::any(i)));
    parts.root->SetActive(true);
    list->InitData(entries);
    Step();
  }
  float Y() const { return parts.content->anchoredPosition().y; }
  // A drag of no length: it starts the wait for a snap without moving the content.
  void Release() {
    snap->OnBeginDrag();
    snap->OnEndDrag();
  }

  ScrollParts parts;
  IFS_Data* list = nullptr;
  ScrollSnap* snap = nullptr;
  IFS_PlaceHolderList entries;
};

TEST_F(ScrollSnapTest, ChoosesTheNearestEntryEarlierOnTiesAndClampsItsTarget) {
  Make(20, 100);  // content 2000: targets 100 i - 100 clamped to 0..1700
  struct Case {
    float contentY;
    int chosen;
    float target;
  } cases[] = {{50, 1, 0}, {49, 1, 0}, {51, 2, 100}, {430, 5, 400}, {1900, 19, 1700}, {-80, 0, 0}};
  for (const Case& c : cases) {
    parts.content->SetAnchoredPosition({0, c.contentY});
    const IFS_PlaceHolder* found = snap->FindNearestItemToSnapPosition();
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(found, entries[static_cast<std::size_t>(c.chosen)].get()) << c.contentY;
    EXPECT_FLOAT_EQ(snap->CalculateSnapTargetPosition(*found).y, c.target) << c.contentY;
  }
  // Below the speed that allows a snap, the prediction moves the reference by at most
  // factor x threshold x fixed step / 0.04.
  parts.content->SetAnchoredPosition({0, 300});
  // Just under the threshold, where the prediction is at its largest for a speed that still allows
  // a snap.
  parts.scroll->SetVelocity({0, snap->velocityThreshold * 0.999f});
  const float bound = snap->velocityPredictionFactor * snap->velocityThreshold * eng::Time::fixedDeltaTime() / 0.04f;
  EXPECT_LE(std::abs(snap->CalculatePredictedPosition().y - 300.f), bound);
  EXPECT_GT(std::abs(snap->CalculatePredictedPosition().y - 300.f), 0.f);
  parts.scroll->SetVelocity({0, 0});

  snap->SetSnapPosition(1.5f);
  EXPECT_EQ(snap->snapPositionNormalized, 1.f);
  snap->SetSnapSpeed(0.f);
  EXPECT_EQ(snap->snapSpeed, 0.1f);
}

TEST_F(ScrollSnapTest, ShortContentSnapsBackToItsStart) {
  // Two rows fill 200 of a 300 viewport, so there is no room to scroll and the targets of both
  // rows, -100 and 0, come out as 0.
  Make(2, 100);
  parts.content->SetAnchoredPosition({0, 60});
  Release();
  Step(40);
  EXPECT_FLOAT_EQ(Y(), 0);
  EXPECT_FALSE(snap->IsSnapping());
}

TEST_F(ScrollSnapTest, SettledReleaseGlidesOntoTheNearestEntry) {
  Make(20, 100);
  parts.content->SetAnchoredPosition({0, 100.05f});  // within the threshold of row 2's target
  Release();
  Step(7);  // 0.14 s: still waiting for the scroll to settle
  EXPECT_TRUE(snap->IsWaitingForStop());
  EXPECT_FLOAT_EQ(Y(), 100.05f);
  // 9 steps, 0.18 s in all, carry it past the wait.
  Step(2);
  EXPECT_FALSE(snap->IsSnapping()) << "within the threshold it lands in the frame it starts";
  EXPECT_FLOAT_EQ(Y(), 100);

  // Movement while neither dragging nor snapping pushes the snap back.
  parts.content->SetAnchoredPosition({0, 160});
  Release();
  for (int i = 0; i < 10; ++i) {
    // One unit per frame keeps the content from counting as settled, although 0.2 s is longer than
    // the wait seen above.
    parts.content->SetAnchoredPosition({0, 160.f + static_cast<float>(i)});
    Step();
  }
  EXPECT_FLOAT_EQ(Y(), 169);
  EXPECT_FALSE(snap->IsSnapping());
  Step(40);
  // The choice is made from where the content came to rest: 169 + 150 = 319 is 31 from row 3's
  // centre and 69 from row 2's.
  EXPECT_FLOAT_EQ(Y(), 200) << "row 3 was nearest";
}

TEST_F(ScrollSnapTest, AGlideBeyondWhatTheDecayingStepsCoverStillArrives) {
  Make(10, 400);  // rows of 400: the nearest one can lie 200 away
  // The reference is 400, and the centres of rows 0 and 1 are at 200 and 600. Row 0's target is
  // 200 - 150 = 50, so the glide has to cover 200.
  parts.content->SetAnchoredPosition({0, 250});
  Release();
  Step(10);
  EXPECT_TRUE(snap->IsSnapping());
  Step(100);
  EXPECT_FALSE(snap->IsSnapping());
  EXPECT_FLOAT_EQ(Y(), 50) << "row 0's target (tie with row 1 goes to the earlier)";
}

TEST_F(ScrollSnapTest, SnapToIndexReplacesAGlideAndADragCancelsIt) {
  Make(20, 100);
  parts.content->SetAnchoredPosition({0, 160});
  Release();
  Step(10);
  ASSERT_TRUE(snap->IsSnapping());
  snap->SnapToIndex(5);  // spacers would count; none here
  Step(8);
  EXPECT_GT(Y(), 200.f) << "easing toward row 5, past the glide's target (row 3)";
  Step(10);
  EXPECT_FLOAT_EQ(Y(), 400);
  EXPECT_FALSE(snap->IsSnapping());

  snap->SnapToIndex(12);
  Step(5);
  // No OnEndDrag follows, since a release would start a new snap and move the content.
  snap->OnBeginDrag();
  const float held = Y();
  EXPECT_FALSE(snap->IsSnapping());
  Step(30);
  EXPECT_FLOAT_EQ(Y(), held) << "the drag stopped the ease";
  snap->SnapToIndex(99);
  snap->SnapToIndex(-1);
  Step(30);
  EXPECT_FLOAT_EQ(Y(), held) << "outside the list: ignored";
}

TEST_F(ScrollSnapTest, ATimeScaleOfZeroHoldsTheSnap) {
  Make(20, 100);
  snap->SnapToIndex(8);
  Step(3);
  const float held = Y();
  eng::Time::SetTimeScale(0.f);
  // 1.2 s of steps would be ample to finish the snap, so an unchanged position shows that it runs
  // on scaled time. Its progress is kept and it reaches row 8's target, 700, once the scale is
  // back at 1.
  Step(60);
  EXPECT_FLOAT_EQ(Y(), held);
  EXPECT_TRUE(snap->IsSnapping());
  eng::Time::SetTimeScale(1.f);
  Step(20);
  EXPECT_FLOAT_EQ(Y(), 700);
}

TEST_F(ScrollSnapTest, RelayEntriesCallNothingOnceTheSnapperIsGone) {
  Make(20, 100);
  eng::EventTrigger* relay = parts.root->GetComponent<eng::EventTrigger>();
  ASSERT_NE(relay, nullptr) << "added on the first frame";
  ASSERT_EQ(relay->triggers().size(), 2u);
  EXPECT_EQ(relay->triggers()[0].eventID, eng::EventTriggerType::BeginDrag);
  EXPECT_EQ(relay->triggers()[1].eventID, eng::EventTriggerType::EndDrag);
  eng::Object::DestroyImmediate(snap);
  Step();
  // The trigger component outlives the snapper and keeps both entries, so their callbacks can
  // still be invoked and must cope with its absence. Position 130 is not a row target: a snap
  // started here would pull the content to 100.
  eng::BaseEventData e;
  for (auto& entry : relay->triggers()) entry.callback.Invoke(e);
  parts.content->SetAnchoredPosition({0, 130});
  Step(30);
  EXPECT_FLOAT_EQ(Y(), 130);
}

}  // namespace
