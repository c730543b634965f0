#pragma once
// A font as text components name it: a regular face, an optional bold face, and fallback
// fonts asked in order for code points the faces lack. A code point no font of the chain
// has draws as the primary face's missing-glyph box and is logged once per font.
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/ui/text/FontFace.h"

namespace eng {

struct ResolvedGlyph {
  FontFace* face = nullptr;
  const GlyphMetrics* metrics = nullptr;
  bool syntheticBold = false;  // bold asked of a font without a bold face
  bool missing = false;        // no font of the chain has it
};

class FontAsset {
 public:
  FontAsset(std::string name, std::shared_ptr<FontFace> regular, std::shared_ptr<FontFace> bold = nullptr,
            std::vector<std::shared_ptr<FontAsset>> fallbacks = {});

  const std::string& name() const { return name_; }
  FontFace& regular() const { return *regular_; }
  FontFace* bold() const { return bold_.get(); }
  const std::vector<std::shared_ptr<FontAsset>>& fallbacks() const { return fallbacks_; }
  void AddFallback(std::shared_ptr<FontAsset> fallback);

  // The face and metrics that draw `cp` in the asked weight.
  const ResolvedGlyph& Resolve(char32_t cp, bool bold);
  // Printable ASCII in the regular face at one size class, for laying out plain text
  // without per-glyph lookups. `usable` is false where the regular face lacks the glyph
  // (the general layout resolves it through the fallbacks then).
  struct PlainGlyph {
    bool known = false, usable = false;
    bool ink = false;  // drawn: not a space, a cell box with an area
    std::uint32_t glyph = 0;
    float advance = 0.f;  // ems
    float left = 0.f, bottom = 0.f, right = 0.f, top = 0.f;  // the cell box in size-class pixels
    AtlasRect cell;
    // The cell's texture coordinates (u0, v0, u1, v1) at the page's growth count `uvGeneration`.
    mutable float uv[4] = {0.f, 0.f, 0.f, 0.f};
    mutable int uvGeneration = -1;
  };
  struct PlainGlyphs {
    int sizeClass = 0;
    const GlyphAtlas* atlas = nullptr;  // the regular face's page of the size class
    PlainGlyph glyphs[128];
  };
  PlainGlyphs& PlainTable(int sizeClass);
  // Takes the glyph's texture coordinates at the page's current size.
  static void PlainUV(const PlainGlyph& g, const GlyphAtlas& atlas) {
    atlas.UV(g.cell, g.uv[0], g.uv[1], g.uv[2], g.uv[3]);
    g.uvGeneration = atlas.generation();
  }
  // The entry of `cp` (below 128), filled (and the glyph rasterised) on first use.
  const PlainGlyph& Plain(PlainGlyphs& table, char32_t cp) {
    PlainGlyph& g = table.glyphs[cp];
    if (!g.known) FillPlain(table, cp);
    return g;
  }

  // Code points that were missing from the whole chain (each logged once).
  const std::unordered_set<char32_t>& MissingCodePoints() const { return missing_; }

 private:
  ResolvedGlyph Find(char32_t cp, bool bold, int depth);
  void FillPlain(PlainGlyphs& table, char32_t cp);

  std::string name_;
  std::shared_ptr<FontFace> regular_, bold_;
  std::vector<std::shared_ptr<FontAsset>> fallbacks_;
  static constexpr char32_t kDense = 0x800;
  std::vector<ResolvedGlyph> dense_[2];
  std::vector<bool> denseKnown_[2];
  std::unordered_map<char32_t, ResolvedGlyph> sparse_[2];
  std::unordered_set<char32_t> missing_;
  std::vector<std::unique_ptr<PlainGlyphs>> plain_;
  PlainGlyphs* lastPlain_ = nullptr;
};

}  // namespace eng
