// Image vertices as tables: simple, kept aspect, sliced (with borders shrunk in small
// rectangles and scaled by pixels per unit), and every fill method.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/ui/sprite/ImageMesh.h"

namespace eng {
namespace {

using Points = std::vector<Vector2>;

// A 100 x 100 sprite at the left of a 200 x 100 texture, borders left 10, bottom 20,
// right 30, top 40.
std::shared_ptr<Sprite> BorderedSprite(float ppu = 100.f) {
  // Only the size is set, as the mesh needs no pixels. The sprite takes half the texture's width
  // but its full height, so u ends at 0.5 and v at 1, and a mix-up of sprite and texture size
  // would show. Four different borders do the same for swapped sides.
  auto tex = std::make_shared<TextureData>();
  tex->width = 200;
  tex->height = 100;
  return std::make_shared<Sprite>("panel", tex, Rect(0, 0, 100, 100), Vector4(10, 20, 30, 40), Vector2(0.5f, 0.5f), ppu);
}

// Flattens the quads, four corners each, so the order of quads and of corners is compared too.
Points Positions(const std::vector<ImageQuad>& quads) {
  Points p;
  for (const auto& q : quads)
    for (const auto& v : q.position) p.push_back(v);
  return p;
}
Points UVs(const std::vector<ImageQuad>& quads) {
  Points p;
  for (const auto& q : quads)
    for (const auto& v : q.uv) p.push_back(v);
  return p;
}

// The sizes are compared first because the loop indexes both lists. A failed assert leaves this
// helper only, and the calling test goes on.
void ExpectPoints(const Points& actual, const Points& expected, const char* what) {
  ASSERT_EQ(actual.size(), expected.size()) << what;
  for (std::size_t i = 0; i < actual.size(); ++i) {
    EXPECT_NEAR(actual[i].x, expected[i].x, 1e-4f) << what << " point " << i;
    EXPECT_NEAR(actual[i].y, expected[i].y, 1e-4f) << what << " point " << i;
  }
}

// The sprite may be null, which maps the whole texture. An empty result means there is nothing to
// draw.
std::vector<ImageQuad> Make(const Rect& r, const Sprite* s, ImageMeshSettings settings) {
  std::vector<ImageQuad> q;
  ImageMesh::Generate(r, s, settings, q);
  return q;
}

TEST(ImageMeshTest, SimpleImagesFillTheRectangleOrKeepTheSpritesAspect) {
  auto sprite = BorderedSprite();
  ImageMeshSettings s;
  auto q = Make(Rect(0, 0, 200, 100), sprite.get(), s);
  // Corners run bottom left, top left, top right, bottom right; the later tables for simple,
  // sliced and linear quads use the same order.
  ExpectPoints(Positions(q), {{0, 0}, {0, 100}, {200, 100}, {200, 0}}, "simple");
  ExpectPoints(UVs(q), {{0, 0}, {0, 1}, {0.5f, 1}, {0.5f, 0}}, "simple uv");
  s.preserveAspect = true;
  // The square sprite is limited by the height of 100, and the 100 units of spare width are split
  // by the default pivot: x runs from 50 to 150.
  ExpectPoints(Positions(Make(Rect(0, 0, 200, 100), sprite.get(), s)), {{50, 0}, {50, 100}, {150, 100}, {150, 0}}, "aspect, centred");
  s.pivot = {0.f, 1.f};
  // Here the width limits the size to 100 x 100, and a pivot at the top puts all 200 spare units
  // below: y runs from 200 to 300.
  ExpectPoints(Positions(Make(Rect(0, 0, 100, 300), sprite.get(), s)), {{0, 200}, {0, 300}, {100, 300}, {100, 200}}, "aspect, top pivot");
  // A sliced image whose sprite has no border draws like a simple one; no sprite: the whole texture.
  ImageMeshSettings sliced;
  sliced.type = ImageType::Sliced;
  ExpectPoints(UVs(Make(Rect(0, 0, 10, 10), nullptr, sliced)), {{0, 0}, {0, 1}, {1, 1}, {1, 0}}, "no sprite");
  EXPECT_EQ(ImageMesh::NativeSize(*sprite), Vector2(100, 100));
  // The native size is pixels * 100 / pixels per unit: 100 * 100 / 200 = 50.
  EXPECT_EQ(ImageMesh::NativeSize(*BorderedSprite(200.f)), Vector2(50, 50));
}

TEST(ImageMeshTest, SlicedImagesKeepTheirCornersAndStretchTheRest) {
  auto sprite = BorderedSprite();
  ImageMeshSettings s;
  s.type = ImageType::Sliced;
  auto q = Make(Rect(0, 0, 200, 100), sprite.get(), s);
  ASSERT_EQ(q.size(), 9u);
  // Row by row from the bottom: x edges 0, 10, 170, 200; y edges 0, 20, 60, 100.
  const float xs[] = {0, 10, 170, 200}, ys[] = {0, 20, 60, 100};
  // Border pixels over texture size: u is 10 / 200, (100 - 30) / 200 and 100 / 200, and v is 20 /
  // 100, (100 - 40) / 100 and 1.
  const float us[] = {0, 0.05f, 0.35f, 0.5f}, vs[] = {0, 0.2f, 0.6f, 1};
  Points pos, uv;
  for (int y = 0; y < 3; ++y)
    for (int x = 0; x < 3; ++x) {
      pos.insert(pos.end(), {{xs[x], ys[y]}, {xs[x], ys[y + 1]}, {xs[x + 1], ys[y + 1]}, {xs[x + 1], ys[y]}});
      uv.insert(uv.end(), {{us[x], vs[y]}, {us[x], vs[y + 1]}, {us[x + 1], vs[y + 1]}, {us[x + 1], vs[y]}});
    }
  ExpectPoints(Positions(q), pos, "sliced");
  ExpectPoints(UVs(q), uv, "sliced uv");

  s.fillCenter = false;
  q = Make(Rect(0, 0, 200, 100), sprite.get(), s);
  // The centre was quad 4. Without it the right edge moves from index 5 to 4, and it starts at
  // (170, 20).
  ASSERT_EQ(q.size(), 8u);
  ExpectPoints({q[4].position[0]}, {{170, 20}}, "no centre: the right edge follows the left edge");

  // Smaller than its borders: they shrink in proportion and the middle parts vanish.
  s.fillCenter = true;
  // Left and right need 10 + 30 = 40 units but have 20, so they halve to 5 and 15. Bottom and top
  // need 60 but have 30, so they become 10 and 20. Parts of no size are left out, and four corner
  // quads remain.
  q = Make(Rect(0, 0, 20, 30), sprite.get(), s);
  ExpectPoints(Positions(q),
               {{0, 0}, {0, 10}, {5, 10}, {5, 0}, {5, 0}, {5, 10}, {20, 10}, {20, 0},
                {0, 10}, {0, 30}, {5, 30}, {5, 10}, {5, 10}, {5, 30}, {20, 30}, {20, 10}},
               "shrunk borders");

  // More sprite pixels per unit, or a multiplier, make the borders thinner.
  auto dense = BorderedSprite(200.f);
  // Twice the density halves the borders: left 10 becomes 5 and bottom 20 becomes 10. Position 2
  // is the inner corner of the bottom left quad.
  q = Make(Rect(0, 0, 200, 100), dense.get(), s);
  EXPECT_FLOAT_EQ(q[0].position[2].x, 5.f);
  EXPECT_FLOAT_EQ(q[0].position[2].y, 10.f);
  // Half the multiplier doubles the borders. Bottom and top would now need 120 of the 100 units,
  // yet the left border keeps its full 20: each axis shrinks by itself.
  s.pixelsPerUnitMultiplier = 0.5f;
  q = Make(Rect(0, 0, 200, 100), sprite.get(), s);
  EXPECT_FLOAT_EQ(q[0].position[2].x, 20.f);
}

TEST(ImageMeshTest, LinearFillsCutTheRectangleAndItsTextureTogether) {
  auto sprite = BorderedSprite();
  // A quarter of 200 cuts at x = 50, and u at a quarter of the sprite's 0.5, which is 0.125.
  // Origin 1 keeps the far end instead, from x = 150 and u = 0.375. An amount of 0 gives no quads,
  // and 1.5 counts as 1.
  struct Case {
    FillMethod method;
    int origin;
    float amount;
    Points pos, uv;
  } cases[] = {
      {FillMethod::Horizontal, 0, 0.25f, {{0, 0}, {0, 100}, {50, 100}, {50, 0}}, {{0, 0}, {0, 1}, {0.125f, 1}, {0.125f, 0}}},
      {FillMethod::Horizontal, 1, 0.25f, {{150, 0}, {150, 100}, {200, 100}, {200, 0}}, {{0.375f, 0}, {0.375f, 1}, {0.5f, 1}, {0.5f, 0}}},
      {FillMethod::Vertical, 0, 0.5f, {{0, 0}, {0, 50}, {200, 50}, {200, 0}}, {{0, 0}, {0, 0.5f}, {0.5f, 0.5f}, {0.5f, 0}}},
      {FillMethod::Vertical, 1, 0.5f, {{0, 50}, {0, 100}, {200, 100}, {200, 50}}, {{0, 0.5f}, {0, 1}, {0.5f, 1}, {0.5f, 0.5f}}},
      {FillMethod::Horizontal, 0, 0.f, {}, {}},
      {FillMethod::Vertical, 0, 1.5f, {{0, 0}, {0, 100}, {200, 100}, {200, 0}}, {{0, 0}, {0, 1}, {0.5f, 1}, {0.5f, 0}}},
  };
  for (const auto& c : cases) {
    ImageMeshSettings s;
    s.type = ImageType::Filled;
    s.fillMethod = c.method;
    s.fillOrigin = c.origin;
    s.fillAmount = c.amount;
    const auto q = Make(Rect(0, 0, 200, 100), sprite.get(), s);
    ExpectPoints(Positions(q), c.pos, "linear fill");
    ExpectPoints(UVs(q), c.uv, "linear fill uv");
  }
}

TEST(ImageMeshTest, RadialFillsSweepFromTheirOriginEitherWay) {
  // On the unit square without a sprite, texture coordinates equal positions.
  const float c675 = 0.41421356f;  // cot 67.5 degrees
  // Each quad starts at the point the sweep turns around. A cut that meets a corner repeats that
  // corner, so a triangle is still four points. Three quarters of 90 degrees is 67.5, which meets
  // the right side at y = cot 67.5. A quarter of a 180 fill reaches the corner of a half that is
  // 0.5 by 1: the angle is measured as if that part were square. Three eighths of 360 is one whole
  // quarter and half of the next, so two quads.
  struct Case {
    const char* name;
    FillMethod method;
    int origin;
    bool clockwise;
    float amount;
    Points pos;
  } cases[] = {
      {"90 bottom-left clockwise half", FillMethod::Radial90, 0, true, 0.5f, {{0, 0}, {0, 1}, {1, 1}, {1, 1}}},
      {"90 bottom-left counter half", FillMethod::Radial90, 0, false, 0.5f, {{0, 0}, {1, 0}, {1, 1}, {1, 1}}},
      {"90 bottom-left clockwise 3/4", FillMethod::Radial90, 0, true, 0.75f, {{0, 0}, {0, 1}, {1, 1}, {1, c675}}},
      {"90 top-right clockwise half", FillMethod::Radial90, 2, true, 0.5f, {{1, 1}, {1, 0}, {0, 0}, {0, 0}}},
      {"90 full", FillMethod::Radial90, 1, false, 1.f, {{0, 1}, {0, 0}, {1, 0}, {1, 1}}},
      {"180 bottom clockwise quarter", FillMethod::Radial180, 0, true, 0.25f, {{0.5f, 0}, {0, 0}, {0, 1}, {0, 1}}},
      {"180 bottom clockwise half", FillMethod::Radial180, 0, true, 0.5f, {{0.5f, 0}, {0, 0}, {0, 1}, {0.5f, 1}}},
      {"180 bottom counter quarter", FillMethod::Radial180, 0, false, 0.25f, {{0.5f, 0}, {1, 0}, {1, 1}, {1, 1}}},
      {"180 left clockwise quarter", FillMethod::Radial180, 1, true, 0.25f, {{0, 0.5f}, {0, 1}, {1, 1}, {1, 1}}},
      {"360 bottom clockwise eighth", FillMethod::Radial360, 0, true, 0.125f, {{0.5f, 0.5f}, {0.5f, 0}, {0, 0}, {0, 0}}},
      {"360 bottom counter eighth", FillMethod::Radial360, 0, false, 0.125f, {{0.5f, 0.5f}, {0.5f, 0}, {1, 0}, {1, 0}}},
      {"360 top clockwise eighth", FillMethod::Radial360, 2, true, 0.125f, {{0.5f, 0.5f}, {0.5f, 1}, {1, 1}, {1, 1}}},
      {"360 right clockwise eighth", FillMethod::Radial360, 1, true, 0.125f, {{0.5f, 0.5f}, {1, 0.5f}, {1, 0}, {1, 0}}},
      {"360 bottom clockwise 3/8", FillMethod::Radial360, 0, true, 0.375f,
       {{0.5f, 0.5f}, {0.5f, 0}, {0, 0}, {0, 0.5f}, {0.5f, 0.5f}, {0, 0.5f}, {0, 1}, {0, 1}}},
      {"none", FillMethod::Radial360, 0, true, 0.f, {}},
  };
  for (const auto& c : cases) {
    ImageMeshSettings s;
    s.type = ImageType::Filled;
    s.fillMethod = c.method;
    s.fillOrigin = c.origin;
    s.fillClockwise = c.clockwise;
    s.fillAmount = c.amount;
    const auto q = Make(Rect(0, 0, 1, 1), nullptr, s);
    ExpectPoints(Positions(q), c.pos, c.name);
    ExpectPoints(UVs(q), c.pos, c.name);
  }
  // A full 360 fill is the four quarters, covering the square once.
  ImageMeshSettings s;
  // Method, origin and direction stay at their defaults, so this check also relies on the default
  // method being the 360 fill.
  s.type = ImageType::Filled;
  s.fillAmount = 1.f;
  const auto q = Make(Rect(0, 0, 2, 2), nullptr, s);
  ASSERT_EQ(q.size(), 4u);
  // Sums the signed area of the quads by the shoelace formula. Quads wound opposite ways would
  // cancel out, so reaching 4 for the 2 x 2 square also needs them to wind alike. The sign itself
  // depends on the winding, hence the absolute value at the end.
  float area = 0.f;
  for (const auto& quad : q)
    for (int i = 0; i < 4; ++i) {
      // The remainder joins the last corner back to the first, which closes the outline.
      const Vector2 a = quad.position[i], b = quad.position[(i + 1) % 4];
      area += 0.5f * (a.x * b.y - b.x * a.y);
    }
  EXPECT_NEAR(std::abs(area), 4.f, 1e-4f);
}

}  // namespace
}  // namespace eng
