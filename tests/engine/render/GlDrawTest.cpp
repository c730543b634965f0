// Frames drawn for real, offscreen: graphic masks clip by their shape (not their box), a
// world-space canvas takes part in the scene's depth, and items sharing mesh and material
// draw as one instanced call without losing their place or their own values; a texture made
// where a dead one lived draws its own pixels, and dead data frees its GPU objects. Skipped where
// no GL context can be made.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <new>
#include <utility>
#include <vector>

#include "engine/core/Camera.h"
#include "engine/render/GlRenderBackend.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"
#include "support/Sanitized.h"
#include "tests/engine/ui/UiFixture.h"

namespace {

using namespace eng;

using testing_support::kSanitized;

class GlDrawTest : public testing_support::UiFixture {
 protected:
  void SetUp() override {
    UiFixture::SetUp();
    if (kSanitized) GTEST_SKIP() << "GL drivers are not built with the sanitizers: drawn pixels run in the plain build";
    std::string why;
    if (!RenderSystem::Current().UseGl(RenderBackendKind::Offscreen, &why)) GTEST_SKIP() << "no GL context here: " << why;
  }
  // Steps a frame and reads it back.
  void Draw() {
    Step();
    ASSERT_TRUE(RenderSystem::Current().backend().ReadPixels(frame_, w_, h_));
  }
  // RGB of a pixel of the last frame, (x, y) from the bottom-left like UI coordinates.
  std::vector<int> Pixel(int x, int y) const {
    const std::uint8_t* p = &frame_[(static_cast<std::size_t>(h_ - 1 - y) * w_ + x) * 4];
    return {p[0] / 64, p[1] / 64, p[2] / 64};  // coarse: rasterisers differ by a few values
  }
  std::vector<std::uint8_t> frame_;
  int w_ = 0, h_ = 0;
};

const std::vector<int> kBlack{0, 0, 0}, kRed{3, 0, 0}, kGreen{0, 3, 0}, kBlue{0, 0, 3};

TEST_F(GlDrawTest, AGraphicMaskClipsToItsShapeAndEndsWithItsSubtree) {
  // A diamond: a square mask turned 45 degrees, its own graphic hidden.
  GameObject* mask = Box("Diamond", canvas, {0, 0}, {400, 400});
  mask->AddComponent<Mask>()->showMaskGraphic = false;
  Rect(mask)->SetLocalEulerAngles({0.f, 0.f, 45.f});
  GameObject* fill = Box("Fill", mask, {0, 0}, {400, 400});
  Rect(fill)->SetLocalEulerAngles({0.f, 0.f, -45.f});  // square to the screen again
  fill->GetComponent<Graphic>()->SetColor(Color::red());
  Box("After", canvas, {0, 600}, {100, 100})->GetComponent<Graphic>()->SetColor(Color::green());

  for (int frame = 0; frame < 2; ++frame) {  // the second frame draws the kept batches
    SCOPED_TRACE(frame);
    Draw();
    const int cx = 540, cy = 960;
    EXPECT_EQ(Pixel(cx, cy), kRed);
    EXPECT_EQ(Pixel(cx + 150, cy + 100), kRed);    // inside both
    EXPECT_EQ(Pixel(cx + 190, cy + 190), kBlack);  // in the square, outside the diamond
    EXPECT_EQ(Pixel(cx + 250, cy), kBlack);        // in the diamond, outside the square
    EXPECT_EQ(Pixel(cx, cy + 600), kGreen);        // after the mask: not clipped
  }
}

// A camera at the origin looking along +z over black.
Camera* MakeCamera() {
  GameObject* camGo = GameObject::Create("Main Camera");
  camGo->tag = "MainCamera";
  Camera* cam = camGo->AddComponent<Camera>();
  cam->clearFlags = CameraClearFlags::SolidColor;
  cam->backgroundColor = Color::black();
  return cam;
}

MeshRenderer* MakeBox(const Vector3& at, const std::shared_ptr<Mesh>& mesh, const std::shared_ptr<Material>& m) {
  GameObject* box = GameObject::Create("Box");
  box->transform()->SetPosition(at);
  box->AddComponent<MeshFilter>()->SetSharedMesh(mesh);
  MeshRenderer* r = box->AddComponent<MeshRenderer>();
  r->SetSharedMaterial(m);
  return r;
}

std::shared_ptr<Material> Unlit(const Color& c) {
  auto m = Material::Create("Dovaleth/Unlit", "unlit");
  m->SetColor(c);
  return m;
}

TEST_F(GlDrawTest, AWorldCanvasIsHiddenByWhatStandsInFrontOfIt) {
  Camera* cam = MakeCamera();
  // An opaque blue box on the axis, 10 ahead.
  MakeBox({0, 0, 10}, Primitives::Box({2, 2, 2}), Unlit(Color::blue()));
  // A red sign, 10 x 10 units, first behind the box.
  GameObject* sign = GameObject::CreateWith<RectTransform>("Sign");
  Canvas* world = sign->AddComponent<Canvas>();
  world->SetRenderMode(RenderMode::WorldSpace);
  Rect(sign)->SetSizeDelta({1000, 1000});
  Rect(sign)->SetLocalScale({0.01f, 0.01f, 0.01f});
  Rect(sign)->SetPosition({0, 0, 20});
  Box("Panel", world, {0, 0}, {1000, 1000})->GetComponent<Graphic>()->SetColor(Color::red());

  Draw();
  const Vector3 side = cam->WorldToScreenPoint({3.f, 0.f, 20.f});
  EXPECT_EQ(Pixel(540, 960), kBlue);
  EXPECT_EQ(Pixel(static_cast<int>(side.x), static_cast<int>(side.y)), kRed);
  // In front of the box it covers it.
  Rect(sign)->SetPosition({0, 0, 5});
  Draw();
  EXPECT_EQ(Pixel(540, 960), kRed);
  // A camera that does not see the sign's layer does not draw it.
  sign->layer = 3;
  for (Transform* t : sign->transform()->children()) t->gameObject()->layer = 3;
  cam->cullingMask = ~(1 << 3);
  Draw();
  EXPECT_EQ(Pixel(540, 960), kBlue);
}

TEST_F(GlDrawTest, SharedMeshAndMaterialDrawAsOneCallInTheirOwnPlaces) {
  Camera* cam = MakeCamera();
  auto mesh = Primitives::Box({1, 1, 1});
  auto red = Unlit(Color::red());
  const Vector3 reds[] = {{-3, 0, 10}, {0, 0, 10}, {3, 0, 10}};
  for (const Vector3& at : reds) MakeBox(at, mesh, red);
  // Same mesh and material, its own colour through a block: drawn on its own, in green.
  MeshRenderer* odd = MakeBox({0, 2, 10}, mesh, red);
  MaterialPropertyBlock block;
  block.SetColor("_Color", Color::green());
  odd->SetPropertyBlock(block);
  MakeBox({0, -2, 10}, mesh, Unlit(Color::blue()));

  Draw();
  for (const Vector3& at : reds) {
    const Vector3 s = cam->WorldToScreenPoint(at);
    EXPECT_EQ(Pixel(static_cast<int>(s.x), static_cast<int>(s.y)), kRed) << at.x;
  }
  const Vector3 g = cam->WorldToScreenPoint({0, 2, 10}), b = cam->WorldToScreenPoint({0, -2, 10});
  EXPECT_EQ(Pixel(static_cast<int>(g.x), static_cast<int>(g.y)), kGreen);
  EXPECT_EQ(Pixel(static_cast<int>(b.x), static_cast<int>(b.y)), kBlue);
  const Vector3 gap = cam->WorldToScreenPoint({1.5f, 0, 10});
  EXPECT_EQ(Pixel(static_cast<int>(gap.x), static_cast<int>(gap.y)), kBlack);
  EXPECT_EQ(RenderSystem::Current().stats().drawCalls, 5);        // items gathered
  EXPECT_EQ(RenderSystem::Current().backend().lastDrawCalls(), 3);  // the reds as one
}

}  // namespace

