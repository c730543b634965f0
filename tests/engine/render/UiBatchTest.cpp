#include <gtest/gtest.h>

#include "engine/render/DrawList.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/UiRenderer.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Mask.h"
#include "tests/engine/ui/UiFixture.h"

namespace {

using namespace eng;

class UiBatchTest : public testing_support::UiFixture {
 protected:
  UiRenderer ui;
};

TEST_F(UiBatchTest, QuadsInDrawOrderMergedIntoBatchesWithScissorsAndGroupAlpha) {
  // Two plain boxes share the white texture: one batch.
  Box("A", canvas, {-100, 0}, {100, 100});
  Box("B", canvas, {100, 0}, {100, 100});
  ui.Build(1080, 1920);
  ASSERT_EQ(ui.quadCount(), 2);
  ASSERT_EQ(ui.batches().size(), 1u);
  // Overlay canvas: canvas space centred on the screen, one unit per pixel.
  float minX = 1e9f, minY = 1e9f;
  for (int i = 0; i < 6; ++i) {
    const UiVertex& v = ui.vertices()[ui.indices()[static_cast<std::size_t>(i)]];
    minX = std::min(minX, v.x);
    minY = std::min(minY, v.y);
  }
  EXPECT_FLOAT_EQ(minX, 540.f - 150.f);
  EXPECT_FLOAT_EQ(minY, 960.f - 50.f);

  // A rect mask clips its children: a batch of its own with the mask's scissor, and a child
  // wholly outside is culled.
  GameObject* viewport = Node("Viewport", canvas, {0, 300}, {200, 100});
  viewport->AddComponent<RectMask2D>();
  Box("Inside", viewport, {0, 0}, {50, 50});
  Box("Outside", viewport, {500, 0}, {50, 50});
  // A faded group multiplies its children's alpha.
  GameObject* faded = Node("Faded", canvas, {0, -300}, {300, 300});
  faded->AddComponent<CanvasGroup>()->SetAlpha(0.25f);
  Box("Ghost", faded, {0, 0}, {60, 60});
  ui.Build(1080, 1920);
  ASSERT_EQ(ui.quadCount(), 4);
  ASSERT_EQ(ui.batches().size(), 3u);
  const UiBatch& clipped = ui.batches()[1];
  EXPECT_TRUE(clipped.clipped);
  EXPECT_EQ(clipped.indexCount, 6);
  EXPECT_EQ(clipped.scissor[0], 540 - 100);
  EXPECT_EQ(clipped.scissor[1], 960 + 300 - 50);
  EXPECT_EQ(clipped.scissor[2], 200);
  EXPECT_EQ(clipped.scissor[3], 100);
  const UiBatch& ghost = ui.batches()[2];
  EXPECT_FALSE(ghost.clipped);
  EXPECT_FLOAT_EQ(ui.vertices()[ui.indices()[static_cast<std::size_t>(ghost.firstIndex)]].a, 0.25f);

  // A canvas sorted above draws after, whatever the hierarchy says.
  Canvas* top = MakeCanvas("Top", 50);
  Box("Popup", top, {0, 0}, {10, 10});
  canvas->SetSortingOrder(100);
  ui.Build(1080, 1920);
  EXPECT_EQ(ui.batches().front().canvas, 0);
  // The popup's canvas now sorts below the main one: its quad is first.
  const UiVertex& first = ui.vertices().front();
  EXPECT_NEAR(first.x, 540.f - 5.f, 1e-3f);
}

// Overlay vertices are the graphic's local vertices through its full matrix, rotated and
// scaled nodes included, and a canvas group added after a first build still fades them.
TEST_F(UiBatchTest, OverlayVerticesFollowTheWholeMatrixAndLaterGroups) {
  GameObject* turned = Node("Turned", canvas, {120, -80}, {300, 300});
  turned->transform()->SetLocalRotation(Quaternion(glm::radians(Vector3(0.f, 0.f, 30.f))));
  turned->transform()->SetLocalScale({1.5f, 0.5f, 1.f});
  GameObject* box = Box("Box", turned, {40, 10}, {80, 60});
  ui.Build(1080, 1920);
  ASSERT_EQ(ui.quadCount(), 1);
  Graphic* g = box->GetComponent<Graphic>();
  const VertexHelper& vh = g->mesh();
  const Matrix4x4 m = g->transform()->localToWorldMatrix();
  ASSERT_EQ(vh.indices().size(), 6u);
  for (std::size_t i = 0; i < 6; ++i) {
    const Vector4 w = m * Vector4(vh.vertex(static_cast<int>(vh.indices()[i])).position, 1.f);
    const UiVertex& drawn = ui.vertices()[ui.indices()[i]];
    EXPECT_NEAR(drawn.x, w.x, 1e-3f) << i;
    EXPECT_NEAR(drawn.y, w.y, 1e-3f) << i;
  }
  EXPECT_FLOAT_EQ(ui.vertices()[0].a, 1.f);
  turned->AddComponent<CanvasGroup>()->SetAlpha(0.5f);
  ui.Build(1080, 1920);
  EXPECT_FLOAT_EQ(ui.vertices()[0].a, 0.5f);
}

TEST_F(UiBatchTest, InvisibleGraphicsDrawNothing) {
  GameObject* hidden = Box("Hidden", canvas);
  Box("Shown", canvas, {300, 0});
  hidden->SetActive(false);
  GameObject* clear = Box("Clear", canvas, {-300, 0});
  clear->GetComponent<Graphic>()->SetColor(Color(1, 1, 1, 1));
  Node("Zero", canvas)->AddComponent<CanvasGroup>()->SetAlpha(0.f);
  Box("UnderZero", GameObject::Find("Zero"), {0, 0});
  ui.Build(1080, 1920);
  EXPECT_EQ(ui.quadCount(), 2);
}

TEST_F(UiBatchTest, RenderSystemBuildsTheUiEveryFrameOnTheNullBackend) {
  auto& rs = RenderSystem::Current();  // the app makes it at start-up
  Box("A", canvas);
  Step();
  EXPECT_EQ(rs.ui().quadCount(), 1);
  EXPECT_STREQ(RenderSystem::Current().backend().name(), "null");
}

// World canvases take their place among a pass's items: after opaque items and earlier
// queues, back to front among the transparent queue by their depth, before later queues.
TEST(WorldCanvasPlaceTest, UnitsSitAmongTransparentItemsByDepth) {
  // A pass as the builder sorts it: opaque front to back, then queues, transparent back to front.
  std::vector<DrawItem> items;
  auto add = [&](int queue, float depth) {
    DrawItem item;
    item.queue = queue;
    item.depth = depth;
    items.push_back(item);
  };
  add(2000, 1.f);   // 0 opaque
  add(2000, 50.f);  // 1 opaque, far
  add(2450, 5.f);   // 2 an outline shell
  add(3000, 40.f);  // 3 transparent, far
  add(3000, 20.f);  // 4
  add(3000, 10.f);  // 5 near
  add(4000, 30.f);  // 6 an overlay queue
  struct Case {
    float depth;
    std::size_t before;
  };
  const Case cases[] = {
      {100.f, 3},  // behind every transparent item: first of them
      {30.f, 4},   // between the ones at 40 and 20
      {20.f, 5},   // level with one: after it
      {5.f, 6},    // nearer than all: last of its queue, before the overlay queue
      {-1.f, 6},   // behind the camera
  };
  std::vector<float> depths;
  for (const Case& c : cases) depths.push_back(c.depth);
  std::vector<std::size_t> before;
  PlaceWorldUnits(items, depths, before);
  ASSERT_EQ(before.size(), std::size(cases));
  for (std::size_t i = 0; i < std::size(cases); ++i) EXPECT_EQ(before[i], cases[i].before) << cases[i].depth;
  // Without transparent items every unit draws after the scene.
  items.resize(3);
  PlaceWorldUnits(items, depths, before);
  for (std::size_t b : before) EXPECT_EQ(b, 3u);
}

}  // namespace

