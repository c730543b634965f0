/*
 * Checks how anchors, pivot, size delta and anchored position turn into a rectangle, a local
 * position and world corners. Most cases hang a child under one 400 x 200 parent centred on its
 * pivot, so expected values can be worked out from its edges at ±200 and ±100. Values are read
 * straight after the setters, with no frame stepped between, so geometry has to be current on
 * every read. The last test takes the same arithmetic through a JSON template and a clone.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/reflect/FieldCodecs.h"
#include "engine/reflect/Template.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiTypes.h"
#include "support/HeadlessWorld.h"
#include "support/VectorExpect.h"

using namespace eng;

namespace {

class RectTransformTest : public testing_support::HeadlessWorld {
 protected:
  void SetUp() override {
    HeadlessWorld::SetUp();
    UiTypes::Register();
    GameObject* p = GameObject::CreateWith<RectTransform>("Parent");
    parent = static_cast<RectTransform*>(p->transform());
    parent->SetSizeDelta({400.f, 200.f});  // rect (-200, -100) .. (200, 100)
  }
  RectTransform* Child(const char* name = "Child") {
    // The cast holds because CreateWith makes the object with a RectTransform as its transform.
    // Children stay under the parent until the test ends, but do not affect each other's geometry.
    return static_cast<RectTransform*>(GameObject::CreateWith<RectTransform>(name, parent)->transform());
  }
  RectTransform* parent = nullptr;
};

void ExpectRect(const Rect& r, float x, float y, float w, float h) {
  EXPECT_NEAR(r.x, x, 1e-4f);
  EXPECT_NEAR(r.y, y, 1e-4f);
  EXPECT_NEAR(r.width, w, 1e-4f);
  EXPECT_NEAR(r.height, h, 1e-4f);
}

// The inputs come first, then the expected results. The rect is relative to the child's own pivot,
// while each offset is measured from the matching anchor corner.
struct RectCase {
  const char* what;
  Vector2 anchorMin, anchorMax, pivot, anchored, sizeDelta;
  Rect rect;          // local rect
  Vector2 localPos;   // pivot in the parent's space
  Vector2 offsetMin, offsetMax;
};

TEST_F(RectTransformTest, RectArithmeticForAnchorsAndPivots) {
  // Size is the anchor span plus sizeDelta, and the rect starts at minus pivot times size. For the
  // off-centre pivot case the width is 400 - 20 = 380 and x is -0.25 * 380 = -95. The pivot's
  // resting point lies a quarter of the way between the anchors, at -100, and the anchored 5 moves
  // it to -95. The lower offset is 5 - 0.25 * -20 = 10.
  const RectCase cases[] = {
      {"centred fixed size", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 50}, {-50, -25, 100, 50}, {0, 0},
       {-50, -25}, {50, 25}},
      {"bottom-left corner, pivot at its corner", {0, 0}, {0, 0}, {0, 0}, {10, 20}, {100, 50}, {0, 0, 100, 50},
       {-190, -80}, {10, 20}, {110, 70}},
      {"stretched both ways, 10 inset", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-20, -20}, {-190, -90, 380, 180},
       {0, 0}, {10, 10}, {-10, -10}},
      {"stretched, off-centre pivot", {0, 0}, {1, 1}, {0.25f, 0.75f}, {5, -5}, {-20, -20}, {-95, -135, 380, 180},
       {-95, 45}, {10, 10}, {-10, -10}},
      {"stretched horizontally along the top", {0, 1}, {1, 1}, {0.5f, 1.f}, {0, -10}, {0, 40}, {-200, -40, 400, 40},
       {0, 90}, {0, -50}, {0, -10}},
      {"anchors apart in x, pivot right", {0.25f, 0.5f}, {0.75f, 0.5f}, {1.f, 0.5f}, {0, 0}, {10, 30},
       {-210, -15, 210, 30}, {100, 0}, {-10, -15}, {0, 15}},
  };
  for (const RectCase& c : cases) {
    SCOPED_TRACE(c.what);
    RectTransform* rt = Child();
    rt->SetAnchors(c.anchorMin, c.anchorMax);
    rt->SetPivot(c.pivot);
    rt->SetSizeDelta(c.sizeDelta);
    rt->SetAnchoredPosition(c.anchored);
    ExpectRect(rt->rect(), c.rect.x, c.rect.y, c.rect.width, c.rect.height);
    EXPECT_NEAR(rt->localPosition().x, c.localPos.x, 1e-4f);
    EXPECT_NEAR(rt->localPosition().y, c.localPos.y, 1e-4f);
    EXPECT_NEAR(rt->offsetMin().x, c.offsetMin.x, 1e-4f);
    EXPECT_NEAR(rt->offsetMin().y, c.offsetMin.y, 1e-4f);
    EXPECT_NEAR(rt->offsetMax().x, c.offsetMax.x, 1e-4f);
    EXPECT_NEAR(rt->offsetMax().y, c.offsetMax.y, 1e-4f);
    // Setting the offsets back reproduces the same rectangle.
    RectTransform* again = Child("Again");
    again->SetAnchors(c.anchorMin, c.anchorMax);
    again->SetPivot(c.pivot);
    // Two offsets fix both size delta and position once anchors and pivot are known. With 10 and
    // -10 the delta is -20, and at pivot 0.25 the position is 10 + 0.25 * -20 = 5.
    again->SetOffsetMin(c.offsetMin);
    again->SetOffsetMax(c.offsetMax);
    ExpectRect(again->rect(), c.rect.x, c.rect.y, c.rect.width, c.rect.height);
    EXPECT_NEAR(again->anchoredPosition().x, c.anchored.x, 1e-4f);
    EXPECT_NEAR(again->anchoredPosition().y, c.anchored.y, 1e-4f);
  }
}

TEST_F(RectTransformTest, ParentResizeKeepsAnchoredPositionsAndStretchesChildren) {
  RectTransform* stretched = Child("Stretched");
  stretched->SetAnchors({0, 0}, {1, 1});
  stretched->SetSizeDelta({-20, -20});
  RectTransform* pinned = Child("Pinned");
  pinned->SetAnchors({1, 1}, {1, 1});
  pinned->SetPivot({1, 1});
  pinned->SetSizeDelta({30, 30});
  pinned->SetAnchoredPosition({-5, -5});
  RectTransform* grandchild =
      static_cast<RectTransform*>(GameObject::CreateWith<RectTransform>("G", stretched)->transform());
  grandchild->SetAnchors({0, 0}, {1, 0});
  grandchild->SetPivot({0.5f, 0.f});
  grandchild->SetSizeDelta({0, 10});
  int changes = 0;
  // Subscribed after the grandchild is set up, so only the parent's resize below can be counted.
  grandchild->dimensionsChanged.Add([&] { ++changes; });

  parent->SetSizeDelta({600, 300});
  ExpectRect(stretched->rect(), -290, -140, 580, 280);
  EXPECT_NEAR(pinned->anchoredPosition().x, -5, 1e-4f);
  // The parent's top-right corner is now at (300, 150), and the pinned child's pivot stays 5
  // inside it on both axes.
  EXPECT_NEAR(pinned->localPosition().x, 295, 1e-4f);
  EXPECT_NEAR(pinned->localPosition().y, 145, 1e-4f);
  ExpectRect(grandchild->rect(), -290, 0, 580, 10);
  // The grandchild sits on the bottom edge of the stretched rect, which is at -140, with its pivot
  // on its own bottom edge.
  EXPECT_NEAR(grandchild->localPosition().y, -140, 1e-4f);
  // The resize travels down two levels but must be announced once, not once per level or per axis.
  EXPECT_EQ(changes, 1);
}

TEST_F(RectTransformTest, WorldCornersAreBottomLeftTopLeftTopRightBottomRight) {
  parent->SetPosition({1000, 500, 0});
  RectTransform* rt = Child();
  rt->SetSizeDelta({100, 50});
  rt->SetPivot({0, 0});
  // Scale acts about the pivot, here the bottom-left corner, so 100 x 50 becomes 200 x 100 world
  // units and that corner stays at the parent's position.
  rt->SetLocalScale({2, 2, 1});
  const auto c = rt->GetWorldCorners();
  testing_support::ExpectNear(c[0], {1000, 500, 0});
  testing_support::ExpectNear(c[1], {1000, 600, 0});
  testing_support::ExpectNear(c[2], {1200, 600, 0});
  testing_support::ExpectNear(c[3], {1200, 500, 0});
  rt->SetLocalEulerAngles({0, 0, 90});  // a quarter turn: bottom-left stays, top-left swings left
  const auto r = rt->GetWorldCorners();
  testing_support::ExpectNear(r[0], {1000, 500, 0}, 1e-3f);
  testing_support::ExpectNear(r[1], {900, 500, 0}, 1e-3f);
}

TEST_F(RectTransformTest, SizeWithAnchorsAndInsetFromEdges) {
  struct Case {
    RectTransform::Edge edge;
    float inset, size;
    // The axis not named by the edge keeps the default size of 100, placed by the pivot: y starts
    // at -0.7 * 100 = -70 and x at -0.3 * 100 = -30. On the named axis, Right gives 200 - 10 - 50
    // = 140.
    Rect parentSpace;  // the child's rect in the parent's space
  } cases[] = {
      {RectTransform::Edge::Left, 10, 50, Rect(-190, -70, 50, 100)},
      {RectTransform::Edge::Right, 10, 50, Rect(140, -70, 50, 100)},
      {RectTransform::Edge::Top, 5, 20, Rect(-30, 75, 100, 20)},
      {RectTransform::Edge::Bottom, 5, 20, Rect(-30, -95, 100, 20)},
  };
  for (const Case& c : cases) {
    RectTransform* rt = Child();
    rt->SetPivot({0.3f, 0.7f});
    rt->SetInsetAndSizeFromParentEdge(c.edge, c.inset, c.size);
    const Rect r = rt->rect();
    const Vector3 p = rt->localPosition();
    // Adding the local position moves the rect from pivot space to the parent's space, which is
    // enough because the child is neither rotated nor scaled.
    ExpectRect(Rect(r.x + p.x, r.y + p.y, r.width, r.height), c.parentSpace.x, c.parentSpace.y, c.parentSpace.width,
               c.parentSpace.height);
  }
  RectTransform* rt = Child();
  rt->SetAnchors({0.25f, 0}, {0.75f, 1});
  rt->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, 300);
  rt->SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical, 50);
  EXPECT_NEAR(rt->rect().width, 300, 1e-4f);
  // The anchors span half of 400, so a width of 300 needs 100 more. Vertically they span the full
  // 200, so a height of 50 needs -150.
  EXPECT_NEAR(rt->sizeDelta().x, 100, 1e-4f);
  EXPECT_NEAR(rt->sizeDelta().y, -150, 1e-4f);
}

TEST_F(RectTransformTest, TemplateRectFieldsAndClonesKeepTheGeometry) {
  OrderedJson j = OrderedJson::parse(R"({"name": "Panel", "rect": {"sizeDelta": [300, 200]},
    "children": [{"name": "Bar", "rect": {"anchorMin": [0, 1], "anchorMax": [1, 1], "pivot": [0.5, 1],
                  "sizeDelta": [-20, 40], "anchoredPosition": [0, -10]}}]})");
  std::string error;
  auto t = Template::FromJson(j, "test", &error);
  ASSERT_TRUE(t) << error;
  GameObject* go = Instantiate(*t);
  // The dynamic cast also proves that a template node with a "rect" block gets a RectTransform
  // rather than a plain transform.
  auto* bar = dynamic_cast<RectTransform*>(go->transform()->Find("Bar"));
  ASSERT_NE(bar, nullptr);
  ExpectRect(bar->rect(), -140, -40, 280, 40);
  // Panel's top edge is at 100, and the bar's top pivot hangs 10 below it.
  EXPECT_NEAR(bar->localPosition().y, 90, 1e-4f);
  // This copies the live object rather than the template, so the geometry has to survive that path
  // too.
  GameObject* clone = Instantiate(go);
  auto* cbar = dynamic_cast<RectTransform*>(clone->transform()->Find("Bar"));
  ASSERT_NE(cbar, nullptr);
  ExpectRect(cbar->rect(), -140, -40, 280, 40);
  EXPECT_NEAR(cbar->anchoredPosition().y, -10, 1e-4f);
}

}  // namespace
