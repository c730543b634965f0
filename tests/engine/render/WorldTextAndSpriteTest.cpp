#include <gtest/gtest.h>

#include "engine/core/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/ShaderProperty.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh3D.h"
#include "support/HeadlessWorld.h"

namespace {

using namespace eng;

class WorldTextAndSpriteTest : public testing_support::HeadlessWorld {};

TEST_F(WorldTextAndSpriteTest, SpriteQuadFollowsSizePivotAndFlip) {
  auto tex = std::make_shared<TextureData>();
  tex->width = 256;
  tex->height = 128;
  tex->pixels.assign(256 * 128 * 4, 255);
  auto sprite = std::make_shared<Sprite>("bar", tex, Rect(0, 0, 200, 50), Vector4(0.f), Vector2(0.f, 0.5f), 100.f);
  SpriteRenderer* r = GameObject::Create("Bar")->AddComponent<SpriteRenderer>();
  r->SetSprite(sprite);
  EXPECT_EQ(r->size(), Vector2(2.f, 0.5f));
  // Pivot at the left edge: the quad runs from x 0 to 2.
  EXPECT_NEAR(r->localBounds().min().x, 0.f, 1e-5f);
  EXPECT_NEAR(r->localBounds().max().x, 2.f, 1e-5f);
  EXPECT_NEAR(r->localBounds().min().y, -0.25f, 1e-5f);
  // The atlas reaches the shader through the block; the shared material is untouched.
  EXPECT_TRUE(r->HasPropertyBlock());
  EXPECT_FALSE(r->HasOwnMaterial());
  Camera* cam = GameObject::Create("Cam")->AddComponent<Camera>();
  Matrix4x4 model(1.f);
  const Mesh* m = r->MeshForCamera(*cam, model);
  ASSERT_EQ(m->uv.size(), 4u);
  float u0 = m->uv[0].x;
  r->SetFlip(true, false);
  m = r->MeshForCamera(*cam, model);
  EXPECT_NE(m->uv[0].x, u0);
}

TEST_F(WorldTextAndSpriteTest, TextLaysOutInWorldUnitsAndBillboardsFaceTheCamera) {
  TextMesh3D* text = GameObject::Create("Value")->AddComponent<TextMesh3D>();
  text->SetText("+25");
  text->SetFontSize(20.f);  // two units of em
  Bounds b = text->localBounds();
  EXPECT_GT(b.size().x, 1.f);
  EXPECT_LT(b.size().x, 6.f);
  EXPECT_GT(b.size().y, 0.8f);
  EXPECT_LT(b.size().y, 3.f);
  EXPECT_NEAR(b.center.x, 0.f, 0.5f);  // centred
  text->SetFontSize(40.f);
  EXPECT_NEAR(text->localBounds().size().x, b.size().x * 2.f, b.size().x * 0.15f);

  GameObject* camGo = GameObject::Create("Cam");
  Camera* cam = camGo->AddComponent<Camera>();
  camGo->transform()->SetEulerAngles({30.f, 45.f, 0.f});
  text->transform()->SetPosition({1, 2, 3});
  text->billboard = true;
  Matrix4x4 model = text->transform()->localToWorldMatrix();
  text->MeshForCamera(*cam, model);
  Vector3 facing = glm::normalize(Vector3(model * Vector4(0, 0, 1, 0)));
  Vector3 camForward = camGo->transform()->forward();
  EXPECT_NEAR(glm::dot(facing, camForward), 1.f, 1e-4f);
  EXPECT_NEAR(model[3][0], 1.f, 1e-5f);
}

}  // namespace

#include "engine/render/DebugDraw.h"