#include <array>
#include <cstdint>
#include <functional>

#include "engine/ui/Image.h"

namespace {

// The frame's vertices stay whole while units come and go and the first one is or is not
// rebuilt: every step matches a fresh build.
TEST_F(UiBatchTest, KeptVerticesMatchAFreshBuildAsUnitsComeAndGo) {
  GameObject* a = Box("A", canvas, {-100, 0});
  Canvas* popup = nullptr;
  struct Step {
    const char* what;
    std::function<void()> change;
  };
  const Step steps[] = {
      {"one unit", [] {}},
      {"still", [] {}},
      {"first changes", [&] { a->GetComponent<Graphic>()->SetColor(Color::red()); }},
      {"a second unit, the first still", [&] {
         popup = MakeCanvas("Popup", 10);
         Box("B", popup, {0, 200});
       }},
      {"the first changes beside the second", [&] { Rect(a)->SetAnchoredPosition({-50, 20}); }},
      {"back to one unit", [&] { popup->gameObject()->SetActive(false); }},
      {"the second again, the first still", [&] { popup->gameObject()->SetActive(true); }},
  };
  for (const Step& step : steps) {
    step.change();
    ui.Build(1080, 1920);
    UiRenderer fresh;
    fresh.Build(1080, 1920);
    ASSERT_EQ(ui.vertices().size(), fresh.vertices().size()) << step.what;
    for (std::size_t i = 0; i < fresh.vertices().size(); ++i) {
      EXPECT_EQ(ui.vertices()[i].x, fresh.vertices()[i].x) << step.what << " " << i;
      EXPECT_EQ(ui.vertices()[i].y, fresh.vertices()[i].y) << step.what << " " << i;
      EXPECT_EQ(ui.vertices()[i].r, fresh.vertices()[i].r) << step.what << " " << i;
    }
    EXPECT_EQ(ui.indices(), fresh.indices()) << step.what;
    ASSERT_EQ(ui.batches().size(), fresh.batches().size()) << step.what;
  }
}

// A still UI builds its vertices once; after that a frame compares and rebuilds nothing. A
// change rebuilds only the sorting unit that holds it.
TEST_F(UiBatchTest, OnlyUnitsWithAChangeRebuild) {
  GameObject* a = Box("A", canvas, {-100, 0});
  Box("A2", canvas, {100, 0});
  Canvas* popup = MakeCanvas("Popup", 10);
  GameObject* b = Box("B", popup, {0, 200});
  GameObject* group = Node("Group", popup, {0, -200});
  group->AddComponent<CanvasGroup>();
  Box("InGroup", group);

  ui.Build(1080, 1920);
  EXPECT_EQ(ui.rebuiltUnits(), 2);
  EXPECT_EQ(ui.rebuiltGraphics(), 4);
  const auto revision = ui.revision();
  ui.Build(1080, 1920);
  EXPECT_EQ(ui.rebuiltUnits(), 0);
  EXPECT_EQ(ui.rebuiltGraphics(), 0);
  EXPECT_EQ(ui.revision(), revision);  // a backend uploads nothing either

  struct Case {
    const char* what;
    std::function<void()> change;
    int units;
  };
  const Case cases[] = {
      {"colour", [&] { a->GetComponent<Graphic>()->SetColor(Color::red()); }, 1},
      {"move", [&] { Rect(b)->SetAnchoredPosition({30, 200}); }, 1},
      {"parent scales", [&] { Rect(group)->SetLocalScale({0.5f, 0.5f, 1.f}); }, 1},
      {"group alpha", [&] { group->GetComponent<CanvasGroup>()->SetAlpha(0.5f); }, 1},
      {"tint", [&] { b->GetComponent<Graphic>()->SetTint(Color(1, 1, 1, 0.3f)); }, 1},
      {"hidden", [&] { a->SetActive(false); }, 1},
      {"new graphic", [&] { Box("C", canvas, {0, 400}); }, 1},
      {"re-sorted", [&] { popup->SetSortingOrder(-5); }, 2},
      {"target size", [] {}, 2},
  };
  int width = 1080;
  for (const Case& c : cases) {
    c.change();
    if (std::string(c.what) == "target size") width = 720;
    ui.Build(width, 1920);
    EXPECT_EQ(ui.rebuiltUnits(), c.units) << c.what;
    ui.Build(width, 1920);
    EXPECT_EQ(ui.rebuiltUnits(), 0) << c.what << ", second frame";
  }
  // What was kept is what a fresh build makes.
  UiRenderer fresh;
  fresh.Build(width, 1920);
  ASSERT_EQ(fresh.vertices().size(), ui.vertices().size());
  for (std::size_t i = 0; i < fresh.vertices().size(); ++i) {
    EXPECT_FLOAT_EQ(fresh.vertices()[i].x, ui.vertices()[i].x);
    EXPECT_FLOAT_EQ(fresh.vertices()[i].a, ui.vertices()[i].a);
  }
  EXPECT_EQ(fresh.indices(), ui.indices());
  EXPECT_EQ(fresh.batches().size(), ui.batches().size());
}

TEST_F(UiBatchTest, RenderSystemRebuildsNothingForAStillUi) {
  auto& rs = RenderSystem::Current();
  for (int i = 0; i < 20; ++i) Box("Item" + std::to_string(i), canvas, {0.f, 50.f * i}, {40, 40});
  Step();
  EXPECT_EQ(rs.ui().quadCount(), 20);
  Step();
  EXPECT_EQ(rs.ui().rebuiltUnits(), 0);
  EXPECT_EQ(rs.ui().rebuiltGraphics(), 0);
  EXPECT_EQ(rs.ui().quadCount(), 20);
}

// Graphic masks: the mask's graphic sets its level, what it holds tests it, the mask draws
// again to clear it once its subtree ends. Nesting goes one level deeper; graphics that are
// not maskable and graphics after the mask draw without the stencil.
TEST_F(UiBatchTest, GraphicMasksStencilTheirSubtreeInLevels) {
  GameObject* outer = Box("Outer", canvas, {0, 0}, {400, 400});
  outer->AddComponent<Mask>();
  Box("Child", outer, {0, 0}, {600, 100});
  GameObject* inner = Box("Inner", outer, {0, 100}, {100, 100});
  inner->AddComponent<Mask>()->showMaskGraphic = false;
  Box("Grandchild", inner);
  Box("Free", outer)->GetComponent<Graphic>()->SetMaskable(false);
  Box("After", canvas, {0, 600});

  auto describe = [&] {
    ui.Build(1080, 1920);
    std::vector<std::string> got;
    for (const UiBatch& b : ui.batches()) {
      const char* op = b.stencil == UiStencil::None   ? "none"
                       : b.stencil == UiStencil::Test ? "test"
                       : b.stencil == UiStencil::Push ? "push"
                                                      : "pop";
      got.push_back(std::string(op) + std::to_string(b.stencilDepth) + (b.colorWrite ? "" : " hidden") + " x" +
                    std::to_string(b.indexCount / 6));
    }
    return got;
  };
  EXPECT_EQ(describe(), (std::vector<std::string>{"push1 x1", "test1 x1", "push2 hidden x1", "test2 x1",
                                                  "pop2 hidden x1", "none0 x1", "pop1 hidden x1", "none0 x1"}));
  // The clearing pass draws the mask's own quad again.
  const UiBatch& push = ui.batches()[0];
  const UiBatch& pop = ui.batches()[6];
  for (int i = 0; i < 6; ++i) {
    EXPECT_EQ(ui.indices()[static_cast<std::size_t>(push.firstIndex + i)],
              ui.indices()[static_cast<std::size_t>(pop.firstIndex + i)]);
  }

  // A disabled mask clips nothing: the inner one becomes the first level.
  outer->GetComponent<Mask>()->SetEnabled(false);
  EXPECT_EQ(describe(), (std::vector<std::string>{"none0 x2", "push1 hidden x1", "test1 x1", "pop1 hidden x1",
                                                  "none0 x2"}));
}

// A world-space canvas keeps its vertices in world space, for the cameras to draw with the
// scene; it draws nothing over the screen.
TEST_F(UiBatchTest, WorldCanvasBatchesCarryWorldPointsAndTheirLayer) {
  GameObject* sign = GameObject::CreateWith<RectTransform>("Sign");
  Canvas* world = sign->AddComponent<Canvas>();
  world->SetRenderMode(RenderMode::WorldSpace);
  sign->layer = 5;
  Rect(sign)->SetSizeDelta({200, 100});
  Rect(sign)->SetPosition({1.f, 2.f, 30.f});
  Rect(sign)->SetLocalScale({0.01f, 0.01f, 0.01f});
  Box("Panel", world, {0, 0}, {200, 100});
  Box("Screen", canvas);

  ui.Build(1080, 1920);
  ASSERT_EQ(ui.batches().size(), 2u);
  const UiBatch* w = nullptr;
  for (const UiBatch& b : ui.batches())
    if (b.world) w = &b;
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(w->layer, 5);
  EXPECT_EQ(w->indexCount, 6);
  EXPECT_EQ(ui.vertices().size(), 4u);  // only the overlay's quad is on the screen list
  float x0 = 1e9f, x1 = -1e9f;
  for (int i = 0; i < 6; ++i) {
    const UiWorldVertex& v = ui.worldVertices()[ui.worldIndices()[static_cast<std::size_t>(w->firstIndex + i)]];
    EXPECT_NEAR(v.z, 30.f, 1e-4f);
    x0 = std::min(x0, v.x);
    x1 = std::max(x1, v.x);
  }
  EXPECT_NEAR(x0, 0.f, 1e-4f);  // 200 units at 0.01 around x = 1
  EXPECT_NEAR(x1, 2.f, 1e-4f);
}

}  // namespace