namespace {

// A 4 x 4 texture of one colour, built in `storage`: a new one there takes a dead one's address.
std::shared_ptr<TextureData> SolidTexture(void* storage, Color c) {
  auto* t = new (storage) TextureData;
  t->name = "solid";
  t->width = t->height = 4;
  t->format = TextureFormat::RGBA8;
  for (int i = 0; i < 16; ++i)
    for (float v : {c.r, c.g, c.b, c.a}) t->pixels.push_back(static_cast<std::uint8_t>(v * 255.f));
  return std::shared_ptr<TextureData>(t, [](TextureData* d) { d->~TextureData(); });
}

}  // namespace

TEST_F(GlDrawTest, ATextureMadeWhereADeadOneLivedDrawsItsOwnPixelsAndDeadOnesAreFreed) {
  auto* gl = dynamic_cast<GlRenderBackend*>(&RenderSystem::Current().backend());
  ASSERT_NE(gl, nullptr);
  GameObject* go = Node("Picture", canvas, {0, 0}, {200, 200});
  Image* image = go->AddComponent<Image>();
  alignas(TextureData) unsigned char storage[sizeof(TextureData)];
  Draw();  // the plain white texture of an image without a sprite stays
  const std::size_t before = gl->cachedTextures();
  // Red, then green made at the same address once red is gone.
  const std::pair<Color, std::vector<int>> rounds[] = {{Color::red(), kRed}, {Color::green(), kGreen}, {Color::blue(), kBlue}};
  for (const auto& [colour, expected] : rounds) {
    image->SetSprite(std::make_shared<Sprite>("solid", SolidTexture(storage, colour), eng::Rect(0, 0, 4, 4)));
    Draw();
    EXPECT_EQ(Pixel(540, 960), expected);
    image->SetSprite(std::shared_ptr<Sprite>());  // the texture dies here
  }
  // The dead textures' GPU objects are gone after the next frame.
  Draw();
  EXPECT_EQ(gl->cachedTextures(), before);

  // Meshes: many drawn and dropped leave nothing behind.
  MakeCamera();
  const std::size_t meshesBefore = gl->cachedMeshes();
  auto material = Unlit(Color::white());
  for (int i = 0; i < 20; ++i) {
    MeshRenderer* r = MakeBox({0.f, 0.f, 5.f}, Primitives::Box(), material);
    Draw();
    Object::DestroyImmediate(r->gameObject());
  }
  Step();
  Step();
  EXPECT_EQ(gl->cachedMeshes(), meshesBefore);
}
