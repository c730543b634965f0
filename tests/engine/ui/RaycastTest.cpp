/*
 * Builds small overlapping scenes and checks which object a ray through a given screen point
 * reports as topmost. The first test is a table of builder functions, each run in a freshly set up
 * world, and the second shrinks the screen to check pixel to unit mapping. Both go through TopAt,
 * which updates the canvases before it casts, so changes made by a builder are taken into account
 * without stepping a frame.
 */
#include <gtest/gtest.h>

#include <functional>

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Mask.h"
#include "engine/platform/Screen.h"
#include "tests/engine/ui/UiFixture.h"

using namespace eng;

namespace {

class RaycastTest : public testing_support::UiFixture {};

// Two boxes overlap at the screen centre; each set-up decides which one takes the tap.
TEST_F(RaycastTest, TheTopmostTargetTakesTheTapAcrossCanvasesLayersGroupsAndMasks) {
  // The builder receives the fixture as an argument and reads `t.canvas` when it runs, because
  // SetUp replaces that pointer for every case. `expected` is an object name as TopAt returns it.
  struct Case {
    const char* what;
    std::function<void(RaycastTest&)> build;
    const char* expected;
  } cases[] = {
      {"later sibling draws on top",
       [](RaycastTest& t) {
         t.Box("First", t.canvas);
         t.Box("Second", t.canvas);
       },
       "Second"},
      {"higher sort order of a second root canvas wins over hierarchy",
       [](RaycastTest& t) {
         // Later comes after the fixture's canvas in the hierarchy and would win a tie, so only
         // the order of 5 against 0 can put OnFirst on top.
         t.canvas->SetSortingOrder(5);
         Canvas* later = t.MakeCanvas("Later", 0);
         t.Box("OnLater", later);
         t.Box("OnFirst", t.canvas);
       },
       "OnFirst"},
      {"equal orders break by hierarchy",
       [](RaycastTest& t) {
         t.Box("OnFirst", t.canvas);
         Canvas* other = t.MakeCanvas("Other", 0);
         t.Box("OnSecond", other);
       },
       "OnSecond"},
      {"a nested canvas that overrides sorting leaves its parent's order",
       [](RaycastTest& t) {
         Canvas* popup = t.MakeCanvas("Popup", 10);
         Canvas* nested = t.MakeCanvas("Nested", 0, Rect(t.canvas));
         nested->SetOverrideSorting(true);
         // With the override on, 20 is compared with Popup's 10. Without it the canvas would count
         // with its parent's 0 and lose, as the next case shows.
         nested->SetSortingOrder(20);
         t.Box("InNested", nested);
         t.Box("InPopup", popup);
       },
       "InNested"},
      {"a nested canvas without override draws with its parent",
       [](RaycastTest& t) {
         Canvas* popup = t.MakeCanvas("Popup", 10);
         Canvas* nested = t.MakeCanvas("Nested", 0, Rect(t.canvas));
         // This 99 has no effect while the override is off: the box sorts with the parent canvas
         // at 0, below Popup at 10.
         nested->SetSortingOrder(99);
         t.Box("InNested", nested);
         t.Box("InPopup", popup);
       },
       "InPopup"},
      {"the top sorting layer beats any order below it",
       [](RaycastTest& t) {
         Canvas* highlight = t.MakeCanvas("Highlight", 32767);
         Canvas* blocker = t.MakeCanvas("Blocker", -100);
         // Layers are compared before orders, so -100 in the top layer still beats 32767 in the
         // default one.
         blocker->SetSortingLayerName(SortingLayer::kTop);
         t.Box("Blocker", blocker);
         t.Box("Highlight", highlight);
       },
       "Blocker"},
      {"a disabled canvas takes nothing",
       [](RaycastTest& t) {
         t.Box("Below", t.canvas);
         Canvas* top = t.MakeCanvas("Top", 5);
         t.Box("Hidden", top);
         top->SetEnabled(false);
       },
       "Below"},
      {"a group that does not block lets the tap through",
       [](RaycastTest& t) {
         t.Box("Below", t.canvas);
         GameObject* panel = t.Node("Panel", t.canvas, {0, 0}, {500, 500});
         // Ghost is the later sibling's child and would take the tap if the group blocked. The
         // setting reaches it from Panel, its parent.
         panel->AddComponent<CanvasGroup>()->SetBlocksRaycasts(false);
         t.Box("Ghost", panel);
       },
       "Below"},
      {"a child group ignoring its parents blocks again",
       [](RaycastTest& t) {
         t.Box("Below", t.canvas);
         GameObject* panel = t.Node("Panel", t.canvas, {0, 0}, {500, 500});
         panel->AddComponent<CanvasGroup>()->SetBlocksRaycasts(false);
         GameObject* inner = t.Box("Inner", panel);
         // The inner group stops Panel's non-blocking setting from reaching this box, and its own
         // blocking is left at the default.
         inner->AddComponent<CanvasGroup>()->SetIgnoreParentGroups(true);
       },
       "Inner"},
      {"outside its rect mask a child misses",
       [](RaycastTest& t) {
         t.Box("Below", t.canvas);
         GameObject* view = t.Node("View", t.canvas, {300, 0}, {100, 100});
         view->AddComponent<RectMask2D>();
         // The offsets cancel out, so the box is centred on the tap and spans -100 to 100 in x.
         // The mask spans 250 to 350, so only the mask can make it miss.
         t.Box("Clipped", view, {-300, 0}, {200, 200});
       },
       "Below"},
      {"outside a graphic mask a child misses",
       [](RaycastTest& t) {
         t.Box("Below", t.canvas);
         // Built as a Box because this kind of mask works from a graphic on its own object, while
         // RectMask2D above needs only a rect.
         GameObject* view = t.Box("View", t.canvas, {300, 0}, {100, 100});
         view->AddComponent<Mask>();
         t.Box("Masked", view, {-300, 0}, {200, 200});
       },
       "Below"},
      {"inside the mask the child is hit",
       [](RaycastTest& t) {
         t.Box("Below", t.canvas);
         GameObject* view = t.Node("View", t.canvas, {0, 0}, {100, 100});
         view->AddComponent<RectMask2D>();
         t.Box("Inside", view);
       },
       "Inside"},
      {"a graphic that is not a raycast target is skipped",
       [](RaycastTest& t) {
         t.Box("Below", t.canvas);
         t.Box("Decor", t.canvas)->GetComponent<Graphic>()->SetRaycastTarget(false);
       },
       "Below"},
      {"an inactive object is skipped",
       [](RaycastTest& t) {
         t.Box("Below", t.canvas);
         t.Box("Off", t.canvas)->SetActive(false);
       },
       "Below"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The test framework has already called SetUp once, so each round first tears that world down.
    // The last SetUp is matched by the framework's own TearDown.
    TearDown();
    SetUp();
    c.build(*this);
    EXPECT_EQ(TopAt(Screen({0, 0})), c.expected);
  }
}

TEST_F(RaycastTest, ScaledCanvasMapsScreenPixelsToCanvasUnitsTheSameWayForRays) {
  // Half the reference size: the canvas scales by 0.5 and a box 200 units from the centre
  // sits 100 pixels from the screen's centre.
  DeviceProfile small;
  small.width = 540;
  small.height = 960;
  small.safeArea = eng::Rect(0, 0, 540, 960);
  // The `eng::` prefix is needed here and on Rect above, because the fixture has methods named
  // Screen and Rect that hide the types.
  eng::Screen::SetProfile(small);
  canvas->gameObject()->AddComponent<CanvasScaler>();
  Box("Right", canvas, {200, 0}, {100, 100});
  UiCanvasSystem::Current()->Update();
  EXPECT_NEAR(canvas->scaleFactor(), 0.5f, 1e-5f);
  // The box covers 150 to 250 units, which is 75 to 125 pixels right of centre: 100 hits and 130
  // misses. The points are written out because the fixture's Screen helper assumes the 1080 x 1920
  // profile.
  EXPECT_EQ(TopAt({270 + 100, 480}), "Right");
  EXPECT_EQ(TopAt({270 + 130, 480}), "-");
  const auto corners = Rect(GameObject::Find("Canvas/Right"))->GetWorldCorners();
  EXPECT_NEAR(corners[0].x, 270 + 75, 1e-3f);  // world coordinates of an overlay are pixels
  EXPECT_NEAR(corners[2].y, 480 + 25, 1e-3f);
}

}  // namespace