#include "engine/ui/Text.h"

namespace {

// Raises every vertex it is given by ten pixels.
class LiftByTen : public Component, public IMeshModifier {
 public:
  void ModifyMesh(VertexHelper& vh) override {
    for (UIVertex& v : vh.vertices()) v.position.y += 10.f;
  }
};

struct DrawnUi {
  std::vector<UiVertex> vertices;
  std::vector<std::uint32_t> indices;
  std::vector<std::array<std::intptr_t, 3>> batches;  // texture, first index, index count
};

DrawnUi Drawn(const UiRenderer& ui) {
  DrawnUi d{{ui.vertices().begin(), ui.vertices().end()}, {ui.indices().begin(), ui.indices().end()}, {}};
  for (const UiBatch& b : ui.batches())
    d.batches.push_back({reinterpret_cast<std::intptr_t>(b.texture), b.firstIndex, b.indexCount});
  return d;
}

void ExpectSame(const DrawnUi& a, const DrawnUi& b, const std::string& what) {
  ASSERT_EQ(a.vertices.size(), b.vertices.size()) << what;
  for (std::size_t i = 0; i < a.vertices.size(); ++i) {
    const UiVertex &x = a.vertices[i], &y = b.vertices[i];
    EXPECT_TRUE(x.x == y.x && x.y == y.y && x.u == y.u && x.v == y.v && x.r == y.r && x.g == y.g && x.b == y.b &&
                x.a == y.a)
        << what << " vertex " << i;
  }
  EXPECT_EQ(a.indices, b.indices) << what;
  EXPECT_EQ(a.batches, b.batches) << what;
}

// A text draws straight from its layout's arrays until its vertex list is read or edited;
// either way the frame is the same, and an edit that cuts the arrays draws only the
// triangles whose corners are left.
TEST_F(UiBatchTest, TextsDrawTheSameFromTheirLayoutAsFromTheirVertexList) {
  Text* plain = Node("Plain", canvas, {0, 200}, {400, 60})->AddComponent<Text>();
  plain->SetText("Gold 120");
  Text* rich = Node("Rich", canvas, {0, -200}, {400, 60})->AddComponent<Text>();
  rich->SetText("<color=#ff0000>Hit</color> <b>x2</b> Wave 3");  // two faces: two ranges
  Step();
  ui.Build(1080, 1920);
  ASSERT_TRUE(plain->meshDeferred());
  ASSERT_TRUE(rich->meshDeferred());
  ASSERT_EQ(rich->subMeshes().size(), 2u);
  const DrawnUi direct = Drawn(ui);
  EXPECT_EQ(ui.quadCount(), 7 + 10);

  plain->mesh();
  rich->mesh();
  EXPECT_FALSE(plain->meshDeferred());
  UiRenderer copied;
  copied.Build(1080, 1920);
  ExpectSame(direct, Drawn(copied), "from the vertex lists");

  // Two vertices fewer in the first text: its last quad loses both triangles.
  auto& arrays = const_cast<TextInfo&>(plain->textInfo()).meshInfo[0];
  arrays.vertices.resize(arrays.vertices.size() - 2);
  plain->UpdateVertexData();
  ui.Build(1080, 1920);
  EXPECT_EQ(ui.quadCount(), 6 + 10);
  for (std::uint32_t i : ui.indices()) ASSERT_LT(i, ui.vertices().size());
  const DrawnUi cut = Drawn(ui);
  plain->mesh();
  UiRenderer cutCopied;
  cutCopied.Build(1080, 1920);
  ExpectSame(cut, Drawn(cutCopied), "cut arrays");
}

// What edits the vertex list still reaches the screen: a mesh modifier and the preDraw hook.
TEST_F(UiBatchTest, EditsOfATextsVertexListAreDrawn) {
  struct Case {
    const char* what;
    std::function<void(Text*)> edit;
  };
  const Case cases[] = {
      {"mesh modifier", [](Text* t) { t->gameObject()->AddComponent<LiftByTen>(); }},
      {"preDraw", [](Text* t) {
         t->preDraw.Add([](VertexHelper& vh) {
           for (UIVertex& v : vh.vertices()) v.position.y += 10.f;
         });
       }},
  };
  for (const Case& c : cases) {
    GameObject* node = Node(c.what, canvas, {0, 0}, {400, 60});
    Text* text = node->AddComponent<Text>();
    text->SetText("Lv. 7");
    UiRenderer before;
    before.Build(1080, 1920);
    const float y = before.vertices()[0].y;
    c.edit(text);
    text->SetVerticesDirty();
    UiRenderer after;
    after.Build(1080, 1920);
    EXPECT_FALSE(text->meshDeferred()) << c.what;
    ASSERT_EQ(after.vertices().size(), before.vertices().size()) << c.what;
    EXPECT_FLOAT_EQ(after.vertices()[0].y, y + 10.f) << c.what;
    GameObject::Destroy(node);
    Step();
  }
}

}  // namespace

namespace {

// The UI system code asks for is the current World's, also after the World is replaced (the
// new one may sit where the old one was).
TEST_F(UiBatchTest, TheCurrentUiSystemFollowsTheWorld) {
  ASSERT_EQ(UiCanvasSystem::Current(), &World::Current().Service<UiCanvasSystem>());
  for (int i = 0; i < 3; ++i) {
    RestartWithStep(1.f / 60.f);
    UiCanvasSystem* sys = UiCanvasSystem::Current();
    ASSERT_EQ(sys, &World::Current().Service<UiCanvasSystem>()) << i;
    Box("Box", canvas);
    sys->Update();
    ui.Build(1080, 1920);
    EXPECT_EQ(ui.quadCount(), 1) << i;
  }
}

}  // namespace
