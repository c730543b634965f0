/*
 * Reads font files through FreeType and caches what layout and drawing ask for. Load opens the
 * file and sizes the flat caches; Metrics, MetricsOfGlyph and the kerning methods then fill them
 * in font units on first request. Drawn takes the other path: it sizes a cell from those metrics,
 * allocates it in the size class's atlas page, renders the outline and copies the coverage in.
 * Both paths share one FreeType face, whose glyph slot is overwritten by each load, so values are
 * copied out at once.
 */
#include "engine/ui/text/FontFace.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H
#include FT_TRUETYPE_TABLES_H

#include <algorithm>
#include <cmath>
#include <limits>

namespace eng {

namespace {

// Marks a pair not asked yet. Zero cannot serve, because it is the usual answer for a pair without
// kerning.
constexpr std::int16_t kNoKerning = std::numeric_limits<std::int16_t>::min();

// One FreeType library for the process; each face keeps it alive.
std::shared_ptr<FT_LibraryRec_> Library() {
  // Runs once; if FreeType fails to start, the null result is kept and later loads fail as well.
  static std::shared_ptr<FT_LibraryRec_> lib = [] {
    FT_Library l = nullptr;
    if (FT_Init_FreeType(&l) != 0) return std::shared_ptr<FT_LibraryRec_>();
    return std::shared_ptr<FT_LibraryRec_>(l, [](FT_Library p) { FT_Done_FreeType(p); });
  }();
  return lib;
}

}  // namespace

// Owns the FreeType face and a share of the library. The destructor body runs before the members
// are destroyed, so the face is closed while the library is still alive. pixelSize is the size
// last set on the face, 0 before the first.
struct FontFace::FaceHandle {
  std::shared_ptr<FT_LibraryRec_> library;
  FT_Face face = nullptr;
  int pixelSize = 0;
  ~FaceHandle() {
    if (face) FT_Done_Face(face);
  }
};

// Defined here because FaceHandle is incomplete in the header, and unique_ptr needs the full type
// to delete it.
FontFace::~FontFace() = default;

std::shared_ptr<FontFace> FontFace::Load(const std::string& path, std::string& error) {
  auto lib = Library();
  if (!lib) {
    error = "FreeType did not start";
    return nullptr;
  }
  auto handle = std::make_unique<FaceHandle>();
  handle->library = lib;
  if (const FT_Error e = FT_New_Face(lib.get(), path.c_str(), 0, &handle->face); e != 0) {
    handle->face = nullptr;
    error = "cannot open font '" + path + "' (FreeType error " + std::to_string(e) + ")";
    return nullptr;
  }
  FT_Face f = handle->face;
  if (!FT_IS_SCALABLE(f)) {
    error = "font '" + path + "' has no outlines";
    return nullptr;
  }
  std::shared_ptr<FontFace> face(new FontFace());
  face->path_ = path;
  face->family_ = f->family_name ? f->family_name : "";
  face->bold_ = (f->style_flags & FT_STYLE_FLAG_BOLD) != 0;
  face->unitsPerEm_ = static_cast<float>(f->units_per_EM);
  face->ascender_ = static_cast<float>(f->ascender);
  face->descender_ = static_cast<float>(f->descender);
  // The descender is negative, so with ascender 1900, descender -500 and height 2500 the gap is
  // 2500 - 2400 = 100.
  face->lineGap_ = static_cast<float>(f->height - (f->ascender - f->descender));
  face->underlinePosition_ = static_cast<float>(f->underline_position);
  face->underlineThickness_ = static_cast<float>(std::max<FT_Short>(f->underline_thickness, 1));
  // Fonts without an OS/2 table, or with no strikeout size in it, get a line derived from the
  // ascender and the underline.
  if (auto* os2 = static_cast<TT_OS2*>(FT_Get_Sfnt_Table(f, FT_SFNT_OS2)); os2 && os2->yStrikeoutSize > 0) {
    face->strikeoutPosition_ = os2->yStrikeoutPosition;
    face->strikeoutThickness_ = os2->yStrikeoutSize;
  } else {
    face->strikeoutPosition_ = face->ascender_ * 0.28f;
    face->strikeoutThickness_ = face->underlineThickness_;
  }
  face->hasKerning_ = FT_HAS_KERNING(f);
  // Sized once and never again, so references to dense metrics stay valid.
  face->dense_.resize(kDense);
  face->denseLoaded_.assign(kDense, false);
  face->asciiKerning_.assign(128 * 128, kNoKerning);
  face->asciiKerningEm_.assign(128 * 128, std::numeric_limits<float>::quiet_NaN());
  face->ft_ = std::move(handle);
  return face;
}

// Loads without scaling, so the result does not depend on the pixel size Drawn last set. If the
// load fails, the glyph index is kept with a zero advance and an empty box: the glyph counts as
// present but takes no room and draws nothing.
GlyphMetrics FontFace::LoadMetrics(std::uint32_t glyph) {
  GlyphMetrics m;
  m.glyph = glyph;
  FT_Face f = ft_->face;
  if (FT_Load_Glyph(f, glyph, FT_LOAD_NO_SCALE | FT_LOAD_NO_HINTING | FT_LOAD_NO_BITMAP) != 0) return m;
  const FT_Glyph_Metrics& gm = f->glyph->metrics;
  m.advance = static_cast<float>(gm.horiAdvance);
  m.xMin = static_cast<float>(gm.horiBearingX);
  m.xMax = static_cast<float>(gm.horiBearingX + gm.width);
  m.yMax = static_cast<float>(gm.horiBearingY);
  m.yMin = static_cast<float>(gm.horiBearingY - gm.height);
  return m;
}

const GlyphMetrics& FontFace::Metrics(char32_t cp) {
  if (cp < kDense) {
    if (!denseLoaded_[cp]) {
      const FT_UInt g = FT_Get_Char_Index(ft_->face, cp);
      // A code point the face lacks is cached too, as metrics with glyph 0, so FreeType is not
      // asked again.
      dense_[cp] = g ? LoadMetrics(g) : GlyphMetrics{};
      denseLoaded_[cp] = true;
    }
    return dense_[cp];
  }
  if (auto it = sparse_.find(cp); it != sparse_.end()) return it->second;
  const FT_UInt g = FT_Get_Char_Index(ft_->face, cp);
  return sparse_[cp] = g ? LoadMetrics(g) : GlyphMetrics{};
}

const GlyphMetrics& FontFace::MetricsOfGlyph(std::uint32_t glyph) {
  if (auto it = byGlyph_.find(glyph); it != byGlyph_.end()) return it->second;
  return byGlyph_[glyph] = LoadMetrics(glyph);
}

float FontFace::Kerning(std::uint32_t left, std::uint32_t right) {
  if (!hasKerning_ || left == 0 || right == 0) return 0.f;
  // The order of the pair matters: left 5 and right 7 give 0x500000007, while the reverse gives
  // 0x700000005.
  const std::uint64_t key = (static_cast<std::uint64_t>(left) << 32) | right;
  if (auto it = kerning_.find(key); it != kerning_.end()) return it->second;
  FT_Vector k{0, 0};
  FT_Get_Kerning(ft_->face, left, right, FT_KERNING_UNSCALED, &k);
  return kerning_[key] = static_cast<float>(k.x);
}

float FontFace::KerningOf(char32_t leftCp, std::uint32_t left, char32_t rightCp, std::uint32_t right) {
  if (!hasKerning_) return 0.f;
  if (leftCp < 128 && rightCp < 128) {
    // Row is the left code point, column the right: 'A' (65) before 'V' (86) is slot 65 * 128 + 86
    // = 8406.
    std::int16_t& slot = asciiKerning_[leftCp * 128 + rightCp];
    if (slot == kNoKerning) slot = static_cast<std::int16_t>(Kerning(left, right));
    return slot;
  }
  return Kerning(left, right);
}

// Rounds outwards so that the cell covers the whole outline. With 2048 units per em and size class
// 32, k is 1/64: xMin 100 becomes floor(1.56) - 1 = 0 and xMax 1000 becomes ceil(15.6) + 1 = 17.
// Emboldened, grow is ceil(1.28) = 2, and the span widens to -2..19.
FontFace::PixelBox FontFace::CellBox(const GlyphMetrics& m, int sizeClass, bool emboldened) const {
  if (m.empty()) return {};
  const float k = sizeClass / unitsPerEm_;
  const int grow = emboldened ? static_cast<int>(std::ceil(kSyntheticBoldEm * sizeClass)) : 0;
  PixelBox b;
  b.left = static_cast<int>(std::floor(m.xMin * k)) - kPadding - grow;
  b.right = static_cast<int>(std::ceil(m.xMax * k)) + kPadding + grow;
  b.bottom = static_cast<int>(std::floor(m.yMin * k)) - kPadding - grow;
  b.top = static_cast<int>(std::ceil(m.yMax * k)) + kPadding + grow;
  return b;
}

GlyphAtlas& FontFace::Atlas(int sizeClass) {
  // Texts ask for their page several times a frame; pages live as long as the face.
  if (lastAtlas_ && lastAtlasClass_ == sizeClass) return *lastAtlas_;
  auto& a = atlases_[sizeClass];
  if (!a) {
    // Small classes start small; a page holds a few hundred glyphs before it grows.
    const int start = sizeClass <= 24 ? 256 : (sizeClass <= 64 ? 512 : 1024);
    a = std::make_unique<GlyphAtlas>(start, 4096);
  }
  lastAtlas_ = a.get();
  lastAtlasClass_ = sizeClass;
  return *a;
}

FontFace::DrawnTable& FontFace::TableFor(int sizeClass, bool emboldened) {
  if (lastTable_ && lastTable_->sizeClass == sizeClass && lastTable_->emboldened == emboldened) return *lastTable_;
  for (auto& t : drawnTables_)
    if (t->sizeClass == sizeClass && t->emboldened == emboldened) return *(lastTable_ = t.get());
  auto t = std::make_unique<DrawnTable>();
  t->sizeClass = sizeClass;
  t->emboldened = emboldened;
  // The normal and emboldened tables of a size class draw into the same page.
  t->atlas = &Atlas(sizeClass);
  drawnTables_.push_back(std::move(t));
  return *(lastTable_ = drawnTables_.back().get());
}

const AtlasGlyph& FontFace::Rasterize(std::uint32_t glyph, int sizeClass, bool emboldened) {
  return Drawn(glyph, sizeClass, emboldened).atlas;
}

const FontFace::DrawnGlyph& FontFace::Drawn(std::uint32_t glyph, int sizeClass, bool emboldened) {
  DrawnTable& table = TableFor(sizeClass, emboldened);
  if (glyph < table.known.size() && table.known[glyph]) return table.glyphs[glyph];
  if (glyph >= table.known.size()) {
    // Rounds up to a multiple of 256 that is above the index: 255 gives 256, and 256 gives 512.
    // Resizing moves the entries, which is why a returned reference holds only until the next
    // call.
    const std::size_t size = (static_cast<std::size_t>(glyph) + 256) & ~std::size_t{255};
    table.glyphs.resize(size);
    table.known.resize(size, false);
  }
  // Marked before the work, so a glyph that is empty, fails to render or finds no room is not
  // tried again on later calls.
  table.known[glyph] = true;
  DrawnGlyph& out = table.glyphs[glyph];
  out.atlas.ready = true;
  const PixelBox box = CellBox(MetricsOfGlyph(glyph), sizeClass, emboldened);
  out.box = box;
  const int w = box.right - box.left, h = box.top - box.bottom;
  if (w <= 0 || h <= 0) return out;
  GlyphAtlas& atlas = *table.atlas;
  auto cell = atlas.Allocate(w, h);
  if (!cell) return out;  // the page is at its limit: the glyph draws as an empty cell
  out.atlas.cell = *cell;

  FT_Face f = ft_->face;
  // The pixel size is state of the shared face, so it is set again only when the size class
  // changes.
  if (ft_->pixelSize != sizeClass) {
    FT_Set_Pixel_Sizes(f, 0, static_cast<FT_UInt>(sizeClass));
    ft_->pixelSize = sizeClass;
  }
  // Starts at zero coverage, so a glyph that fails to load or render leaves a blank cell.
  std::vector<std::uint8_t> buffer(static_cast<std::size_t>(w) * h, 0);
  if (FT_Load_Glyph(f, glyph, FT_LOAD_NO_HINTING | FT_LOAD_NO_BITMAP) == 0) {
    if (emboldened && f->glyph->format == FT_GLYPH_FORMAT_OUTLINE) {
      // FreeType outlines use 1/64 pixel units: at size class 32 this is 0.04 * 32 * 64 = 81.92,
      // cut to 81.
      const FT_Pos s = static_cast<FT_Pos>(kSyntheticBoldEm * sizeClass * 64.f);
      FT_Outline_EmboldenXY(&f->glyph->outline, s, s);
    }
    if (FT_Render_Glyph(f->glyph, FT_RENDER_MODE_NORMAL) == 0) {
      const FT_Bitmap& bm = f->glyph->bitmap;
      // Place the bitmap where the cell box says the outline is; anything outside is cut.
      const int dx = f->glyph->bitmap_left - box.left;
      // Both tops are measured upwards from the baseline while rows run down: box top 16 and
      // bitmap top 14 put the first bitmap row at row 2.
      const int dy = box.top - f->glyph->bitmap_top;
      for (unsigned row = 0; row < bm.rows; ++row) {
        const int y = dy + static_cast<int>(row);
        if (y < 0 || y >= h) continue;
        const std::uint8_t* src = bm.buffer + static_cast<std::ptrdiff_t>(row) * bm.pitch;
        for (unsigned col = 0; col < bm.width; ++col) {
          const int x = dx + static_cast<int>(col);
          if (x >= 0 && x < w) buffer[static_cast<std::size_t>(y) * w + x] = src[col];
        }
      }
    }
  }
  atlas.Write(out.atlas.cell, buffer.data(), w);
  return out;
}

}  // namespace eng