namespace {

TEST_F(WorldTextAndSpriteTest, DebugShapesOnlyWhenSwitchedOnAndForTheirLifetime) {
  DebugDraw::SetEnabled(false);
  DebugDraw::WireBox(Bounds({0, 0, 10}, {1, 1, 1}));
  EXPECT_EQ(DebugDraw::segmentCount(), 0);
  DebugDraw::SetEnabled(true);
  DebugDraw::WireBox(Bounds({0, 0, 10}, {1, 1, 1}), Color::red(), 0.5f);
  DebugDraw::WireCylinder({0, 0, 10}, 1.f, 2.f);
  EXPECT_EQ(DebugDraw::segmentCount(), 12 + 16 * 2 + 4);
  Camera* cam = GameObject::Create("Cam")->AddComponent<Camera>();
  std::vector<UiVertex> tris;
  DebugDraw::Build(*cam, tris);
  EXPECT_EQ(tris.size(), static_cast<std::size_t>(6 * DebugDraw::segmentCount()));
  DebugDraw::Age(0.1f);  // the one-frame cylinder goes, the box stays
  EXPECT_EQ(DebugDraw::segmentCount(), 12);
  DebugDraw::Age(0.5f);
  EXPECT_EQ(DebugDraw::segmentCount(), 0);
  DebugDraw::SetEnabled(false);
}

}  // namespace

#include "engine/render/DrawList.h"

namespace {

// A world text with a bold run and an inline sprite draws three submeshes, each with the
// texture of what it holds (two glyph atlases and the sprite page), through its own slot
// block: the shared font material stays shared.
TEST_F(WorldTextAndSpriteTest, TextDrawsEachFaceAndInlineSpriteWithItsOwnTexture) {
  GameObject* camGo = GameObject::Create("Cam");
  Camera* cam = camGo->AddComponent<Camera>();
  TextMesh3D* text = GameObject::Create("Reward")->AddComponent<TextMesh3D>();
  text->transform()->SetPosition({0, 0, 10});
  text->SetText("Gold <b>500</b> <sprite name=gem>");
  Matrix4x4 model = text->transform()->localToWorldMatrix();
  const Mesh* m = text->MeshForCamera(*cam, model);
  std::string why;
  ASSERT_TRUE(m->IsValid(&why)) << why;
  ASSERT_EQ(m->subMeshCount(), 3);
  EXPECT_EQ(m->triangles.size(), 8u * 6u);  // Gold, 500 and the gem

  const int mainTex = ShaderProperty::PropertyToID("_MainTex");
  std::vector<const TextureData*> textures;
  int rgba = 0;
  for (int slot = 0; slot < 3; ++slot) {
    const auto* v = std::get_if<std::shared_ptr<Texture2D>>(text->ResolveProperty(mainTex, static_cast<std::size_t>(slot)));
    ASSERT_TRUE(v && *v) << "slot " << slot;
    textures.push_back((*v)->data().get());
    rgba += (*v)->data()->format == TextureFormat::RGBA8;
  }
  EXPECT_NE(textures[0], textures[1]);
  EXPECT_NE(textures[1], textures[2]);
  EXPECT_EQ(rgba, 1);  // the sprite page; the atlases hold coverage only
  EXPECT_FALSE(text->HasOwnMaterial());

  // The draw list has one item per submesh, covering the triangles once.
  auto items = [&] {
    DrawListBuilder builder;
    std::vector<CameraPass> passes;
    builder.Build(1080, 1920, passes);
    std::vector<std::pair<int, int>> ranges;
    for (const auto& item : passes.at(0).items)
      if (item.renderer == text) ranges.emplace_back(item.firstIndex, item.indexCount);
    std::sort(ranges.begin(), ranges.end());
    return ranges;
  };
  auto ranges = items();
  ASSERT_EQ(ranges.size(), 3u);
  int next = 0;
  for (auto [first, count] : ranges) {
    EXPECT_EQ(first, next);
    next += count;
  }
  EXPECT_EQ(next, 48);
  // Plain digits afterwards: one range; the old slots draw nothing.
  text->SetText("500");
  EXPECT_EQ(items(), (std::vector<std::pair<int, int>>{{0, 18}}));
}

}  // namespace
