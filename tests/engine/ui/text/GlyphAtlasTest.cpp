#include <gtest/gtest.h>

#include <vector>

#include "engine/ui/text/GlyphAtlas.h"

namespace eng {
namespace {

TEST(GlyphAtlasTest, GrowsOnDemandAndKeepsWhatItHolds) {
  GlyphAtlas atlas(32, 128);
  const auto v0 = atlas.texture().version;
  std::vector<std::uint8_t> ink(10 * 10, 200);
  std::vector<AtlasRect> cells;
  for (int i = 0; i < 40; ++i) {
    auto cell = atlas.Allocate(10, 10);
    ASSERT_TRUE(cell) << i;
    ink[0] = static_cast<std::uint8_t>(i);
    atlas.Write(*cell, ink.data(), 10);
    cells.push_back(*cell);
  }
  EXPECT_GT(atlas.generation(), 0);
  EXPECT_GT(atlas.texture().version, v0);
  EXPECT_GE(atlas.width() * atlas.height(), 40 * 11 * 11);
  // Cells never overlap and keep their pixels through growth.
  for (std::size_t i = 0; i < cells.size(); ++i) {
    const auto& c = cells[i];
    EXPECT_EQ(atlas.texture().pixels[static_cast<std::size_t>(c.y * atlas.width() + c.x)], i);
    EXPECT_EQ(atlas.texture().pixels[static_cast<std::size_t>((c.y + 9) * atlas.width() + c.x + 9)], 200);
    for (std::size_t j = i + 1; j < cells.size(); ++j) {
      const auto& d = cells[j];
      const bool apart = c.x + c.width <= d.x || d.x + d.width <= c.x || c.y + c.height <= d.y || d.y + d.height <= c.y;
      EXPECT_TRUE(apart) << i << " and " << j;
    }
  }
  // Past the largest page nothing more fits.
  EXPECT_FALSE(atlas.Allocate(200, 10));
  // Texture coordinates follow the page size: v runs up from the bottom row.
  float u0, v0f, u1, v1;
  atlas.UV(AtlasRect{0, 0, atlas.width(), atlas.height()}, u0, v0f, u1, v1);
  EXPECT_FLOAT_EQ(u0, 0.f);
  EXPECT_FLOAT_EQ(v0f, 0.f);
  EXPECT_FLOAT_EQ(u1, 1.f);
  EXPECT_FLOAT_EQ(v1, 1.f);
}

}  // namespace
}  // namespace eng
