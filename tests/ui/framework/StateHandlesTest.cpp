/*
 * Checks components that store numbered looks (image, rect, layout, transform, text) and apply
 * them at once or over time, and a popup animation that runs on unscaled time. A test fills a
 * handle's list by hand, asks for a state by number and reads the target component back.
 * OnValidate comes before the first state is applied in the tests that call it, because it
 * connects the handle to its target. With a 0.1 s frame step, the value expected in the middle of
 * a linear change follows from the number of frames.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/layout/LayoutGroup.h"
#include "engine/ui/Text.h"
#include "framework/shell/GameEventBus.h"
#include "tests/engine/ui/UiFixture.h"
#include "ui/framework/AnimShowPopup.h"
#include "ui/framework/ImageStateHandle.h"
#include "ui/framework/LayoutElementStateHandle.h"
#include "ui/framework/LocalizedTextStateHandle.h"
#include "ui/framework/RectTransformStateHandle.h"
#include "ui/framework/TextStyleStateHandler.h"
#include "ui/framework/TransformStateHandle.h"

using namespace eng;

namespace {

class StateHandlesTest : public testing_support::UiFixture {
 protected:
  void SetUp() override {
    UiFixture::SetUp();
    RestartWithStep(0.1f);
  }
  // The time scale is global and some tests set it to 0, so it is put back to 1 here; otherwise
  // the next test would start with game time stopped.
  void TearDown() override {
    Time::SetTimeScale(1.f);
    UiFixture::TearDown();
  }
  RectTransformStateHandle* MakeRectHandle() {
    GameObject* go = Node("Entry", canvas, {0, 0}, {100, 100});
    auto* h = go->AddComponent<RectTransformStateHandle>().Get();
    h->OnValidate();
    h->ease = Ease::Linear;
    h->duration = 1.f;
    // State 0 equals the layout the node is created with, so a smooth change to state 1 runs
    // between two known ends. The fields are number, anchored position, scale and size.
    h->stateDatas = {{0, {0, 0}, Vector3(1.f), {100, 100}}, {1, {100, 0}, Vector3(2.f), {200, 50}}};
    return h;
  }
};

TEST_F(StateHandlesTest, ImageStatesAreFoundByNumberAndTheFirstOfEqualNumbersWins) {
  GameObject* go = Node("Icon", canvas);
  Image* image = go->AddComponent<Image>();
  auto* h = go->AddComponent<ImageStateHandle>().Get();
  h->OnValidate();
  const Color red{1, 0, 0, 1}, green{0, 1, 0, 1}, blue{0, 0, 1, 1};
  // Number 5 occurs twice with different sprites and colours, so the red gem shows that the search
  // stops at the first match.
  h->imageStateDataList = {{true, 5, "icons/gem", red}, {false, 2, "icons/cash", green}, {true, 5, "icons/ads", blue}};
  h->SetupState(5);
  EXPECT_EQ(image->sprite()->name(), "gem");
  EXPECT_EQ(image->color(), red);
  // No frame is stepped before the checks, so the smooth call has to apply the whole state itself.
  h->SetupStateSmooth(2);  // at once for images
  EXPECT_EQ(image->sprite()->name(), "cash");
  EXPECT_FALSE(image->enabled());
  h->SetupState(9);  // unknown: nothing applied
  EXPECT_EQ(image->color(), green);
  h->defaultIndex = 5;
  h->PlayStateSmooth();
  EXPECT_EQ(image->color(), red);
}

TEST_F(StateHandlesTest, RectSmoothChangesStopWhereTheyAreAndAFollowingInstantChangeWins) {
  RectTransformStateHandle* h = MakeRectHandle();
  RectTransform* rt = h->rectTransform.Get();
  h->SetupStateSmooth(1);
  // Five frames are half of the 1 s duration: x goes from 0 to 50, scale from 1 to 1.5 and height
  // from 100 down to 75.
  Step(5);
  EXPECT_NEAR(rt->anchoredPosition().x, 50.f, 1e-3f);
  EXPECT_NEAR(rt->localScale().x, 1.5f, 1e-3f);
  EXPECT_NEAR(rt->sizeDelta().y, 75.f, 1e-3f);

  h->SetupStateSmooth(42);  // unknown number: the running change freezes
  EXPECT_FALSE(h->IsAnimating());
  Step(5);
  EXPECT_NEAR(rt->anchoredPosition().x, 50.f, 1e-3f);

  h->SetupStateSmooth(0);  // from where it stands
  // Half of the way from the frozen 50 to 0 is 25; a restart from state 1 would give 50.
  Step(5);
  EXPECT_NEAR(rt->anchoredPosition().x, 25.f, 1e-3f);
  h->SetupState(1);
  // The interrupted change had 0.5 s left. Stepping a full second shows that nothing of it still
  // writes to the rect after the instant change.
  Step(10);
  EXPECT_EQ(rt->anchoredPosition(), Vector2(100, 0)) << "the instant values win";
  EXPECT_EQ(rt->localScale(), Vector3(2.f));
  EXPECT_EQ(rt->sizeDelta(), Vector2(200, 50));

  // Unscaled when asked: runs while the game is paused.
  Time::SetTimeScale(0.f);
  h->SetupStateSmooth(0);
  Step(3);
  EXPECT_EQ(rt->anchoredPosition(), Vector2(100, 0)) << "game time is stopped";
  h->ignoreTimeScale = true;
  // The change is started again after the flag is set, and ten frames of 0.1 s unscaled time cover
  // its whole duration.
  h->SetupStateSmooth(0);
  Step(10);
  EXPECT_EQ(rt->anchoredPosition(), Vector2(0, 0));
}

TEST_F(StateHandlesTest, UpdateStatePositionAddsAMissingStateAndMovesNothing) {
  RectTransformStateHandle* h = MakeRectHandle();
  RectTransform* rt = h->rectTransform.Get();
  // Scale 3 matches neither stored state, so finding it in the new record proves that it was read
  // from the rect.
  rt->SetLocalScale(Vector3(3.f));
  h->UpdateStatePosition(7, {10, 20});
  ASSERT_EQ(h->stateDatas.size(), 3u);
  EXPECT_EQ(h->stateDatas[2].Index, 7);
  EXPECT_EQ(h->stateDatas[2].localScale, Vector3(3.f)) << "the rect's current scale and size";
  EXPECT_EQ(h->stateDatas[2].sizeDelta, Vector2(100, 100));
  EXPECT_EQ(rt->anchoredPosition(), Vector2(0, 0)) << "the element does not move";
  h->UpdateStatePosition(7, {30, 40});
  EXPECT_EQ(h->stateDatas.size(), 3u);
  EXPECT_EQ(h->stateDatas[2].anchoredPosition, Vector2(30, 40));
  EXPECT_EQ(h->stateDatas[2].localScale, Vector3(3.f));
  h->UpdateStatePosition(1, {5, 5});
  EXPECT_EQ(h->stateDatas[1].localScale, Vector3(2.f)) << "an existing state keeps its scale";
}

TEST_F(StateHandlesTest, SaveCurrentStateNumbersAfterTheLastRecordInListOrder) {
  RectTransformStateHandle* h = MakeRectHandle();
  // The new number is the last record's plus one, here 2 + 1 = 3, and not the highest plus one,
  // which would be 8. An empty list starts at 0.
  h->stateDatas = {{7}, {2}};
  h->SaveCurrentState();
  EXPECT_EQ(h->stateDatas.back().Index, 3);
  h->stateDatas.clear();
  h->SaveCurrentState();
  EXPECT_EQ(h->stateDatas.back().Index, 0);

  GameObject* bare = Node("Bare", canvas);
  auto* layout = bare->AddComponent<LayoutElementStateHandle>().Get();
  layout->SaveCurrentState();
  EXPECT_TRUE(layout->stateDatas.empty()) << "no layout element: nothing to capture";
  layout->Reset();
  ASSERT_EQ(layout->stateDatas.size(), 1u);
  EXPECT_EQ(layout->stateDatas[0].preferredWidth, -1.f) << "the layout defaults";
  // The layout element arrives after the handle, so SaveCurrentState has to find it at the time of
  // the call.
  LayoutElement* e = bare->AddComponent<LayoutElement>();
  e->SetPreferredWidth(320);
  layout->SaveCurrentState();
  EXPECT_EQ(layout->stateDatas.back().Index, 1);
  // Changing the width after the save shows that the record holds its own copy of 320, which
  // SetupState then writes back.
  e->SetPreferredWidth(10);
  layout->SetupState(1);
  EXPECT_EQ(e->preferredWidth(), 320.f);
}

TEST_F(StateHandlesTest, TransformSmoothChangeReachesTheWorldStateAndAnInstantOneStopsIt) {
  GameObject* go = Node("Hero", canvas);
  auto* h = go->AddComponent<TransformStateHandle>().Get();
  h->OnValidate();
  h->ease = Ease::Linear;
  h->duration = 0.5f;
  const Quaternion turned = QuatFromEuler({0, 0, 90});
  // The states hold world positions, so they are built from the node's own position rather than
  // from fixed coordinates.
  h->stateDatas = {{0, go->transform()->position(), Quaternion(1, 0, 0, 0), Vector3(1.f)},
                   {1, go->transform()->position() + Vector3(0, 300, 0), turned, Vector3(2.f)}};
  h->SetupStateSmooth(1);
  // The change lasts five frames; the sixth leaves room for rounding in the summed time.
  Step(6);
  EXPECT_FALSE(h->IsAnimating());
  EXPECT_NEAR(go->transform()->position().y, h->stateDatas[1].position.y, 1e-2f);
  EXPECT_NEAR(go->transform()->localScale().x, 2.f, 1e-4f);
  h->SetupStateSmooth(0);
  Step(2);
  h->SetupState(0);
  Step(5);
  EXPECT_EQ(go->transform()->localScale(), Vector3(1.f));
}

TEST_F(StateHandlesTest, LocalizedTextKeepsItsStateAcrossLanguageChanges) {
  GameObject* go = Node("Caption", canvas);
  Text* text = go->AddComponent<Text>();
  text->SetText("start");
  auto* h = go->AddComponent<LocalizedTextStateHandle>().Get();
  h->OnValidate();
  h->localizedTextDataList = {{0, true, "ui_claim"}, {1, false, "ui_watch"}, {2, true, ""}};
  GameEventBus::OnLanguageChanged.Invoke("fr");
  EXPECT_EQ(text->text(), "ui_claim") << "before any state, state 0 is applied";

  h->SetupState(2);
  EXPECT_EQ(text->text(), "ui_claim") << "an empty key keeps the text";
  h->SetupState(1);
  EXPECT_FALSE(text->enabled());
  EXPECT_EQ(h->currentIndex, 1);
  // The handle applies currentIndex again on a language change. Falling back to state 0 would
  // enable the text, so a text that is still disabled shows that state 1 was kept.
  GameEventBus::OnLanguageChanged.Invoke("de");
  EXPECT_FALSE(text->enabled()) << "still hidden in the new language";
  h->SetupState(8);
  EXPECT_EQ(h->currentIndex, 1) << "an unknown number is not recorded";

  // The event is static and may have other listeners, so the count is compared with the one before
  // the destruction and not with a fixed number.
  const std::size_t before = GameEventBus::OnLanguageChanged.Count();
  Object::DestroyImmediate(go);
  EXPECT_EQ(GameEventBus::OnLanguageChanged.Count(), before - 1);
  // Raising the event after the destruction would call into a dead object if the handle were still
  // subscribed.
  GameEventBus::OnLanguageChanged.Invoke("en");
}

TEST_F(StateHandlesTest, TextStyleIndexMustLieBelowTheListLength) {
  GameObject* go = Node("Label", canvas);
  Text* text = go->AddComponent<Text>();
  text->SetFontSize(30);
  text->SetMaterial("Outline");
  auto* h = go->AddComponent<TextStyleStateHandler>().Get();
  h->OnValidate();
  const Color red{1, 0, 0, 1}, blue{0, 0, 1, 1};
  h->stateDataList = {{true, 0, blue, "Glow", 50}, {false, 1, red, "", 0}, {true, 5, blue, "", 60}};
  // The list does hold a record numbered 5, with size 60, but the bound is the list length of 3,
  // so the size stays 30.
  h->SetTextState(5);
  EXPECT_EQ(text->fontSize(), 30.f) << "5 is not below 3";
  h->SetTextState(-1);
  h->SetTextState(1);
  EXPECT_EQ(text->color(), red);
  EXPECT_FALSE(text->enabled());
  EXPECT_EQ(text->fontSize(), 30.f) << "size 0 keeps the size";
  EXPECT_EQ(text->material(), "Outline") << "no material keeps the material";
  h->SetTextState(0);
  EXPECT_EQ(text->fontSize(), 50.f);
  EXPECT_EQ(text->material(), "Glow");
}

TEST_F(StateHandlesTest, AnimShowPopupRunsOnUnscaledTimeAndCompletesAfterTheInterval) {
  GameObject* popup = Node("Popup", canvas);
  Node("Dim", popup)->AddComponent<CanvasGroup>();
  Node("Panel", popup);
  auto* anim = popup->AddComponent<AnimShowPopup>().Get();
  anim->OnValidate();
  anim->interval = 0.5f;
  anim->easeType = Ease::Linear;
  std::vector<double> completions;
  // The completion time is taken inside the listener from the unscaled clock, since scaled time
  // stands still during this test.
  anim->OnCompleteAnim.AddListener([&] { completions.push_back(Time::unscaledTime()); });
  Time::SetTimeScale(0.f);
  Step();
  const double shownAt = Time::unscaledTime();
  anim->PlayAnim();
  Step(4);
  EXPECT_NEAR(anim->panelRect->localScale().x, 1.f, 1e-4f) << "paused game, popup still animates";
  EXPECT_TRUE(completions.empty());
  Step(6);
  ASSERT_EQ(completions.size(), 1u);
  // The panel is at full scale after 0.4 s, and the interval of 0.5 s follows, which makes 0.9 s.
  // The 4 + 6 frames stepped reach one frame past that.
  EXPECT_NEAR(completions[0] - shownAt, 0.9, 1e-3);
}

}  // namespace
