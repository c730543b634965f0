/*
 * Checks how a panel switches its canvas group and how a popup animates its scale and dim when
 * shown. Time moves in steps of 0.1 s and the animation lasts 0.4 s, so four steps play it
 * through. The start and complete events are written to a log with the time in tenths of a second,
 * which lets a test compare order, count and timing in one go. The popup is played directly, built
 * from a template, and driven by the layer on its own object.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Time.h"
#include "engine/reflect/FieldCodecs.h"
#include "engine/reflect/Template.h"
#include "engine/ui/CanvasGroup.h"
#include "tests/engine/ui/UiFixture.h"
#include "ui/framework/LayerBase.h"
#include "ui/framework/PanelBase.h"
#include "ui/framework/PopupAnimation.h"
#include "ui/framework/UiLayerTypes.h"
#include "ui/framework/WidgetTypes.h"

using namespace eng;

namespace {

class PanelAndPopupAnimationTest : public testing_support::UiFixture {
 protected:
  void SetUp() override {
    UiFixture::SetUp();
    RestartWithStep(0.1f);
    WidgetTypes::Register();
    // Both sets of types are needed: the last test builds a LayerBase and a PopupAnimation from
    // one template, by type name.
    UiLayerTypes::Register();
  }
  // A popup object with a dim first child and a "Panel" child, set up as the authoring
  // reset would.
  PopupAnimation* MakePopup(bool withDim) {
    // The dim is looked up on the first child, so the order of creation matters. Without a dim,
    // the spacer holds that place and the lookup meets a child that has no CanvasGroup.
    GameObject* popup = Node("Popup", canvas);
    if (withDim) Node("Dim", popup)->AddComponent<CanvasGroup>();
    else Node("Spacer", popup);
    Node("Panel", popup);
    PopupAnimation* anim = popup->AddComponent<PopupAnimation>();
    // With a linear ease the scale equals the share of time passed, so half the duration reads as
    // 0.5.
    anim->easeType = Ease::Linear;
    // Fills panelRect and dimCanvasGroup from the children, so it has to come after they exist.
    anim->OnValidate();
    anim->OnStartAnim.AddListener([this] { log.push_back("start@" + Now()); });
    anim->OnCompleteAnim.AddListener([this] { log.push_back("complete@" + Now()); });
    return anim;
  }
  // The time in tenths of a second, rounded: summed steps may give 0.29999 instead of 0.3, which
  // plain truncation would log as 2 and not 3.
  static std::string Now() { return std::to_string(static_cast<int>(Time::time() * 10 + 0.5)); }

  std::vector<std::string> log;
};

TEST_F(PanelAndPopupAnimationTest, PanelSwitchesItsCanvasGroupAndIgnoresAMissingOne) {
  GameObject* go = Node("Panel", canvas);
  CanvasGroup* group = go->AddComponent<CanvasGroup>();
  PanelBase* panel = go->AddComponent<PanelBase>();
  // The reference to the group is found here, on the panel's own object; SetActive works through
  // it.
  panel->OnValidate();
  ASSERT_EQ(panel->canvasGroup.Get(), group);
  panel->SetActive(false);
  EXPECT_EQ(group->alpha(), 0.f);
  EXPECT_FALSE(group->blocksRaycasts());
  EXPECT_FALSE(group->interactable());
  EXPECT_TRUE(go->activeSelf()) << "the object itself stays active";
  panel->SetActive(true);
  EXPECT_EQ(group->alpha(), 1.f);
  EXPECT_TRUE(group->blocksRaycasts());
  EXPECT_TRUE(group->interactable());

  PanelBase* bare = Node("Bare", canvas)->AddComponent<PanelBase>();
  bare->SetActive(false);  // no group: nothing happens, nothing fails
  EXPECT_FALSE(bare->canvasGroup);
}

TEST_F(PanelAndPopupAnimationTest, PopupStartsHiddenAndASecondShowRestartsFromZero) {
  PopupAnimation* anim = MakePopup(true);
  RectTransform* panel = anim->panelRect.Get();
  CanvasGroup* dim = anim->dimCanvasGroup.Get();
  ASSERT_NE(panel, nullptr);
  ASSERT_NE(dim, nullptr);
  // Built from data: the loader's validation fills the references before the creation
  // hook, which hides the popup so it never flashes at full size.
  const auto json = OrderedJson::parse(R"({"name": "Fresh", "rect": {},
      "components": [{"type": "PopupAnimation"}],
      "children": [{"name": "Dim", "rect": {}, "components": [{"type": "CanvasGroup"}]},
                   {"name": "Panel", "rect": {}}]})");
  std::string error;
  auto t = Template::FromJson(json, "fresh", &error);
  ASSERT_TRUE(t) << error;
  // No frame runs between this line and the checks, so the hidden state must come from creation
  // itself.
  PopupAnimation* early = Instantiate(*t, Rect(canvas))->GetComponent<PopupAnimation>();
  ASSERT_TRUE(early->panelRect && early->dimCanvasGroup);
  EXPECT_EQ(early->panelRect->localScale(), Vector3(0.f));
  EXPECT_EQ(early->dimCanvasGroup->alpha(), 0.f);

  Step();  // t = 0.1
  anim->PlayAnim();
  // Two of four steps: 0.2 s of 0.4 s is half way.
  Step(2);  // t = 0.3
  EXPECT_NEAR(panel->localScale().x, 0.5f, 1e-4f);
  EXPECT_NEAR(dim->alpha(), 0.5f, 1e-4f);
  anim->PlayAnim();  // within 0.4 s of the first
  // Checked before the next step, so the reset has to happen inside the call.
  EXPECT_EQ(panel->localScale(), Vector3(0.f));
  EXPECT_EQ(dim->alpha(), 0.f);
  // Runs to t = 0.9, past both possible ends. Had the first run been left alive, it would have
  // logged a completion at 0.5 s.
  Step(6);
  EXPECT_EQ(log, (std::vector<std::string>{"start@1", "start@3", "complete@7"}))
      << "one completion, 0.4 s after the second show";
  EXPECT_EQ(panel->localScale(), Vector3(1.f));
  EXPECT_EQ(dim->alpha(), 1.f);
}

TEST_F(PanelAndPopupAnimationTest, PopupWithoutDimStillScalesAndRaisesBothEvents) {
  PopupAnimation* anim = MakePopup(false);
  EXPECT_FALSE(anim->dimCanvasGroup) << "the first child has no canvas group";
  anim->PlayAnim();
  Step(5);
  EXPECT_EQ(anim->panelRect->localScale(), Vector3(1.f));
  EXPECT_EQ(log, (std::vector<std::string>{"start@0", "complete@4"}));

  // Destroyed mid-animation: its tweens go with it and nothing completes.
  log.clear();
  // The popup has already played to the end, so this also shows that it can be played again.
  anim->PlayAnim();
  // Only the component is destroyed below, not its object, so the panel outlives it; the pointer
  // is taken now because it can't be reached through the component afterwards.
  RectTransform* panel = anim->panelRect.Get();
  Step();
  Object::DestroyImmediate(anim);
  const Vector3 reached = panel->localScale();
  Step(6);
  EXPECT_EQ(panel->localScale(), reached);
  // The one entry is the start of the second run.
  EXPECT_EQ(log.size(), 1u);
}

TEST_F(PanelAndPopupAnimationTest, EveryShowOfItsLayerPlaysTheAnimationUntilThePopupIsDestroyed) {
  // The layer and the animation sit on the same object and nothing in the template links them; the
  // animation has to find the layer itself.
  const auto json = OrderedJson::parse(R"({"name": "Popup", "rect": {},
      "components": [{"type": "Canvas", "overrideSorting": true}, {"type": "CanvasGroup"}, {"type": "GraphicRaycaster"},
                     {"type": "LayerBase", "canvas": ".", "canvasGroup": "."},
                     {"type": "PopupAnimation", "easeType": 0}],
      "children": [{"name": "Dim", "rect": {}, "components": [{"type": "CanvasGroup"}]},
                   {"name": "Panel", "rect": {}}]})");
  std::string error;
  auto t = Template::FromJson(json, "popup", &error);
  ASSERT_TRUE(t) << error;
  GameObject* go = Instantiate(*t, Rect(canvas)).Get();
  auto* layer = go->GetComponent<LayerBase>();
  auto* anim = go->GetComponent<PopupAnimation>();
  anim->OnStartAnim.AddListener([this] { log.push_back("start@" + Now()); });
  layer->ShowLayerAsync();
  Step(2);
  // Shown again after 0.2 s, half way through the animation, without a hide in between: it still
  // starts over, which the zero scale below confirms.
  layer->ShowLayerAsync();
  EXPECT_EQ(log, (std::vector<std::string>{"start@0", "start@2"})) << "the layer found on its own object";
  EXPECT_EQ(anim->panelRect->localScale(), Vector3(0.f));

  // The layer stays alive and can be shown again. A handler left behind by the animation would be
  // called on a destroyed component.
  Object::DestroyImmediate(anim);
  layer->ShowLayerAsync();  // nothing left bound to the show
  EXPECT_EQ(log.size(), 2u);
}

}  // namespace
