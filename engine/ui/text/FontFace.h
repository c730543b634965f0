#pragma once
// One TrueType face through FreeType. Layout reads unscaled metrics (font units), cached per
// code point, so measuring a string never touches the rasteriser and is the same at every
// size; drawing asks for the glyph's coverage in the atlas of a size class.
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/ui/text/GlyphAtlas.h"

namespace eng {

// Metrics of one glyph in font units (y up from the baseline). The box is the outline's
// control box; `glyph` 0 means the face has no glyph for the code point.
struct GlyphMetrics {
  std::uint32_t glyph = 0;
  float advance = 0.f;
  float xMin = 0.f, yMin = 0.f, xMax = 0.f, yMax = 0.f;
  bool empty() const { return xMax <= xMin || yMax <= yMin; }
};

// Where a glyph sits in a size-class atlas: its cell, and the cell's box in size-class pixels
// relative to the pen on the baseline (so quads can be placed without the rasteriser).
struct AtlasGlyph {
  AtlasRect cell;
  bool ready = false;
};

class FontFace {
 public:
  // Null with the reason in `error` when the file cannot be opened as a font.
  static std::shared_ptr<FontFace> Load(const std::string& path, std::string& error);
  ~FontFace();
  FontFace(const FontFace&) = delete;
  FontFace& operator=(const FontFace&) = delete;

  const std::string& path() const { return path_; }
  const std::string& familyName() const { return family_; }
  bool isBold() const { return bold_; }

  float unitsPerEm() const { return unitsPerEm_; }
  float ascender() const { return ascender_; }
  float descender() const { return descender_; }  // negative
  float lineGap() const { return lineGap_; }
  float underlinePosition() const { return underlinePosition_; }
  float underlineThickness() const { return underlineThickness_; }
  float strikeoutPosition() const { return strikeoutPosition_; }
  float strikeoutThickness() const { return strikeoutThickness_; }
  bool hasKerning() const { return hasKerning_; }

  bool HasGlyph(char32_t cp) { return Metrics(cp).glyph != 0; }
  const GlyphMetrics& Metrics(char32_t cp);
  const GlyphMetrics& MetricsOfGlyph(std::uint32_t glyph);
  // Horizontal kerning between two glyphs, in font units (0 without a kerning table).
  float Kerning(std::uint32_t left, std::uint32_t right);
  // Kerning between two code points whose glyphs are known; ASCII pairs come from a table.
  float KerningOf(char32_t leftCp, std::uint32_t left, char32_t rightCp, std::uint32_t right);
  // KerningOf(...) / unitsPerEm() for two ASCII code points, from a flat table.
  float AsciiKerningEm(char32_t leftCp, std::uint32_t left, char32_t rightCp, std::uint32_t right) {
    float& slot = asciiKerningEm_[leftCp * 128 + rightCp];
    if (slot != slot) slot = KerningOf(leftCp, left, rightCp, right) / unitsPerEm_;  // NaN: not asked yet
    return slot;
  }

  // The pixel box of a glyph's atlas cell at a size class (pixels per em), padding included,
  // relative to the pen on the baseline: left, bottom, right, top (y up).
  struct PixelBox {
    int left = 0, bottom = 0, right = 0, top = 0;
  };
  static constexpr int kPadding = 1;
  PixelBox CellBox(const GlyphMetrics& m, int sizeClass, bool emboldened) const;
  // The glyph's cell in this face's atlas of the size class, rasterised on first use.
  // `emboldened` draws a heavier outline for faces without a bold file. The reference holds
  // until the next call.
  const AtlasGlyph& Rasterize(std::uint32_t glyph, int sizeClass, bool emboldened);
  // A glyph as drawn at a size class: its cell box and its atlas cell (rasterised on first
  // use). Kept in flat tables by glyph index, so laying out a known glyph costs one lookup;
  // the reference holds until the next call.
  struct DrawnGlyph {
    PixelBox box;
    AtlasGlyph atlas;
  };
  const DrawnGlyph& Drawn(std::uint32_t glyph, int sizeClass, bool emboldened);
  GlyphAtlas& Atlas(int sizeClass);
  // The atlases made so far (size class -> page), for the renderer.
  const std::unordered_map<int, std::unique_ptr<GlyphAtlas>>& Atlases() const { return atlases_; }

  // How much synthetic bold adds to a glyph's advance and outline, in ems.
  static constexpr float kSyntheticBoldEm = 0.04f;

 private:
  FontFace() = default;
  GlyphMetrics LoadMetrics(std::uint32_t glyph);

  struct FaceHandle;
  std::unique_ptr<FaceHandle> ft_;
  std::string path_, family_;
  bool bold_ = false;
  float unitsPerEm_ = 1000.f, ascender_ = 0.f, descender_ = 0.f, lineGap_ = 0.f;
  float underlinePosition_ = 0.f, underlineThickness_ = 0.f;
  float strikeoutPosition_ = 0.f, strikeoutThickness_ = 0.f;
  bool hasKerning_ = false;

  // Code points below kDense live in a flat table (text is mostly Latin); the rest in a map.
  static constexpr char32_t kDense = 0x800;
  std::vector<GlyphMetrics> dense_;
  std::vector<bool> denseLoaded_;
  std::unordered_map<char32_t, GlyphMetrics> sparse_;
  std::unordered_map<std::uint32_t, GlyphMetrics> byGlyph_;
  std::vector<std::int16_t> asciiKerning_;  // 128 x 128, kNoKerning until asked
  std::vector<float> asciiKerningEm_;       // 128 x 128 in ems, NaN until asked
  std::unordered_map<std::uint64_t, float> kerning_;
  std::unordered_map<int, std::unique_ptr<GlyphAtlas>> atlases_;
  GlyphAtlas* lastAtlas_ = nullptr;  // the last Atlas() answer
  int lastAtlasClass_ = 0;
  // Per (size class, emboldened): the drawn glyphs by glyph index.
  struct DrawnTable {
    int sizeClass = 0;
    bool emboldened = false;
    GlyphAtlas* atlas = nullptr;
    std::vector<DrawnGlyph> glyphs;
    std::vector<bool> known;
  };
  DrawnTable& TableFor(int sizeClass, bool emboldened);
  std::vector<std::unique_ptr<DrawnTable>> drawnTables_;
  DrawnTable* lastTable_ = nullptr;
};

}  // namespace eng
