/*
 * Turns a text into placed characters, line records and vertex arrays. Generate first tries
 * GeneratePlain, a single pass for one-style printable ASCII, and otherwise runs Prepare,
 * ChooseSize, BreakLines, StackLines, ApplyOverflow, its placing loop and BuildMeshes in that
 * order. Measure shares the steps up to StackLines. The steps hand their results on through
 * members (parsed_, shaped_, lines_, cells_), each overwriting what was there, so the order
 * matters. Shaped values are in ems, which lets one parse serve every size tried. Texture
 * coordinates are read last, once no more glyphs can make an atlas grow.
 */
#include "engine/ui/text/TextLayout.h"

#include <algorithm>
#include <cmath>
#include <unordered_set>

#include "engine/core/Log.h"
#include "engine/ui/text/FontLibrary.h"

namespace eng {

namespace {

// Slack for float rounding, so a line that exactly fills its rectangle is not wrapped or cut
// because of a tiny error in the sum.
constexpr float kFitEpsilon = 0.01f;
constexpr char32_t kEllipsis = 0x2026;
// Must stay in ascending order: SizeClassFor returns the first one that is large enough.
constexpr int kSizeClasses[] = {12, 16, 24, 32, 48, 64, 96, 128, 192, 256};

// Characters that a line may break before without a space. The ranges reach past ideographs to
// kana, Hangul and full-width forms.
bool IsIdeograph(char32_t cp) {
  return (cp >= 0x2E80 && cp <= 0x9FFF) || (cp >= 0xAC00 && cp <= 0xD7AF) || (cp >= 0xF900 && cp <= 0xFAFF) ||
         (cp >= 0xFF00 && cp <= 0xFFEF) || (cp >= 0x20000 && cp <= 0x2FA1F);
}

// Where a line starts in its rectangle (justified lines start at the left and spread their spaces).
float AlignOffset(HorizontalAlignment a, float slack) {
  // Slack is negative when the line is wider than the rectangle. A centred line with slack -20
  // starts at -10 and sticks out equally on both sides.
  if (a == HorizontalAlignment::Center) return slack * 0.5f;
  if (a == HorizontalAlignment::Right) return slack;
  return 0.f;
}

void LogMissingSprite(const std::string& name) {
  // Kept for the life of the program, so a text laid out every frame warns once per name instead
  // of once per frame.
  static std::unordered_set<std::string> logged;
  if (logged.insert(name).second) Log::Warning("Text sprite '{}' is not in the sprite table; it is not shown", name);
}

}  // namespace

// Rounds up, so glyphs are normally scaled down from their atlas: 20 pixels per em uses class 24.
// Past the last class glyphs are scaled up, as 300 still gives 256.
int TextLayout::SizeClassFor(float pixelsPerEm) {
  for (int c : kSizeClasses)
    if (pixelsPerEm <= static_cast<float>(c)) return c;
  return kSizeClasses[std::size(kSizeClasses) - 1];
}

// Parses the text and finds each element's glyph, advance and kerning in ems. The work is skipped
// when nothing it depends on has changed. Font size, spacing and alignment are not compared,
// because they are applied later to the stored em values. A new setting that affects parsing or
// shaping has to join the comparison, or stale results will be reused.
void TextLayout::Prepare(std::string_view text, const TextSettings& settings) {
  // Stored before the early return below: Advance, StackLines, ChooseSize and ApplyOverflow read
  // settings_ even when the shaped text is reused.
  settings_ = settings;
  font_ = settings.font ? settings.font : FontLibrary::Instance().Default();
  sprites_ = settings.spriteTable ? settings.spriteTable : TextSpriteTable::Default();
  const RichTextOptions options{settings.richText, settings.parseEscapeCharacters, settings.literal};
  if (text == lastText_ && options.richText == lastOptions_.richText &&
      options.parseEscapeCharacters == lastOptions_.parseEscapeCharacters && options.literal == lastOptions_.literal &&
      settings.fontStyle == lastStyle_ && settings.color == lastColor_ && settings.enableKerning == lastKerning_ &&
      font_.get() == lastFont_ && sprites_.get() == lastSprites_)
    return;
  lastText_.assign(text);
  lastOptions_ = options;
  lastStyle_ = settings.fontStyle;
  lastColor_ = settings.color;
  lastKerning_ = settings.enableKerning;
  lastFont_ = font_.get();
  lastSprites_ = sprites_.get();

  // The size fields keep their defaults (factor 1, offset 0), so untagged text takes whatever base
  // size is passed to Size later.
  TextStyle base;
  base.color = settings.color;
  base.styles = settings.fontStyle;
  RichText::Parse(text, options, base, parsed_);

  FontAsset& font = *font_;
  FontFace& primary = font.regular();
  const float primaryEm = primary.unitsPerEm();
  const float primaryAsc = primary.ascender() / primaryEm, primaryDesc = primary.descender() / primaryEm;
  const float primaryGap = primary.lineGap() / primaryEm;
  const std::size_t n = parsed_.elements.size();
  shaped_.assign(n, Shaped{});
  FontFace* prevFace = nullptr;
  std::uint32_t prevGlyph = 0;
  char32_t prevCp = 0;
  for (std::size_t i = 0; i < n; ++i) {
    const TextElement& e = parsed_.elements[i];
    Shaped& s = shaped_[i];
    // Every element starts with the regular face's metrics. Breaks, sprites and tabs keep them,
    // which gives a blank line its height.
    s.ascender = primaryAsc;
    s.descender = primaryDesc;
    s.lineGap = primaryGap;
    if (e.kind == TextElementKind::LineBreak) {
      s.isBreak = true;
      // Forgetting the previous face stops kerning between characters that no longer stand side by
      // side. Sprites, tabs and zero-width breaks do the same.
      prevFace = nullptr;
      continue;
    }
    if (e.kind == TextElementKind::Sprite) {
      const std::string& name = parsed_.spriteNames[static_cast<std::size_t>(e.sprite)];
      s.spriteRow = sprites_->IndexOf(name);
      if (s.spriteRow < 0) {
        LogMissingSprite(name);
      } else {
        // A sprite missing from the table keeps a null pointer and a zero advance, so it gets no
        // quad.
        s.sprite = &sprites_->At(s.spriteRow);
        s.advance = s.sprite->advance;
      }
      prevFace = nullptr;
      continue;
    }
    const char32_t cp = e.character;
    const bool bold = parsed_.styles[e.style].bold();
    // Spacing and invisible characters are laid out without asking the font for a glyph,
    // except spaces whose advance the font gives.
    if (cp == '\t') {
      s.spacing = Shaped::Tab;
      // A tab is a fixed four spaces wide; it does not move to a tab stop.
      s.advance = 4.f * font.Resolve(' ', bold).metrics->advance / font.Resolve(' ', bold).face->unitsPerEm();
      prevFace = nullptr;
      continue;
    }
    if (cp == 0x200B) {
      s.spacing = Shaped::ZeroWidthBreak;
      prevFace = nullptr;
      continue;
    }
    // Control characters, the soft hyphen, joiners and the byte order mark take no width and offer
    // no break. prevFace is left alone on purpose: A and V with a joiner between them are still
    // kerned as a pair.
    if (cp < 0x20 || cp == 0x00AD || cp == 0x200C || cp == 0x200D || cp == 0xFEFF || cp == 0x2060) {
      s.spacing = Shaped::Glue;
      continue;
    }
    const ResolvedGlyph& r = font.Resolve(cp, bold);
    s.glyph = r;
    const float em = r.face->unitsPerEm();
    // Synthetic bold thickens the strokes of a regular glyph, so the advance grows by a fixed part
    // of an em.
    s.advance = r.metrics->advance / em + (r.syntheticBold ? FontFace::kSyntheticBoldEm : 0.f);
    s.ascender = r.face->ascender() / em;
    s.descender = r.face->descender() / em;
    s.lineGap = r.face->lineGap() / em;
    // U+2007 is left out, and the no-break space U+00A0 is not listed, so neither gives a break or
    // is stretched by justification.
    if (cp == ' ' || cp == 0x3000 || (cp >= 0x2000 && cp <= 0x200A && cp != 0x2007)) s.spacing = Shaped::Space;
    s.breakBefore = IsIdeograph(cp);
    // Glyph numbers mean something only within their own face, so a pair is kerned only when both
    // come from the same one. A missing glyph also ends the pair.
    if (settings.enableKerning && prevFace == r.face && !r.missing)
      s.kern = r.face->KerningOf(prevCp, prevGlyph, cp, r.metrics->glyph) / em;
    prevFace = r.missing ? nullptr : r.face;
    prevGlyph = r.metrics->glyph;
    prevCp = cp;
  }
}

float TextLayout::ElementSize(int i, float base) const {
  return parsed_.styles[parsed_.elements[static_cast<std::size_t>(i)].style].Size(base);
}

// Width of one element in layout units. Spacing settings are hundredths of an em: characterSpacing
// 5 at size 20 adds 20 * 5 * 0.01 = 1. Breaks, glue and zero-width breaks get no spacing either,
// so they stay truly zero wide.
float TextLayout::Advance(int i, float base) const {
  const Shaped& s = shaped_[static_cast<std::size_t>(i)];
  if (s.isBreak || s.spacing == Shaped::Glue || s.spacing == Shaped::ZeroWidthBreak) return 0.f;
  const float size = ElementSize(i, base);
  float adv = s.advance * size + settings_.characterSpacing * size * 0.01f;
  if (s.spacing == Shaped::Space || s.spacing == Shaped::Tab) adv += settings_.wordSpacing * size * 0.01f;
  return adv;
}

namespace {
// What the line breaker needs to know of one element.
enum class BreakKind : std::uint8_t { Plain, LineBreak, Opportunity, Glue };
}  // namespace

// Greedy line breaking in one pass, shared by both layout ways through a small view type that
// answers Kind, BreakBefore, Advance and Kern. Returns false when a word had to be cut inside.
// With 10-unit characters and maxWidth 50, "aaa bbb" passes the limit at the second b (60), so the
// line ends after the space with width 30 and "bbb" starts the next. No elements give no lines.
template <typename Elements>
bool TextLayout::BreakInto(const Elements& elements, int n, float maxWidth, bool wrap, std::vector<Line>& lines) {
  lines.clear();
  if (n == 0) return true;
  bool whole = true;
  Line line;
  // x is the pen and includes spaces; width is the pen after the last element that is not a space,
  // so trailing spaces do not count for alignment or fitting.
  float x = 0.f, width = 0.f;
  // First element after the latest place to break, or -1 when the line has none yet. widthAtBreak
  // is the line's width if it ends there.
  int breakNext = -1;
  float widthAtBreak = 0.f;
  auto isSpace = [&](int i) { return elements.Kind(i) == BreakKind::Opportunity; };
  // The first element of a line has no neighbour on its left, so its kerning is left out. The
  // placing loops do the same, and the two must agree or the measured widths would be wrong.
  auto kernAt = [&](int i) { return i > line.first ? elements.Kern(i) : 0.f; };
  // Closes the line at `last`, inclusive, and starts the next one right after it with the pen and
  // the break place reset.
  auto push = [&](int last, float w, bool endsParagraph) {
    line.last = last;
    line.width = w;
    line.endsParagraph = endsParagraph;
    lines.push_back(line);
    line = Line{};
    line.first = last + 1;
    x = width = 0.f;
    breakNext = -1;
  };
  for (int i = 0; i < n; ++i) {
    const BreakKind kind = elements.Kind(i);
    if (kind == BreakKind::LineBreak) {
      // The break element belongs to the line it ends, so a blank line still holds one element.
      push(i, width, true);
      continue;
    }
    const bool space = kind == BreakKind::Opportunity;
    if (i > line.first && elements.BreakBefore(i)) {
      breakNext = i;
      widthAtBreak = width;
    }
    const float adv = elements.Advance(i);
    // A space never wraps; it hangs past the edge instead. Asking for i > line.first leaves at
    // least one element on each line, so a rectangle narrower than a character, or of zero width,
    // still makes progress.
    if (wrap && !space && i > line.first && x + kernAt(i) + adv > maxWidth + kFitEpsilon) {
      if (breakNext > line.first) {
        const int next = breakNext;
        push(next - 1, widthAtBreak, false);
        // The words after the break start the new line; measure them again from its start.
        for (int j = next; j < i; ++j) {
          // No later break place is lost by the reset in push: breakNext was the latest one, so
          // the elements measured again hold none. The new line's first kerning drops out here.
          x += kernAt(j) + elements.Advance(j);
          if (!isSpace(j)) width = x;
        }
      }
      // Checked again because the word moved down may be too long for a line of its own. Eight
      // 10-unit letters in a width of 50 are cut after the fifth.
      if (i > line.first && x + kernAt(i) + adv > maxWidth + kFitEpsilon) {
        // No place to break: the word is cut here.
        whole = false;
        push(i - 1, width, false);
      }
    }
    x += kernAt(i) + adv;
    if (!space && kind != BreakKind::Glue) width = x;
    if (space) {
      // The break comes after the space. In a run of spaces each one moves it on, so all of them
      // stay on the upper line and the next line starts with a word.
      breakNext = i + 1;
      widthAtBreak = width;
    }
  }
  // The last line; a text ending in a line break ends with an empty line.
  line.last = n - 1;
  line.width = width;
  line.endsParagraph = true;
  lines.push_back(line);
  return whole;
}

// Fills lines_ at one size and passes on whether all words stayed whole. Advances and kerning are
// scaled from ems on each call, so trying another size needs no new shaping.
bool TextLayout::BreakLines(float base, float maxWidth, bool wrap) {
  // The shaped elements at base size `base`.
  struct ShapedElements {
    const TextLayout& layout;
    float base;
    BreakKind Kind(int i) const {
      const Shaped& s = layout.shaped_[static_cast<std::size_t>(i)];
      if (s.isBreak) return BreakKind::LineBreak;
      switch (s.spacing) {
        case Shaped::Space:
        case Shaped::Tab:
        case Shaped::ZeroWidthBreak: return BreakKind::Opportunity;
        case Shaped::Glue: return BreakKind::Glue;
        default: return BreakKind::Plain;
      }
    }
    bool BreakBefore(int i) const { return layout.shaped_[static_cast<std::size_t>(i)].breakBefore; }
    float Advance(int i) const { return layout.Advance(i, base); }
    float Kern(int i) const { return layout.shaped_[static_cast<std::size_t>(i)].kern * layout.ElementSize(i, base); }
  };
  return BreakInto(ShapedElements{*this, base}, static_cast<int>(shaped_.size()), maxWidth, wrap, lines_);
}

// Gives each line its metrics and its baseline, measured down from a block top at 0 with y up.
// With ascender 16, descender -4, gap 2 and no extra spacing, the baselines are -16 and -16 - 4 -
// 2 - 16 = -38, and the block is 42 high.
void TextLayout::StackLines(float base) {
  float baseline = 0.f;
  for (std::size_t li = 0; li < lines_.size(); ++li) {
    Line& line = lines_[li];
    float asc = 0.f, desc = 0.f, gap = 0.f;
    bool any = false;
    auto take = [&](int i) {
      const Shaped& s = shaped_[static_cast<std::size_t>(i)];
      const float size = ElementSize(i, base);
      float a = s.ascender * size;
      // A sprite can make its line taller or deeper but never smaller than the font metrics at
      // that size.
      if (s.sprite) a = std::max(a, s.sprite->bearingY * size);
      const float d = s.sprite ? std::min(s.descender * size, (s.sprite->bearingY - s.sprite->height) * size) : s.descender * size;
      // The first element sets the values outright; comparing with the initial zeros would replace
      // a metric that lies on the other side of 0.
      if (!any) {
        asc = a;
        desc = d;
        gap = s.lineGap * size;
        any = true;
      } else {
        asc = std::max(asc, a);
        desc = std::min(desc, d);
        gap = std::max(gap, s.lineGap * size);
      }
    };
    for (int i = line.first; i <= line.last; ++i) take(i);
    // Such a line has no elements, so it takes its height from the line break that ended the text.
    if (!any) take(std::min(line.first, static_cast<int>(shaped_.size())) - 1);  // an empty last line
    line.ascender = asc;
    line.descender = desc;
    line.gap = gap;
    if (li == 0) {
      baseline = -asc;
    } else {
      const Line& prev = lines_[li - 1];
      // Uses the previous line's descender and gap but this line's ascender, so a large word
      // pushes its own line down and not the ones above it. lineSpacing is in hundredths of the
      // base size.
      baseline += prev.descender - prev.gap - asc - settings_.lineSpacing * base * 0.01f;
    }
    line.baseline = baseline;
  }
}

// From the block's top at 0 to the last line's descender, turned positive. The gap below the last
// line is not counted. StackLines must have run first.
float TextLayout::BlockHeight() const {
  if (lines_.empty()) return 0.f;
  return -(lines_.back().baseline + lines_.back().descender);
}

// Finds the largest size that fits by halving the range. Each try overwrites lines_, and the last
// one tried need not be the size returned, so callers break and stack the lines again.
float TextLayout::ChooseSize(float maxWidth, float maxHeight) {
  if (!settings_.enableAutoSizing) return settings_.fontSize;
  float lo = std::min(settings_.fontSizeMin, settings_.fontSizeMax);
  float hi = std::max(settings_.fontSizeMin, settings_.fontSizeMax);
  // The limits may be given in either order. Zero or negative ones are raised, since every measure
  // here is scaled by the size.
  lo = std::max(lo, 0.01f);
  hi = std::max(hi, lo);
  const bool wrap = settings_.enableWordWrapping;
  // A size fails when a word has to be cut, when an unwrapped line is too wide, or when the block
  // is too high.
  auto fits = [&](float size) {
    if (!BreakLines(size, maxWidth, wrap)) return false;
    for (const Line& l : lines_)
      if (l.width > maxWidth + kFitEpsilon) return false;
    StackLines(size);
    return BlockHeight() <= maxHeight + kFitEpsilon;
  };
  if (fits(hi)) return hi;
  // Even the smallest size is too large: it is used all the same, and the overflow mode deals with
  // the rest.
  if (!fits(lo)) return lo;
  // Here lo is known to fit and hi not to, and each step keeps that true. A range of 10 to 72
  // needs 14 halvings to get under 0.005.
  for (int iter = 0; iter < 16 && hi - lo > 0.005f; ++iter) {
    const float mid = 0.5f * (lo + hi);
    if (fits(mid)) lo = mid;
    else hi = mid;
  }
  // Whole hundredths, rounded down, so the size reads cleanly and still fits.
  return std::max(std::floor(lo * 100.f) / 100.f, std::min(settings_.fontSizeMin, settings_.fontSizeMax));
}

// Cuts lines_ down to what the overflow mode shows: first the lines below the rectangle, then, for
// Ellipsis, the ends of lines. Needs the baselines from StackLines at the same size.
void TextLayout::ApplyOverflow(float size, float maxWidth, float maxHeight) {
  if (settings_.overflowMode == TextOverflowMode::Overflow || lines_.empty()) return;
  // The first line is kept even when it is higher than the rectangle, so a text with lines never
  // loses all of them.
  std::size_t keep = 1;
  while (keep < lines_.size() && -(lines_[keep].baseline + lines_[keep].descender) <= maxHeight + kFitEpsilon) ++keep;
  const bool dropped = keep < lines_.size();
  lines_.resize(keep);
  if (settings_.overflowMode != TextOverflowMode::Ellipsis) return;
  // The last line kept has to show that text follows, even if it is short enough itself.
  if (dropped) lines_.back().ellipsis = true;
  for (Line& line : lines_) {
    if (!line.ellipsis && line.width <= maxWidth + kFitEpsilon) continue;
    line.ellipsis = true;
    // Keep the characters that leave room for the ellipsis in the style of the last kept one.
    const int styleElement = line.last >= line.first ? line.last : std::max(0, line.first - 1);
    // The element before the line's first means that nothing has been kept yet.
    int last = line.first - 1;
    float keptWidth = 0.f;
    float x = 0.f;
    // Keeps the longest start that leaves room for the dots. With 10-unit letters and dots in a
    // width of 50, "abcdefg" keeps d (40 + 10 = 50) and stops at e, giving "abcd" and the dots.
    for (int i = line.first; i <= line.last; ++i) {
      const Shaped& s = shaped_[static_cast<std::size_t>(i)];
      if (s.isBreak) break;
      x += (i > line.first ? s.kern * ElementSize(i, size) : 0.f) + Advance(i, size);
      const int styleIndex = parsed_.elements[static_cast<std::size_t>(i)].style;
      const TextStyle& st = parsed_.styles[static_cast<std::size_t>(styleIndex)];
      // Measured for each character because a tag may change the size or weight along the line,
      // and the dots take the style of the character they follow.
      const ResolvedGlyph& dots = font_->Resolve(kEllipsis, st.bold());
      const float ellSize = st.Size(size);
      const float ell = dots.metrics->advance / dots.face->unitsPerEm() * ellSize + settings_.characterSpacing * ellSize * 0.01f;
      const bool space = s.spacing == Shaped::Space || s.spacing == Shaped::Tab || s.spacing == Shaped::ZeroWidthBreak;
      // Spaces add to x but are not kept as the last element, so the dots stand right after a word
      // and not after a gap.
      if (space) continue;
      if (x + ell > maxWidth + kFitEpsilon) break;
      last = i;
      keptWidth = x + ell;
    }
    line.ellipsisStyle = parsed_.elements[static_cast<std::size_t>(last >= line.first ? last : styleElement)].style;
    // Not even one character fits beside the dots: the line shows the dots alone, whether or not
    // they fit.
    if (last < line.first) {
      const TextStyle& st = parsed_.styles[static_cast<std::size_t>(line.ellipsisStyle)];
      const ResolvedGlyph& dots = font_->Resolve(kEllipsis, st.bold());
      keptWidth = dots.metrics->advance / dots.face->unitsPerEm() * st.Size(size);
    }
    line.last = last;
    line.width = keptWidth;
  }
}

// Reports the size of the whole text: the overflow mode is not applied, so lines that Generate
// would drop or shorten are counted in full.
TextMetrics TextLayout::Measure(std::string_view text, const TextSettings& settings, float maxWidth, float maxHeight) {
  Prepare(text, settings);
  const float size = ChooseSize(maxWidth, maxHeight);
  // Needed after ChooseSize, which leaves the lines of its last try, or those of an earlier text
  // when auto-sizing is off.
  BreakLines(size, maxWidth, settings.enableWordWrapping);
  StackLines(size);
  TextMetrics m;
  for (const Line& l : lines_) m.width = std::max(m.width, l.width);
  m.height = BlockHeight();
  m.lineCount = static_cast<int>(lines_.size());
  m.pointSize = size;
  return m;
}

// Adds a mesh to `meshes`, taken from the pool when there is one so that its arrays keep their
// storage. With keepArrays the old contents stay, and the caller must resize the arrays and write
// every element. The reference holds only until the next mesh is added, since the vector may move.
TextMeshInfo& TextLayout::NewMesh(std::vector<TextMeshInfo>& meshes, bool keepArrays) {
  if (meshPool_.empty()) return meshes.emplace_back();
  TextMeshInfo& m = meshes.emplace_back(std::move(meshPool_.back()));
  meshPool_.pop_back();
  m.face = nullptr;
  m.sizeClass = 0;
  m.spriteTexture.reset();
  if (!keepArrays) {
    m.vertices.clear();
    m.uvs.clear();
    m.colors.clear();
    m.triangles.clear();
  }
  m.atlasGeneration = 0;
  return m;
}

// Each step below is the general way's (Prepare, StackLines, the placing loop and BuildMeshes)
// for one font, one style and no tags, with the same float operations in the same order, so the
// result is the same to the bit; lines are broken by the same breaker (BreakInto).
bool TextLayout::GeneratePlain(std::string_view text, const TextSettings& settings, const Rect& rect, TextInfo& out) {
  if (!plainPath_ || text.empty() || settings.fontStyle != FontStyleNormal || settings.enableAutoSizing) return false;
  const bool tags = settings.richText && !settings.literal;
  const bool escapes = settings.parseEscapeCharacters && !settings.literal;
  if (settings.font) {
    if (font_ != settings.font) font_ = settings.font;
  } else if (const auto& def = FontLibrary::Instance().Default(); font_ != def) {
    font_ = def;
  }
  FontAsset& font = *font_;
  FontFace& face = font.regular();
  const float size = settings.fontSize;
  const float maxWidth = rect.width, maxHeight = rect.height;
  const int cls = SizeClassFor(size * settings.pixelsPerUnit);
  FontAsset::PlainGlyphs& table = font.PlainTable(cls);

  // Glyphs, kerning and advances (every glyph is rasterised here, before any UV is read).
  const std::size_t n = text.size();
  // Scratch: grown, never shrunk, so a text that changes length fills nothing again.
  if (plainGlyphs_.size() < n) {
    plainGlyphs_.resize(n);
    plainKerns_.resize(n);
    plainAdvances_.resize(n);
  }
  const FontAsset::PlainGlyph** glyphsOut = plainGlyphs_.data();
  float* kernsOut = plainKerns_.data();  // pixels: the kerning in ems times the size
  float* advancesOut = plainAdvances_.data();
  const float spacing = settings.characterSpacing * size * 0.01f;
  const float wordSpacing = settings.wordSpacing * size * 0.01f;
  const bool kerning = settings.enableKerning;
  const bool wrap = settings.enableWordWrapping;
  std::uint32_t prevGlyph = 0;
  char32_t prevCp = 0;
  int visible = 0;
  for (std::size_t u = 0; u < n; ++u) {
    const char32_t cp = static_cast<unsigned char>(text[u]);
    // Printable ASCII only, so a byte, a character and a UTF-16 unit are the same thing and one
    // index serves for all three. Line breaks are refused here too, which leaves a single
    // paragraph.
    if (cp < 0x20 || cp > 0x7E || (tags && cp == '<') || (escapes && cp == '\\')) return false;
    const FontAsset::PlainGlyph& g = font.Plain(table, cp);
    if (!g.usable) return false;
    // Counts the glyphs that will need a quad, so the mesh arrays can be sized once before
    // anything is written.
    visible += g.ink;
    // The address is kept until the quads are written, so entries of the table must stay in place
    // throughout.
    glyphsOut[u] = &g;
    const float kernEm = kerning && u > 0 ? face.AsciiKerningEm(prevCp, prevGlyph, cp, g.glyph) : 0.f;
    kernsOut[u] = kernEm * size;
    float adv = g.advance * size + spacing;
    if (cp == ' ') adv += wordSpacing;
    advancesOut[u] = adv;
    prevGlyph = g.glyph;
    prevCp = cp;
  }
  // Lines broken at spaces only: a word cut inside goes the general way.
  struct PlainElements {
    std::string_view text;
    const float* kerns;
    const float* advances;
    BreakKind Kind(int i) const { return text[static_cast<std::size_t>(i)] == ' ' ? BreakKind::Opportunity : BreakKind::Plain; }
    bool BreakBefore(int) const { return false; }
    float Advance(int i) const { return advances[i]; }
    float Kern(int i) const { return kerns[i]; }
  };
  if (!BreakInto(PlainElements{text, kernsOut, advancesOut}, static_cast<int>(n), maxWidth, wrap, lines_)) return false;
  float widest = 0.f;
  for (const Line& l : lines_) widest = std::max(widest, l.width);
  // With more than one line the mode may have to drop some. A single line is never dropped by
  // ApplyOverflow, so after this only an ellipsis on a line that is too wide is left to rule out.
  if (settings.overflowMode != TextOverflowMode::Overflow && lines_.size() > 1) return false;
  if (settings.overflowMode == TextOverflowMode::Ellipsis && widest > maxWidth + kFitEpsilon) return false;

  const float unitsPerEm = face.unitsPerEm();
  const float ascEm = face.ascender() / unitsPerEm, descEm = face.descender() / unitsPerEm;
  const float lineAsc = ascEm * size, lineDesc = descEm * size, lineGap = face.lineGap() / unitsPerEm * size;
  float lineBaseline = 0.f;
  for (std::size_t li = 0; li < lines_.size(); ++li) {
    Line& line = lines_[li];
    line.ascender = lineAsc;
    line.descender = lineDesc;
    line.gap = lineGap;
    if (li == 0) lineBaseline = -lineAsc;
    else lineBaseline += lineDesc - lineGap - lineAsc - settings.lineSpacing * size * 0.01f;
    line.baseline = lineBaseline;
  }
  const float block = -(lines_.back().baseline + lines_.back().descender);

  // A text that changes every frame keeps its one mesh where it is; others go to the pool.
  const bool keepMesh = visible > 0 && out.meshInfo.size() == 1;
  if (!keepMesh) {
    for (auto& m : out.meshInfo) meshPool_.push_back(std::move(m));
    out.meshInfo.clear();
  }
  // As out.Clear(), but the character records keep their places: each is written whole below.
  out.lineInfo.clear();
  out.textBounds = Rect();
  out.isOverflowing = block > maxHeight + kFitEpsilon || widest > maxWidth + kFitEpsilon;
  out.isTruncated = false;
  out.pointSize = size;
  // Top of the text block in the rectangle. For a rectangle from y 0 to 100 and a block of 42,
  // Middle gives (100 + 42) / 2 = 71, which leaves 29 above and below, and Bottom gives 42.
  float top = rect.yMax();
  if (settings.verticalAlignment == VerticalAlignment::Middle) top = rect.y + (rect.height + block) * 0.5f;
  else if (settings.verticalAlignment == VerticalAlignment::Bottom) top = rect.y + block;

  // Every glyph with ink is a quad of the one mesh; the page no longer grows, so UVs hold.
  // The pooled mesh keeps its arrays' sizes: every element is written below.
  TextMeshInfo* mesh = nullptr;
  const GlyphAtlas* atlas = nullptr;
  if (visible > 0) {
    if (keepMesh) {
      mesh = &out.meshInfo.front();
      // The mesh kept may have drawn sprites before, and texture() prefers a sprite texture over
      // the glyph atlas.
      if (mesh->spriteTexture) mesh->spriteTexture.reset();
    } else {
      mesh = &NewMesh(out.meshInfo, true);
    }
    mesh->face = &face;
    mesh->sizeClass = cls;
    const auto quads = static_cast<std::size_t>(visible);
    mesh->vertices.resize(quads * 4);
    mesh->uvs.resize(quads * 4);
    mesh->colors.resize(quads * 4);
    mesh->triangles.resize(quads * 6);
    atlas = table.atlas;
    mesh->atlasGeneration = atlas->generation();
  }

  // Without records (a caller that only draws) the old ones stay, stale, until asked for.
  const bool withRecords = !meshOnly_;
  auto& chars = out.characterInfo;
  if (withRecords) chars.resize(n);
  // Turns atlas pixels into layout units. Size 20 at one pixel per unit uses class 24, so a glyph
  // 12 pixels wide becomes 12 * 20 / 24 = 10 units.
  const float k = size / static_cast<float>(cls);
  const Color color = settings.color;
  bool anyBounds = false;
  float boundsMinX = 0.f, boundsMinY = 0.f, boundsMaxX = 0.f, boundsMaxY = 0.f;
  // Raw pointers: the stores below could otherwise make the compiler reload every array.
  const FontAsset::PlainGlyph* const* glyphs = plainGlyphs_.data();
  const float* kerns = plainKerns_.data();
  const float* advances = plainAdvances_.data();
  TextCharacterInfo* records = withRecords ? chars.data() : nullptr;
  Vector3* pos = mesh ? mesh->vertices.data() : nullptr;
  Vector2* uv = mesh ? mesh->uvs.data() : nullptr;
  Color* col = mesh ? mesh->colors.data() : nullptr;
  std::uint32_t* tri = mesh ? mesh->triangles.data() : nullptr;
  const int generation = mesh ? mesh->atlasGeneration : 0;
  std::uint32_t v = 0;  // the next quad's first vertex
  for (std::size_t li = 0; li < lines_.size(); ++li) {
    const Line& line = lines_[li];
    float extraPerSpace = 0.f;
    const float slack = maxWidth - line.width;
    const float offset = AlignOffset(settings.horizontalAlignment, slack);
    // The last line of a paragraph is not stretched. Spaces after the last word are not counted: a
    // slack of 30 over three inner spaces adds 10 to each.
    if (settings.horizontalAlignment == HorizontalAlignment::Justified && !line.endsParagraph && slack > 0.f) {
      int spaces = 0, lastInk = line.last;
      while (lastInk >= line.first && text[static_cast<std::size_t>(lastInk)] == ' ') --lastInk;
      for (int i = line.first; i < lastInk; ++i)
        if (text[static_cast<std::size_t>(i)] == ' ') ++spaces;
      if (spaces > 0) extraPerSpace = slack / spaces;
    }
    TextLineInfo info;
    info.firstCharacterIndex = line.first;
    info.ascender = top + line.baseline + line.ascender;
    info.descender = top + line.baseline + line.descender;
    info.baseline = top + line.baseline;
    info.lineHeight = line.ascender - line.descender + line.gap;
    info.width = line.width;
    info.lastCharacterIndex = line.last;
    info.characterCount = line.last - line.first + 1;
    const float baseline = top + line.baseline;
    // Written as baseline plus ems times size, the same operations as in Generate; rearranging
    // them could change the last bit and part the two results.
    const float charAsc = baseline + ascEm * size, charDesc = baseline + descEm * size;
    float x = rect.x + offset;
    int lineVisible = 0;
    float extMinX = 0.f, extMinY = 0.f, extMaxX = 0.f, extMaxY = 0.f;
    for (int ci = line.first; ci <= line.last; ++ci) {
      const auto i = static_cast<std::size_t>(ci);
      const FontAsset::PlainGlyph& g = *glyphs[i];
      if (ci > line.first) x += kerns[i];
      const auto ch = static_cast<unsigned char>(text[i]);
      const float origin = x;
      float left = 0.f, right = 0.f, bottom = 0.f, topY = 0.f;
      if (g.ink) {
        left = x + g.left * k, right = x + g.right * k;
        bottom = baseline + g.bottom * k, topY = baseline + g.top * k;
        if (lineVisible++ == 0) {
          extMinX = left, extMinY = bottom, extMaxX = right, extMaxY = topY;
        } else {
          extMinX = std::min(extMinX, left), extMinY = std::min(extMinY, bottom);
          extMaxX = std::max(extMaxX, right), extMaxY = std::max(extMaxY, topY);
        }
        pos[0] = Vector3(left, bottom, 0.f);
        pos[1] = Vector3(left, topY, 0.f);
        pos[2] = Vector3(right, topY, 0.f);
        pos[3] = Vector3(right, bottom, 0.f);
        pos += 4;
        // The glyph's stored coordinates belong to an older page size, so they are worked out
        // again before use. No glyph is added in this loop, so once per glyph is enough.
        if (g.uvGeneration != generation) font.PlainUV(g, *atlas);
        const float u0 = g.uv[0], v0 = g.uv[1], u1 = g.uv[2], v1 = g.uv[3];
        uv[0] = {u0, v0};
        uv[1] = {u0, v1};
        uv[2] = {u1, v1};
        uv[3] = {u1, v0};
        uv += 4;
        col[0] = col[1] = col[2] = col[3] = color;
        col += 4;
        tri[0] = v, tri[1] = v + 1, tri[2] = v + 2, tri[3] = v + 2, tri[4] = v + 3, tri[5] = v;
        tri += 6;
      }
      x += advances[i];
      if (ch == ' ' && ci < line.last) x += extraPerSpace;
      // Records are reused without being cleared, so each field has to be set here, invisible
      // characters included. A field added to TextCharacterInfo needs a line here too.
      if (withRecords) {
        TextCharacterInfo& c = records[i];
        c.character = ch;
        c.elementType = TextElementKind::Character;
        c.index = c.utf16Index = ci;
        c.lineNumber = static_cast<int>(li);
        c.isVisible = g.ink;
        c.bottomLeft = {left, bottom};
        c.topLeft = {left, topY};
        c.topRight = {right, topY};
        c.bottomRight = {right, bottom};
        c.origin = origin;
        c.xAdvance = x;
        c.baseLine = baseline;
        c.ascender = charAsc;
        c.descender = charDesc;
        c.pointSize = size;
        c.color = color;
        c.style = FontStyleNormal;
        c.materialReferenceIndex = g.ink ? 0 : -1;
        c.vertexIndex = g.ink ? static_cast<int>(v) : -1;
        c.face = &face;
        c.glyph = g.glyph;
        c.syntheticBold = false;
        c.spriteIndex = -1;
      }
      // Moved on only after the record has stored v as its vertexIndex.
      if (g.ink) v += 4;
    }
    info.visibleCharacterCount = lineVisible;
    // A line of spaces has no quads; its extents become a strip of zero width at the line's start
    // and do not widen textBounds.
    if (lineVisible == 0) {
      info.lineExtentsMin = {rect.x + offset, info.descender};
      info.lineExtentsMax = {rect.x + offset, info.ascender};
    } else {
      info.lineExtentsMin = {extMinX, extMinY};
      info.lineExtentsMax = {extMaxX, extMaxY};
      if (!anyBounds) {
        boundsMinX = extMinX, boundsMinY = extMinY, boundsMaxX = extMaxX, boundsMaxY = extMaxY;
        anyBounds = true;
      } else {
        boundsMinX = std::min(boundsMinX, extMinX), boundsMinY = std::min(boundsMinY, extMinY);
        boundsMaxX = std::max(boundsMaxX, extMaxX), boundsMaxY = std::max(boundsMaxY, extMaxY);
      }
    }
    out.lineInfo.push_back(info);
  }
  if (anyBounds) out.textBounds = Rect::MinMaxRect(boundsMinX, boundsMinY, boundsMaxX, boundsMaxY);
  out.characterCount = static_cast<int>(n);
  out.lineCount = static_cast<int>(out.lineInfo.size());
  out.preferredWidth = widest;
  out.preferredHeight = block;
  return true;
}

// Lays out `text` in `rect` and replaces what `out` held. lastPlain_ records which way was taken.
void TextLayout::Generate(std::string_view text, const TextSettings& settings, const Rect& rect, TextInfo& out) {
  lastPlain_ = GeneratePlain(text, settings, rect, out);
  if (lastPlain_) return;
  Prepare(text, settings);
  // The mesh arrays keep their storage for the next meshes: a text that changes every frame
  // then allocates nothing.
  for (auto& m : out.meshInfo) meshPool_.push_back(std::move(m));
  out.meshInfo.clear();
  // Has to follow the move to the pool: clearing `out` first would destroy the meshes together
  // with the storage meant for reuse.
  out.Clear();
  const float maxWidth = rect.width, maxHeight = rect.height;
  const float size = ChooseSize(maxWidth, maxHeight);
  BreakLines(size, maxWidth, settings.enableWordWrapping);
  StackLines(size);
  // Taken before ApplyOverflow, so isOverflowing speaks of the full text even when the mode then
  // cuts it to fit.
  const float naturalHeight = BlockHeight();
  float naturalWidth = 0.f;
  for (const Line& l : lines_) naturalWidth = std::max(naturalWidth, l.width);
  out.isOverflowing = naturalHeight > maxHeight + kFitEpsilon || naturalWidth > maxWidth + kFitEpsilon;
  const std::size_t linesBefore = lines_.size();
  // Line ends before the cut. A text is truncated when it lost lines or when a remaining line ends
  // at another element.
  std::vector<int>& lastBefore = lastBefore_;
  lastBefore.clear();
  for (const Line& l : lines_) lastBefore.push_back(l.last);
  ApplyOverflow(size, maxWidth, maxHeight);
  out.isTruncated = lines_.size() < linesBefore;
  for (std::size_t i = 0; i < lines_.size(); ++i)
    if (lines_[i].last != lastBefore[i]) out.isTruncated = true;
  out.pointSize = size;
  if (lines_.empty()) return;

  // Measured again after the cut, so that vertical alignment places only the lines that are shown.
  const float block = BlockHeight();
  float top = rect.yMax();
  if (settings.verticalAlignment == VerticalAlignment::Middle) top = rect.y + (rect.height + block) * 0.5f;
  else if (settings.verticalAlignment == VerticalAlignment::Bottom) top = rect.y + block;

  FontAsset& font = *font_;
  const Color baseColor = settings.color;
  auto colorOf = [&](const TextStyle& st) {
    // A colour tag replaces red, green and blue, but its alpha is multiplied: 0.5 in the tag and
    // 0.5 on the text give 0.25. Fading the whole text therefore fades tagged parts too.
    return st.colorSet ? Color(st.color.r, st.color.g, st.color.b, st.color.a * baseColor.a) : baseColor;
  };

  // Atlas cells by character (glyphs are rasterised as they are placed, in character order).
  std::vector<AtlasRect>& cells = cells_;
  // Runs parallel to out.characterInfo, with an empty cell for characters without a glyph quad.
  // BuildMeshes reads both with one index, so each push to one needs a push to the other.
  cells.clear();
  auto& chars = out.characterInfo;
  chars.reserve(shaped_.size() + lines_.size());
  float widest = 0.f;

  auto fill = [&](TextCharacterInfo& c, float left, float bottom, float right, float topY, bool italic) {
    c.bottomLeft = {left, bottom};
    c.topLeft = {left, topY};
    c.topRight = {right, topY};
    c.bottomRight = {right, bottom};
    if (italic) {
      // The shear turns about the baseline: corners above it move right, corners below it move
      // left. c.baseLine has to be set before this is called.
      const float dt = (topY - c.baseLine) * kItalicShear, db = (bottom - c.baseLine) * kItalicShear;
      c.topLeft.x += dt;
      c.topRight.x += dt;
      c.bottomLeft.x += db;
      c.bottomRight.x += db;
    }
  };
  float placedPixels = -1.f;
  int placedClass = 0;
  // Draws the glyph into its atlas if needed and places its quad from c.origin and c.baseLine,
  // which must already be set. An empty box returns early: the record keeps its face and glyph but
  // stays invisible.
  auto placeGlyph = [&](TextCharacterInfo& c, const ResolvedGlyph& r, float sz, bool italic, AtlasRect& cell) {
    c.face = r.face;
    c.glyph = r.metrics->glyph;
    c.syntheticBold = r.syntheticBold;
    // Most characters share one size: its class is found once.
    const float pixels = sz * settings.pixelsPerUnit;
    if (pixels != placedPixels) {
      placedPixels = pixels;
      placedClass = SizeClassFor(pixels);
    }
    const int cls = placedClass;
    const FontFace::DrawnGlyph& drawn = r.face->Drawn(c.glyph, cls, r.syntheticBold);
    const FontFace::PixelBox box = drawn.box;
    if (box.right <= box.left || box.top <= box.bottom) return;
    // Only the pixel cell is noted. A later glyph may still make the atlas grow, which moves
    // texture coordinates but not cells.
    cell = drawn.atlas.cell;
    const float k = sz / static_cast<float>(cls);
    fill(c, c.origin + box.left * k, c.baseLine + box.bottom * k, c.origin + box.right * k, c.baseLine + box.top * k, italic);
    c.isVisible = true;
    c.materialReferenceIndex = cls;  // the size class until meshes are made
  };

  for (std::size_t li = 0; li < lines_.size(); ++li) {
    const Line& line = lines_[li];
    float extraPerSpace = 0.f;
    const float slack = maxWidth - line.width;
    const float offset = AlignOffset(settings.horizontalAlignment, slack);
    // A line cut by an ellipsis is not stretched either, as spreading it would pull the dots away
    // from their place.
    if (settings.horizontalAlignment == HorizontalAlignment::Justified && !line.endsParagraph && !line.ellipsis &&
        slack > 0.f) {
      int spaces = 0, lastInk = line.last;
      while (lastInk >= line.first && shaped_[static_cast<std::size_t>(lastInk)].spacing != Shaped::None) --lastInk;
      for (int i = line.first; i < lastInk; ++i)
        if (shaped_[static_cast<std::size_t>(i)].spacing == Shaped::Space) ++spaces;
      if (spaces > 0) extraPerSpace = slack / spaces;
    }
    TextLineInfo info;
    info.firstCharacterIndex = static_cast<int>(chars.size());
    info.ascender = top + line.baseline + line.ascender;
    info.descender = top + line.baseline + line.descender;
    info.baseline = top + line.baseline;
    info.lineHeight = line.ascender - line.descender + line.gap;
    info.width = line.width;
    widest = std::max(widest, line.width);
    float x = rect.x + offset;
    const float baseline = top + line.baseline;
    for (int i = line.first; i <= line.last; ++i) {
      const Shaped& s = shaped_[static_cast<std::size_t>(i)];
      const TextElement& e = parsed_.elements[static_cast<std::size_t>(i)];
      const TextStyle& st = parsed_.styles[e.style];
      const float sz = st.Size(size);
      if (i > line.first) x += s.kern * sz;
      TextCharacterInfo c;
      AtlasRect cell;
      c.character = e.character;
      c.elementType = e.kind;
      c.index = static_cast<int>(e.sourceIndex);
      c.utf16Index = static_cast<int>(e.sourceUtf16);
      c.lineNumber = static_cast<int>(li);
      c.origin = x;
      c.baseLine = baseline;
      c.pointSize = sz;
      c.ascender = baseline + s.ascender * sz;
      c.descender = baseline + s.descender * sz;
      c.color = colorOf(st);
      c.style = st.styles;
      if (s.sprite) {
        const TextSprite& t = *s.sprite;
        c.spriteIndex = s.spriteRow;
        const bool tinted = parsed_.spriteTinted[static_cast<std::size_t>(e.sprite)];
        // An untinted sprite keeps its own colours but still takes the text's alpha, so it fades
        // along with the text.
        if (!tinted) c.color = Color(1.f, 1.f, 1.f, st.colorSet ? st.color.a * baseColor.a : baseColor.a);
        // Sprite measures are in ems with the bearing going up from the baseline. Bearing 0.8 and
        // height 1 at size 20 put the top 16 above the baseline and the bottom 4 below it.
        const float left = x + t.bearingX * sz, topY = baseline + t.bearingY * sz;
        fill(c, left, topY - t.height * sz, left + t.width * sz, topY, false);
        // A table row without an image still takes its advance but gets no quad.
        c.isVisible = t.sprite != nullptr;
      } else if (e.kind == TextElementKind::Character && s.glyph.face && s.spacing == Shaped::None) {
        placeGlyph(c, s.glyph, sz, st.italic(), cell);
      } else if (s.glyph.face) {
        // Spaces are not drawn but keep their face, because an underline that starts on one takes
        // its position and thickness from it.
        c.face = s.glyph.face;
        c.glyph = s.glyph.metrics->glyph;
      }
      x += Advance(i, size);
      if (s.spacing == Shaped::Space && i < line.last) x += extraPerSpace;
      c.xAdvance = x;
      chars.push_back(c);
      cells.push_back(cell);
    }
    if (line.ellipsis) {
      const TextStyle& st = parsed_.styles[static_cast<std::size_t>(line.ellipsisStyle)];
      const float sz = st.Size(size);
      const ResolvedGlyph& dots = font.Resolve(kEllipsis, st.bold());
      TextCharacterInfo c;
      AtlasRect cell;
      c.character = kEllipsis;
      // The dots point at the first element cut off, or at the last one kept when nothing follows.
      const int cut = line.last + 1 < static_cast<int>(parsed_.elements.size()) ? line.last + 1 : line.last;
      if (cut >= 0 && cut < static_cast<int>(parsed_.elements.size())) {
        c.index = static_cast<int>(parsed_.elements[static_cast<std::size_t>(cut)].sourceIndex);
        c.utf16Index = static_cast<int>(parsed_.elements[static_cast<std::size_t>(cut)].sourceUtf16);
      }
      c.lineNumber = static_cast<int>(li);
      c.origin = x;
      c.baseLine = baseline;
      c.pointSize = sz;
      c.ascender = baseline + dots.face->ascender() / dots.face->unitsPerEm() * sz;
      c.descender = baseline + dots.face->descender() / dots.face->unitsPerEm() * sz;
      c.color = colorOf(st);
      c.style = st.styles;
      // Rasterised here with the other glyphs, before any texture coordinate is read.
      placeGlyph(c, dots, sz, st.italic(), cell);
      x += dots.metrics->advance / dots.face->unitsPerEm() * sz + settings.characterSpacing * sz * 0.01f;
      c.xAdvance = x;
      chars.push_back(c);
      cells.push_back(cell);
    }
    // These indexes count records, the dots included, so after an ellipsis they no longer match
    // the element indexes in line.first and line.last.
    info.lastCharacterIndex = static_cast<int>(chars.size()) - 1;
    info.characterCount = info.lastCharacterIndex - info.firstCharacterIndex + 1;
    bool anyVisible = false;
    for (int ci = info.firstCharacterIndex; ci <= info.lastCharacterIndex; ++ci) {
      const auto& c = chars[static_cast<std::size_t>(ci)];
      if (!c.isVisible) continue;
      ++info.visibleCharacterCount;
      // Italic shear moves the top and bottom corners by different amounts, so either of them can
      // be the outermost.
      const float minX = std::min(c.bottomLeft.x, c.topLeft.x), maxX = std::max(c.topRight.x, c.bottomRight.x);
      if (!anyVisible) {
        info.lineExtentsMin = {minX, c.bottomLeft.y};
        info.lineExtentsMax = {maxX, c.topRight.y};
        anyVisible = true;
      } else {
        info.lineExtentsMin = {std::min(info.lineExtentsMin.x, minX), std::min(info.lineExtentsMin.y, c.bottomLeft.y)};
        info.lineExtentsMax = {std::max(info.lineExtentsMax.x, maxX), std::max(info.lineExtentsMax.y, c.topRight.y)};
      }
    }
    if (!anyVisible) {
      info.lineExtentsMin = {rect.x + offset, info.descender};
      info.lineExtentsMax = {rect.x + offset, info.ascender};
    }
    out.lineInfo.push_back(info);
  }
  bool anyBars = false;
  // The style table is usually far shorter than the text, so looking here spares BuildMeshes a
  // scan of each line when nothing is underlined or struck through.
  for (const TextStyle& st : parsed_.styles)
    anyBars = anyBars || (st.styles & (FontStyleUnderline | FontStyleStrikethrough)) != 0;
  BuildMeshes(settings, widest, block, anyBars, out);
}

// Sorts the placed quads into meshes and writes the arrays. It assigns a mesh to each visible
// character, collects the bars, counts the quads per mesh and only then writes. Bars come before
// the count because they add quads and may need a mesh of their own.
void TextLayout::BuildMeshes(const TextSettings& settings, float widest, float block, bool anyBars, TextInfo& out) {
  FontAsset& font = *font_;
  auto& chars = out.characterInfo;
  const std::vector<AtlasRect>& cells = cells_;
  out.characterCount = static_cast<int>(chars.size());
  out.lineCount = static_cast<int>(out.lineInfo.size());
  out.preferredWidth = widest;
  out.preferredHeight = block;

  // Materials: one mesh per glyph atlas (face and size class) and per sprite texture.
  auto& meshes = out.meshInfo;
  auto newMesh = [&]() -> TextMeshInfo& { return NewMesh(meshes); };
  // Returns an index and not a reference, since adding a mesh may move the others. A search is
  // enough, as a text uses few meshes.
  auto glyphMesh = [&](FontFace* face, int cls) {
    for (std::size_t m = 0; m < meshes.size(); ++m)
      if (meshes[m].face == face && meshes[m].sizeClass == cls) return static_cast<int>(m);
    TextMeshInfo& mesh = newMesh();
    mesh.face = face;
    mesh.sizeClass = cls;
    return static_cast<int>(meshes.size() - 1);
  };
  auto spriteMesh = [&](const std::shared_ptr<TextureData>& tex) {
    for (std::size_t m = 0; m < meshes.size(); ++m)
      if (meshes[m].spriteTexture == tex) return static_cast<int>(m);
    newMesh().spriteTexture = tex;
    return static_cast<int>(meshes.size() - 1);
  };
  // Glyphs were rasterised as they were placed; a growing atlas moves texture coordinates,
  // so they are read once every glyph is in.
  bool anyBounds = false;
  float boundsMinX = 0.f, boundsMinY = 0.f, boundsMaxX = 0.f, boundsMaxY = 0.f;
  int lastMesh = -1;
  const FontFace* lastFace = nullptr;
  int lastClass = 0;
  for (std::size_t ci = 0; ci < chars.size(); ++ci) {
    TextCharacterInfo& c = chars[ci];
    if (!c.isVisible) continue;
    if (c.spriteIndex >= 0) {
      c.materialReferenceIndex = spriteMesh(sprites_->At(c.spriteIndex).sprite->texture());
      lastFace = nullptr;
    } else {
      // Until this point the field held the size class set by placeGlyph; below it becomes the
      // mesh index. The class has to be read before that.
      const int cls = c.materialReferenceIndex;
      if (c.face != lastFace || cls != lastClass) {
        lastMesh = glyphMesh(c.face, cls);
        lastFace = c.face;
        lastClass = cls;
      }
      c.materialReferenceIndex = lastMesh;
    }
    const float minX = std::min(c.bottomLeft.x, c.topLeft.x), maxX = std::max(c.topRight.x, c.bottomRight.x);
    if (!anyBounds) {
      boundsMinX = minX, boundsMinY = c.bottomLeft.y, boundsMaxX = maxX, boundsMaxY = c.topLeft.y;
      anyBounds = true;
    } else {
      boundsMinX = std::min(boundsMinX, minX), boundsMinY = std::min(boundsMinY, c.bottomLeft.y);
      boundsMaxX = std::max(boundsMaxX, maxX), boundsMaxY = std::max(boundsMaxY, c.topLeft.y);
    }
  }
  // The corners themselves, not a rectangle rebuilt per glyph (whose far edge would round).
  if (anyBounds) out.textBounds = Rect::MinMaxRect(boundsMinX, boundsMinY, boundsMaxX, boundsMaxY);
  // Underlines and strike-throughs: one bar per run of marked characters on a line.
  std::vector<Bar>& bars = bars_;
  bars.clear();
  for (const TextLineInfo& info : out.lineInfo) {
    if (!anyBars) break;
    for (std::uint8_t flag : {static_cast<std::uint8_t>(FontStyleUnderline), static_cast<std::uint8_t>(FontStyleStrikethrough)}) {
      // The bar runs from the first marked character to the last one with a quad, so spaces inside
      // are covered and spaces at the end are not. A run of spaces alone draws no bar.
      int runStart = -1, runInk = -1;
      auto close = [&]() {
        if (runStart < 0 || runInk < 0) {
          runStart = runInk = -1;
          return;
        }
        const TextCharacterInfo& first = chars[static_cast<std::size_t>(runStart)];
        const TextCharacterInfo& lastInk = chars[static_cast<std::size_t>(runInk)];
        // Thickness, height and colour all come from the run's first character, so a change of
        // size or colour inside does not split the bar. A sprite has no face, and the regular one
        // stands in.
        FontFace* face = first.face ? first.face : &font.regular();
        const float k = first.pointSize / face->unitsPerEm();
        const int cls = SizeClassFor(first.pointSize * settings.pixelsPerUnit);
        float y0, y1;
        if (flag == FontStyleUnderline) {
          // The underline position is taken as the middle of the bar, while the strikeout position
          // further down is its top edge.
          const float mid = first.baseLine + face->underlinePosition() * k, half = face->underlineThickness() * k * 0.5f;
          y0 = mid - half;
          y1 = mid + half;
        } else {
          y1 = first.baseLine + face->strikeoutPosition() * k;
          y0 = y1 - face->strikeoutThickness() * k;
        }
        face->Atlas(cls);
        bars.push_back({glyphMesh(face, cls), first.origin, lastInk.xAdvance, y0, y1, first.color});
        runStart = runInk = -1;
      };
      for (int ci = info.firstCharacterIndex; ci <= info.lastCharacterIndex; ++ci) {
        const TextCharacterInfo& c = chars[static_cast<std::size_t>(ci)];
        const bool marked = (c.style & flag) && c.elementType != TextElementKind::LineBreak;
        if (!marked) {
          close();
          continue;
        }
        if (runStart < 0) runStart = ci;
        if (c.isVisible) runInk = ci;
      }
      close();
    }
  }

  // Every quad's place in its mesh is known now: size the arrays once and write in place.
  std::vector<int>& quads = meshQuads_;
  // Used twice: first as the number of quads in each mesh, then, set back to 0, as the next quad
  // to write.
  quads.assign(meshes.size(), 0);
  for (const TextCharacterInfo& c : chars)
    if (c.isVisible) ++quads[static_cast<std::size_t>(c.materialReferenceIndex)];
  for (const Bar& b : bars) ++quads[static_cast<std::size_t>(b.mesh)];
  std::vector<const GlyphAtlas*>& atlases = meshAtlases_;
  atlases.assign(meshes.size(), nullptr);
  for (std::size_t m = 0; m < meshes.size(); ++m) {
    TextMeshInfo& mesh = meshes[m];
    const auto n = static_cast<std::size_t>(quads[m]);
    mesh.vertices.resize(n * 4);
    mesh.uvs.resize(n * 4);
    mesh.colors.resize(n * 4);
    mesh.triangles.resize(n * 6);
    // Stays null for sprite meshes, which is how the writing loop knows to take coordinates from
    // the sprite.
    if (mesh.face) atlases[m] = &mesh.face->Atlas(mesh.sizeClass);
    quads[m] = 0;  // from here: quads written
  }
  // Writes the next quad of a mesh and returns its first vertex. The third quad (q = 2) starts at
  // vertex 8 and index 12 and gets the triangles 8, 9, 10 and 10, 11, 8. Calling it more often
  // than was counted would write past the arrays.
  auto quad = [&](int meshIndex, const Vector2& bl, const Vector2& tl, const Vector2& tr, const Vector2& br, float u0,
                  float v0, float u1, float v1, const Color& color) {
    TextMeshInfo& mesh = meshes[static_cast<std::size_t>(meshIndex)];
    const auto q = static_cast<std::size_t>(quads[static_cast<std::size_t>(meshIndex)]++);
    const std::size_t v = q * 4;
    Vector3* pos = &mesh.vertices[v];
    pos[0] = Vector3(bl, 0.f);
    pos[1] = Vector3(tl, 0.f);
    pos[2] = Vector3(tr, 0.f);
    pos[3] = Vector3(br, 0.f);
    Vector2* uv = &mesh.uvs[v];
    uv[0] = {u0, v0};
    uv[1] = {u0, v1};
    uv[2] = {u1, v1};
    uv[3] = {u1, v0};
    Color* col = &mesh.colors[v];
    col[0] = col[1] = col[2] = col[3] = color;
    std::uint32_t* t = &mesh.triangles[q * 6];
    const auto base = static_cast<std::uint32_t>(v);
    t[0] = base, t[1] = base + 1, t[2] = base + 2, t[3] = base + 2, t[4] = base + 3, t[5] = base;
    return static_cast<int>(v);
  };
  for (std::size_t ci = 0; ci < chars.size(); ++ci) {
    TextCharacterInfo& c = chars[ci];
    if (!c.isVisible) continue;
    const int m = c.materialReferenceIndex;
    float u0, v0, u1, v1;
    if (const GlyphAtlas* atlas = atlases[static_cast<std::size_t>(m)]) {
      atlas->UV(cells[ci], u0, v0, u1, v1);
    } else {
      const Vector4 uv = sprites_->At(c.spriteIndex).sprite->outerUV();
      u0 = uv.x, v0 = uv.y, u1 = uv.z, v1 = uv.w;
    }
    c.vertexIndex = quad(m, c.bottomLeft, c.topLeft, c.topRight, c.bottomRight, u0, v0, u1, v1, c.color);
  }
  // Written after the characters, so within a mesh a strike-through comes later in the draw order
  // than the glyphs it crosses.
  for (const Bar& b : bars) {
    float u, v;
    // All four corners share one point of full coverage, so the bar is a flat area of its colour
    // whatever its length.
    atlases[static_cast<std::size_t>(b.mesh)]->SolidUV(u, v);
    quad(b.mesh, {b.x0, b.y0}, {b.x0, b.y1}, {b.x1, b.y1}, {b.x1, b.y0}, u, v, u, v, b.color);
  }
  // Stamped after all coordinates were read; UVsStale compares this number with the atlas later to
  // see whether they still hold.
  for (auto& mesh : meshes)
    if (mesh.face) mesh.atlasGeneration = mesh.face->Atlas(mesh.sizeClass).generation();
}

}  // namespace eng
