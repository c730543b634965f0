#include <gtest/gtest.h>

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
    minX = std::min(minX, ui.vertices()[static_cast<std::size_t>(i)].x);
    minY = std::min(minY, ui.vertices()[static_cast<std::size_t>(i)].y);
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
  EXPECT_EQ(clipped.vertexCount, 6);
  EXPECT_EQ(clipped.scissor[0], 540 - 100);
  EXPECT_EQ(clipped.scissor[1], 960 + 300 - 50);
  EXPECT_EQ(clipped.scissor[2], 200);
  EXPECT_EQ(clipped.scissor[3], 100);
  const UiBatch& ghost = ui.batches()[2];
  EXPECT_FALSE(ghost.clipped);
  EXPECT_FLOAT_EQ(ui.vertices()[static_cast<std::size_t>(ghost.firstVertex)].a, 0.25f);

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

}  // namespace
