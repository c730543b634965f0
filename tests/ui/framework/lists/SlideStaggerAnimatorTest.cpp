/*
 * Steps an item animator through its slide and fade tweens and checks position, opacity and
 * completion at chosen times. Each item is a plain rect with its pivot at the top left, and the
 * animator adds a canvas group if there is none. Completion is tied to the fade, which can end
 * before the slide does. Starting a new animation on an item or cancelling it silences the earlier
 * callback. The last test reads an animator from JSON.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/reflect/FieldCodecs.h"
#include "engine/ui/CanvasGroup.h"
#include "tests/ui/framework/lists/ListFixture.h"
#include "ui/framework/scroll/SlideStaggerAnimator.h"

using eng::Vector2;

namespace {

class SlideStaggerAnimatorTest : public lists_test::ListFixture {
 protected:
  void SetUp() override {
    ListFixture::SetUp();
    // One step is 0.01 s, so step counts read as hundredths of a second.
    RestartWithStep(0.01f);
  }
  eng::RectTransform* Item(const char* name) {
    eng::RectTransform* rt = Rect(Node(name, canvas, {0, 0}, {100, 100}));
    rt->SetPivot({0, 1});
    return rt;
  }
  static float Alpha(eng::RectTransform* rt) { return rt->gameObject()->GetComponent<eng::CanvasGroup>()->alpha(); }
  SlideStaggerAnimator anim;
};

TEST_F(SlideStaggerAnimatorTest, SetupWaitsOutItsStaggerAtTheStartThenSlidesIn) {
  eng::RectTransform* item = Item("A");
  int done = 0;
  // Index 4 waits 4 x 0.05 = 0.2 s. During that time the item is held 200 to the right of its
  // target, at x = 210, and is fully transparent.
  anim.PlaySetupAnimation(item, {10, -20}, 4, [&] { done += 1; });
  ASSERT_NE(item->gameObject()->GetComponent<eng::CanvasGroup>(), nullptr) << "a group is added when missing";
  Step(19);  // 0.19 s of a 0.2 s delay
  EXPECT_EQ(item->anchoredPosition(), Vector2(210, -20));
  EXPECT_EQ(Alpha(item), 0.f);
  // 61 steps in all, just past the end of the fade at 0.6 s: the callback has run while the item
  // is still moving.
  Step(42);  // fade ends at 0.2 + 0.4
  EXPECT_EQ(done, 1);
  EXPECT_NE(item->anchoredPosition(), Vector2(10, -20)) << "the slide lasts longer than the fade";
  Step(11);
  EXPECT_EQ(item->anchoredPosition(), Vector2(10, -20));
  EXPECT_EQ(Alpha(item), 1.f);
}

TEST_F(SlideStaggerAnimatorTest, OutPhaseCompletesOnTheFadesAndCancelledTweensNeverComplete) {
  eng::RectTransform* items[3] = {Item("A"), Item("B"), Item("C")};
  int done[3] = {0, 0, 0};
  for (int i = 0; i < 3; ++i) {
    items[i]->SetAnchoredPosition({0, -110.f * static_cast<float>(i)});
    // i is captured by value because the callbacks run during later steps, when the loop variable
    // is gone.
    anim.PlayUpdateOutAnimation(items[i], items[i]->anchoredPosition(), i, [&done, i] { done[i] += 1; });
  }
  EXPECT_EQ(Alpha(items[0]), 1.f) << "nothing is set directly";
  EXPECT_EQ(items[2]->anchoredPosition(), Vector2(0, -220));
  Step(27);  // 0.27 s: the first fade (0.25 s) is over, the second ends at 0.30
  EXPECT_EQ(done[0], 1);
  EXPECT_EQ(done[1], 0);
  EXPECT_GT(items[0]->anchoredPosition().x, -200.f) << "still sliding after its fade";
  // Cancelled out animations never report: the view re-animated, the view cancelled.
  anim.PlaySetupAnimation(items[1], {0, -110}, 0, nullptr);
  anim.CancelAnimation(items[2]);
  Step(100);
  EXPECT_EQ(done[0], 1);
  EXPECT_EQ(done[1], 0);
  EXPECT_EQ(done[2], 0);
  EXPECT_EQ(items[0]->anchoredPosition(), Vector2(-200, 0));
  // A stays tracked after finishing and B holds its replacement, while C was removed by the
  // cancel.
  EXPECT_EQ(anim.TrackedCount(), 2) << "one group per view, replaced; the cancelled one dropped";

  // ResetState restores opacity only.
  const Vector2 before = items[0]->anchoredPosition();
  // The item remains at x = -200, so a caller that reuses the view has to place it again itself.
  anim.ResetState(items[0]);
  EXPECT_EQ(Alpha(items[0]), 1.f);
  EXPECT_EQ(items[0]->anchoredPosition(), before);
}

TEST_F(SlideStaggerAnimatorTest, AppearOnScrollRisesThirtyUnitsWithoutDelay) {
  eng::RectTransform* item = Item("A");
  anim.PlayAppearOnScrollAnimation(item, {0, -100});
  EXPECT_EQ(item->anchoredPosition(), Vector2(0, -130));
  EXPECT_EQ(Alpha(item), 0.f);
  // A single step already moves the item, so no stagger is applied here.
  Step(1);
  EXPECT_GT(item->anchoredPosition().y, -130.f);
  Step(30);
  EXPECT_EQ(item->anchoredPosition(), Vector2(0, -100));
  EXPECT_EQ(Alpha(item), 1.f);
}

TEST_F(SlideStaggerAnimatorTest, ReadsFromATemplateByItsKind) {
  struct Holder {
    std::shared_ptr<IScrollItemAnimator> itemAnimator;
    ENG_FIELDS(Holder, itemAnimator)
  } h;
  eng::ReadContext ctx;
  eng::FieldTableOf<Holder>().Read(
      eng::Json::parse(R"({"itemAnimator": {"$kind": "SlideStaggerAnimator", "duration": 1.5, "offsetX": 50}})"), h,
      ctx);
  // Points into the animator owned by h, so it must not be used after the null read below releases
  // that animator.
  auto* a = dynamic_cast<SlideStaggerAnimator*>(h.itemAnimator.get());
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(a->duration, 1.5f);
  EXPECT_EQ(a->offsetX, 50.f);
  // Not named in the JSON, so it keeps its default.
  EXPECT_EQ(a->staggerDelay, 0.05f);
  eng::FieldTableOf<Holder>().Read(eng::Json::parse(R"({"itemAnimator": null})"), h, ctx);
  EXPECT_EQ(h.itemAnimator, nullptr) << "empty means none";
}

}  // namespace
