/*
 * Turns a code point and a weight into the face and metrics that draw it. Resolve answers from a
 * cache per weight, and on a first request calls Find, which tries one face of this font and then
 * recurses into the fallbacks. PlainTable and FillPlain keep a second cache for ASCII in the
 * regular face, one table per size class, filled through Resolve and the face's rasteriser.
 */
#include "engine/ui/text/FontAsset.h"

#include <cassert>

#include "engine/core/Log.h"

namespace eng {

namespace {
// Deep enough for any sane chain; stops a chain that names itself.
constexpr int kMaxFallbackDepth = 8;
}

FontAsset::FontAsset(std::string name, std::shared_ptr<FontFace> regular, std::shared_ptr<FontFace> bold,
                     std::vector<std::shared_ptr<FontAsset>> fallbacks)
    : name_(std::move(name)), regular_(std::move(regular)), bold_(std::move(bold)), fallbacks_(std::move(fallbacks)) {
  assert(regular_);
  for (int b = 0; b < 2; ++b) {
    dense_[b].resize(kDense);
    denseKnown_[b].assign(kDense, false);
  }
}

void FontAsset::AddFallback(std::shared_ptr<FontAsset> fallback) {
  if (!fallback || fallback.get() == this) return;
  fallbacks_.push_back(std::move(fallback));
  // Glyphs found missing before may now resolve.
  for (int b = 0; b < 2; ++b) {
    denseKnown_[b].assign(kDense, false);
    // References that Resolve returned for code points from 0x800 up dangle after this. The plain
    // tables can stay, since a new fallback never changes what the regular face has.
    sparse_[b].clear();
  }
}

ResolvedGlyph FontAsset::Find(char32_t cp, bool bold, int depth) {
  FontFace* face = (bold && bold_) ? bold_.get() : regular_.get();
  const GlyphMetrics& m = face->Metrics(cp);
  // The result points into the face's metrics cache, whose entries keep their address while the
  // face lives.
  if (m.glyph != 0) return {face, &m, bold && !bold_, false};
  if (depth < kMaxFallbackDepth) {
    for (auto& fb : fallbacks_) {
      ResolvedGlyph r = fb->Find(cp, bold, depth + 1);
      if (!r.missing) return r;
    }
  }
  // Drawn as the face's missing-glyph box.
  return {face, &face->MetricsOfGlyph(0), bold && !bold_, true};
}

const ResolvedGlyph& FontAsset::Resolve(char32_t cp, bool bold) {
  const int b = bold ? 1 : 0;
  ResolvedGlyph* slot;
  if (cp < kDense) {
    slot = &dense_[b][cp];
    if (denseKnown_[b][cp]) return *slot;
    denseKnown_[b][cp] = true;
  } else {
    auto [it, added] = sparse_[b].try_emplace(cp);
    slot = &it->second;
    if (!added) return *slot;
  }
  *slot = Find(cp, bold, 0);
  // The set is shared by both weights, so a code point missing in regular and bold is logged once.
  if (slot->missing && missing_.insert(cp).second)
    Log::Warning("Font '{}': no glyph for U+{:04X} in the font or its fallbacks", name_, static_cast<std::uint32_t>(cp));
  return *slot;
}

FontAsset::PlainGlyphs& FontAsset::PlainTable(int sizeClass) {
  if (lastPlain_ && lastPlain_->sizeClass == sizeClass) return *lastPlain_;
  for (auto& t : plain_)
    if (t->sizeClass == sizeClass) return *(lastPlain_ = t.get());
  // Tables are held by pointer, so lastPlain_ and references handed out earlier survive growth of
  // the vector.
  plain_.push_back(std::make_unique<PlainGlyphs>());
  plain_.back()->sizeClass = sizeClass;
  plain_.back()->atlas = &regular_->Atlas(sizeClass);
  return *(lastPlain_ = plain_.back().get());
}

void FontAsset::FillPlain(PlainGlyphs& table, char32_t cp) {
  PlainGlyph& g = table.glyphs[cp];
  g.known = true;
  const ResolvedGlyph& r = Resolve(cp, false);
  // A glyph from a fallback lives in another face's page, and this table can only refer to the
  // regular face's page.
  g.usable = r.face == regular_.get() && !r.missing && !r.syntheticBold;
  if (!g.usable) return;
  g.glyph = r.metrics->glyph;
  g.advance = r.metrics->advance / r.face->unitsPerEm();
  // Spaces are laid out but never drawn.
  if (cp == ' ') return;
  const FontFace::DrawnGlyph& drawn = r.face->Drawn(g.glyph, table.sizeClass, false);
  const FontFace::PixelBox box = drawn.box;
  g.ink = box.right > box.left && box.top > box.bottom;
  g.left = static_cast<float>(box.left);
  g.bottom = static_cast<float>(box.bottom);
  g.right = static_cast<float>(box.right);
  g.top = static_cast<float>(box.top);
  g.cell = drawn.atlas.cell;
}

}  // namespace eng
