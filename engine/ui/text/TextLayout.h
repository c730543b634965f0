#pragma once
// Lays a text out in a rectangle: parses tags, resolves glyphs through the font's fallback
// chain, breaks lines (at spaces, tabs and line breaks; a word wider than the line is cut
// where it must be; ideographs break anywhere), finds the auto-size, applies the overflow
// mode, aligns, and builds the quads and vertex arrays. Measuring stops before the quads.
//
// A layout object keeps its scratch storage and the last parse between calls: reuse one per
// text component.
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Rect.h"
#include "engine/ui/text/TextInfo.h"
#include "engine/ui/text/TextSettings.h"

namespace eng {

struct TextMetrics {
  float width = 0.f;   // widest line
  float height = 0.f;  // first line's top to last line's bottom
  int lineCount = 0;
  float pointSize = 0.f;
};

class TextLayout {
 public:
  // The full layout into `out`. `rect` is the rectangle in local coordinates.
  void Generate(std::string_view text, const TextSettings& settings, const Rect& rect, TextInfo& out);
  // Width, height and lines at `maxWidth` (wrapping per the settings; pass a huge width for
  // the unwrapped size). Auto-size uses `maxHeight`.
  TextMetrics Measure(std::string_view text, const TextSettings& settings, float maxWidth, float maxHeight = 1e30f);

  // Glyph atlas size classes in pixels per em; a glyph is drawn from the smallest class not
  // below its size on screen (the largest for bigger sizes).
  static int SizeClassFor(float pixelsPerEm);
  // Horizontal shear of italic glyphs (x moved per unit of height above the baseline).
  static constexpr float kItalicShear = 0.2f;
  // Plain text (printable ASCII on one line, no tags or escapes, one style, no auto-size)
  // takes a shorter way with the same result; off, every text goes the general way.
  void SetPlainPath(bool on) { plainPath_ = on; }
  // Whether the last Generate took the plain-text way.
  bool lastWasPlain() const { return lastPlain_; }
  // On, the plain-text way leaves characterInfo as it was (stale) and writes everything
  // else: for a caller that draws the meshes and lays out again when the records are asked for.
  void SetMeshOnly(bool on) { meshOnly_ = on; }
  // Whether the last Generate skipped the character records.
  bool lastSkippedRecords() const { return lastPlain_ && meshOnly_; }

 private:
  struct Shaped {
    ResolvedGlyph glyph;
    const TextSprite* sprite = nullptr;
    int spriteRow = -1;
    float advance = 0.f;   // ems
    float kern = 0.f;      // ems, before the element
    float ascender = 0.f, descender = 0.f, lineGap = 0.f;  // ems of the font that draws it
    enum : std::uint8_t { None, Space, Tab, ZeroWidthBreak, Glue } spacing = None;
    bool breakBefore = false;  // an ideograph: a line may start at it
    bool isBreak = false;      // a line break
  };
  struct Line {
    int first = 0, last = -1;  // element indices, inclusive
    float width = 0.f;
    float ascender = 0.f, descender = 0.f, gap = 0.f, baseline = 0.f;
    bool endsParagraph = true;
    bool ellipsis = false;
    int ellipsisStyle = 0;
  };

  void Prepare(std::string_view text, const TextSettings& settings);
  // The plain-text way of Generate; false (and `out` untouched) when the text needs the general one.
  bool GeneratePlain(std::string_view text, const TextSettings& settings, const Rect& rect, TextInfo& out);
  // Meshes, bounds and quads of the characters and lines in `out`.
  void BuildMeshes(const TextSettings& settings, float widest, float block, bool anyBars, TextInfo& out);
  // A mesh for `meshes`, its storage taken from the pool when there is some.
  // `keepArrays` leaves the pooled arrays' sizes for a caller that writes every element.
  TextMeshInfo& NewMesh(std::vector<TextMeshInfo>& meshes, bool keepArrays = false);
  // Breaks lines at base size `size`; false when a word had to be cut (auto-size shrinks then).
  bool BreakLines(float size, float maxWidth, bool wrap);
  // The one line breaker of both ways, over n elements that `elements` describes: Kind(i) (a
  // line break, a break opportunity, glue or a plain element), BreakBefore(i), Advance(i) and
  // Kern(i) in pixels. Fills `lines`; false when a word had to be cut.
  template <typename Elements>
  static bool BreakInto(const Elements& elements, int n, float maxWidth, bool wrap, std::vector<Line>& lines);
  void StackLines(float size);
  float ElementSize(int i, float base) const;
  float Advance(int i, float base) const;
  float BlockHeight() const;
  float ChooseSize(float maxWidth, float maxHeight);
  void ApplyOverflow(float size, float maxWidth, float maxHeight);

  TextSettings settings_;
  std::shared_ptr<FontAsset> font_;
  std::shared_ptr<TextSpriteTable> sprites_;
  // Cache of the last parse.
  std::string lastText_;
  RichTextOptions lastOptions_{};
  std::uint8_t lastStyle_ = 0xFF;
  Color lastColor_{};
  bool lastKerning_ = false;
  const FontAsset* lastFont_ = nullptr;
  const TextSpriteTable* lastSprites_ = nullptr;
  ParsedText parsed_;
  std::vector<Shaped> shaped_;
  std::vector<Line> lines_;
  float ellipsisAdvance_ = 0.f;  // ems
  // Scratch of Generate, kept so steady layouts allocate nothing.
  struct Bar {
    int mesh;
    float x0, x1, y0, y1;
    Color color;
  };
  std::vector<int> lastBefore_;
  std::vector<AtlasRect> cells_;
  std::vector<Bar> bars_;
  std::vector<int> meshQuads_;
  std::vector<const GlyphAtlas*> meshAtlases_;
  std::vector<TextMeshInfo> meshPool_;
  bool plainPath_ = true;
  bool lastPlain_ = false;
  bool meshOnly_ = false;
  std::vector<const FontAsset::PlainGlyph*> plainGlyphs_;
  std::vector<float> plainKerns_, plainAdvances_;
};

}  // namespace eng
