#include <gtest/gtest.h>

#include <vector>

#include "engine/ui/text/FontLibrary.h"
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

// A face's drawn glyphs: each rasterised once into its own cell of the size class's atlas,
// the same cell on every later ask (low and high glyph indices, both weights), boxes taken
// from the glyph's outline.
TEST(GlyphAtlasTest, AFaceDrawsEachGlyphOnceIntoItsOwnCell) {
  auto font = FontLibrary::Instance().Default();
  ASSERT_NE(font, nullptr);
  FontFace& face = font->regular();
  const char32_t codePoints[] = {U'A', U'g', U'Ж', U'Ω', U'€', U'ß'};
  struct Seen {
    std::uint32_t glyph;
    bool bold;
    AtlasRect cell;
  };
  std::vector<Seen> seen;
  for (bool bold : {false, true})
    for (char32_t cp : codePoints) {
      const std::uint32_t glyph = face.Metrics(cp).glyph;
      ASSERT_NE(glyph, 0u) << static_cast<std::uint32_t>(cp);
      const FontFace::DrawnGlyph& d = face.Drawn(glyph, 96, bold);
      EXPECT_TRUE(d.atlas.ready);
      EXPECT_LT(d.box.left, d.box.right);
      EXPECT_EQ(d.box.right - d.box.left, d.atlas.cell.width);
      EXPECT_EQ(d.box.top - d.box.bottom, d.atlas.cell.height);
      const FontFace::PixelBox box = face.CellBox(face.MetricsOfGlyph(glyph), 96, bold);
      EXPECT_EQ(d.box.left, box.left);
      EXPECT_EQ(d.box.top, box.top);
      seen.push_back({glyph, bold, d.atlas.cell});
    }
  const auto version = face.Atlas(96).texture().version;
  for (const Seen& s : seen) {
    const AtlasRect again = face.Drawn(s.glyph, 96, s.bold).atlas.cell;
    EXPECT_EQ(again.x, s.cell.x);
    EXPECT_EQ(again.y, s.cell.y);
    EXPECT_EQ(face.Rasterize(s.glyph, 96, s.bold).cell.x, s.cell.x);
  }
  EXPECT_EQ(face.Atlas(96).texture().version, version);  // nothing drawn twice
  for (std::size_t i = 0; i < seen.size(); ++i)
    for (std::size_t j = i + 1; j < seen.size(); ++j) {
      const AtlasRect& c = seen[i].cell;
      const AtlasRect& d = seen[j].cell;
      EXPECT_TRUE(c.x + c.width <= d.x || d.x + d.width <= c.x || c.y + c.height <= d.y || d.y + d.height <= c.y)
          << i << " and " << j;
    }
}

}  // namespace
}  // namespace eng
