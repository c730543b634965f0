/*
 * Lays out a string into per-texture meshes and hands them to the canvas as vertices or as a plan
 * of index ranges. Setters only mark the layout as outdated; the work happens when OnPopulateMesh
 * draws or textInfo is read, and both reuse info_ while text, settings, rectangle and glyph
 * coordinates still match. Drawing may skip the character records, which textInfo fills in later.
 * PlanSubMeshes decides whether the meshes can be used as they are, and FillVertices copies them
 * when they cannot. Preferred sizes are measured apart from the drawn layout.
 */
#include "engine/ui/Text.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/reflect/FieldCodecs.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/text/FontLibrary.h"

namespace eng {

Text::Text() = default;
// The atlas listener captures this, so it must not outlive the object. OnDisable zeroes the
// handle, which keeps it from being removed twice.
Text::~Text() {
  if (atlasWatch_) GlyphAtlas::Grown().Remove(atlasWatch_);
}

// Pass false when the glyph coordinates changed but the measured size did not, as after atlas
// growth; parents then need no new layout.
void Text::Changed(bool layout) {
  laidOut_ = false;
  SetVerticesDirty();
  if (layout) SetLayoutDirty();
}

// settingsStale_ stays untouched because the text is handed to Generate separately from the
// settings.
void Text::SetText(std::string text) {
  if (text == text_) return;
  text_ = std::move(text);
  Changed();
}

// Fills in the default font on first use, even through a const object. A null font therefore means
// the default, chosen as late as possible.
const std::shared_ptr<FontAsset>& Text::font() const {
  if (!s_.font) const_cast<TextSettings&>(s_).font = FontLibrary::Instance().Default();
  return s_.font;
}

void Text::SetFont(std::shared_ptr<FontAsset> font) {
  if (font == s_.font) return;
  s_.font = std::move(font);
  settingsStale_ = true;
  Changed();
}

// A name that is not found is logged and leaves the current font in place.
bool Text::SetFont(const std::string& name) {
  std::string error;
  auto f = FontLibrary::Instance().Find(name, &error);
  if (!f) {
    Log::Error("Text '{}': {}", gameObject() ? gameObject()->name() : std::string(), error);
    return false;
  }
  SetFont(std::move(f));
  return true;
}

// Each setter ignores an equal value, so repeated assignments cost no layout. Marking
// settingsStale_ is essential: without it Layout would run again with the old layoutSettings_.
#define DOVALETH_TEXT_SETTER(Name, field, Type)    \
  void Text::Set##Name(Type v) {                   \
    if (s_.field == v) return;                     \
    s_.field = v;                                  \
    settingsStale_ = true;                         \
    Changed();                                     \
  }
DOVALETH_TEXT_SETTER(FontSize, fontSize, float)
DOVALETH_TEXT_SETTER(FontStyle, fontStyle, std::uint8_t)
DOVALETH_TEXT_SETTER(EnableAutoSizing, enableAutoSizing, bool)
DOVALETH_TEXT_SETTER(FontSizeMin, fontSizeMin, float)
DOVALETH_TEXT_SETTER(FontSizeMax, fontSizeMax, float)
DOVALETH_TEXT_SETTER(EnableWordWrapping, enableWordWrapping, bool)
DOVALETH_TEXT_SETTER(OverflowMode, overflowMode, TextOverflowMode)
DOVALETH_TEXT_SETTER(HorizontalAlignment, horizontalAlignment, HorizontalAlignment)
DOVALETH_TEXT_SETTER(VerticalAlignment, verticalAlignment, VerticalAlignment)
DOVALETH_TEXT_SETTER(CharacterSpacing, characterSpacing, float)
DOVALETH_TEXT_SETTER(WordSpacing, wordSpacing, float)
DOVALETH_TEXT_SETTER(LineSpacing, lineSpacing, float)
DOVALETH_TEXT_SETTER(EnableKerning, enableKerning, bool)
DOVALETH_TEXT_SETTER(RichText, richText, bool)
DOVALETH_TEXT_SETTER(ParseEscapeCharacters, parseEscapeCharacters, bool)
DOVALETH_TEXT_SETTER(Literal, literal, bool)
DOVALETH_TEXT_SETTER(SpriteAsset, spriteTable, std::shared_ptr<TextSpriteTable>)
#undef DOVALETH_TEXT_SETTER

void Text::SetVerticesDirty() {
  // A colour change reaches the vertex colours through a new layout.
  if (!keepLayout_) laidOut_ = false;
  Graphic::SetVerticesDirty();
}

TextSettings Text::Settings() const {
  TextSettings s = s_;
  ApplyLiveSettings(s);
  return s;
}

// Colour, canvas scale and the default font can change without passing through the setters here,
// so they are read afresh for each layout or measurement.
void Text::ApplyLiveSettings(TextSettings& s) const {
  // The font is assigned only when it differs: a copy costs two shared counts.
  if (s.font != font()) s.font = font();
  s.color = color();
  const Canvas* c = canvas();
  // Falls back to s_ rather than to s, because s may be layoutSettings_ still holding the scale of
  // an earlier canvas.
  s.pixelsPerUnit = c ? c->scaleFactor() : s_.pixelsPerUnit;
}

// Runs one full layout into info_ and records what it was made for, which is how later calls know
// whether it still holds.
void Text::Layout(bool meshOnly) {
  RectTransform* rt = rectTransform();
  const Rect rect = rt ? rt->rect() : Rect();
  // The settings are copied again only when one changed.
  if (settingsStale_) {
    layoutSettings_ = s_;
    settingsStale_ = false;
  }
  ApplyLiveSettings(layoutSettings_);
  // Drawing alone needs no character records; handlers of the hook read them.
  layout_.SetMeshOnly(meshOnly && OnPreRenderText.Count() == 0);
  // Generating can add glyphs and grow the atlas, which calls our own listener. The flag keeps
  // that from marking as outdated the layout being built.
  inLayout_ = true;
  layout_.Generate(text_, layoutSettings_, rect, info_);
  inLayout_ = false;
  recordsPending_ = layout_.lastSkippedRecords();
  // Set before the hook runs, since textInfo checks these fields when a handler calls it.
  laidOut_ = true;
  laidOutRect_ = rect;
  // Handlers may edit the meshes, so the quad shortcut in PlanSubMeshes is allowed only when there
  // are none.
  fresh_ = OnPreRenderText.Count() == 0;
  OnPreRenderText.Invoke(info_);
}

// Uses layoutSettings_ and laidOutRect_ as they stand. Refreshing them here could give records
// that disagree with the meshes already drawn.
void Text::CompleteRecords() {
  // The same text, settings and rect as the drawn layout: the same meshes, now with records.
  layout_.SetMeshOnly(false);
  inLayout_ = true;
  layout_.Generate(text_, layoutSettings_, laidOutRect_, info_);
  inLayout_ = false;
  recordsPending_ = false;
}

// Lays out again if something was marked, the rectangle differs or the glyph coordinates are
// stale; otherwise it only adds records that a mesh-only pass skipped. The reference is to info_,
// which the next layout overwrites.
const TextInfo& Text::textInfo() {
  RectTransform* rt = rectTransform();
  if (!laidOut_ || (rt && !(rt->rect() == laidOutRect_)) || info_.UVsStale()) Layout();
  else if (recordsPending_) CompleteRecords();
  return info_;
}

// Lays out at once, then asks for a redraw while keepLayout_ is set, so the redraw request does
// not discard the layout just made.
void Text::ForceMeshUpdate() {
  laidOut_ = false;
  Layout();
  keepLayout_ = true;
  Graphic::SetVerticesDirty();
  keepLayout_ = false;
}

// Call after editing the mesh arrays. Keeping the layout matters, since a new one would overwrite
// the edits.
void Text::UpdateVertexData() {
  fresh_ = false;  // the caller edited the arrays
  keepLayout_ = true;
  Graphic::SetVerticesDirty();
  keepLayout_ = false;
}

// When the plan succeeds, vh is left empty and subMeshes_ with deferrable_ describes what to draw
// from info_.
void Text::OnPopulateMesh(VertexHelper& vh) {
  RectTransform* rt = rectTransform();
  const bool rectMoved = rt && !(rt->rect() == laidOutRect_);
  if (!laidOut_ || rectMoved || info_.UVsStale()) Layout(true);
  deferrable_ = PlanSubMeshes();
  if (!deferrable_) FillVertices(vh);
}

// Gives each mesh its index range in one joint sequence: meshes of 2 and 3 quads start at indices
// 0 and 12. On false the list may be half filled; FillVertices clears it and starts over.
bool Text::PlanSubMeshes() {
  subMeshes_.clear();
  int indices = 0;
  for (const TextMeshInfo& m : info_.meshInfo) {
    // Edits can leave the arrays with different lengths, so only vertices present in all three
    // count. A trailing partial triangle is dropped too: 14 indices become 12.
    const std::size_t n = std::min({m.vertices.size(), m.uvs.size(), m.colors.size()});
    const std::size_t whole = m.triangles.size() / 3 * 3;
    // As the layout wrote them: every four vertices one quad, two triangles.
    if (fresh_ && n == m.vertices.size() && n % 4 == 0 && m.triangles.size() == n / 4 * 6) {
      // Eight vertices with 12 indices pass the test above, and the scan of every index is
      // skipped. The final true marks the entry as such a quad run.
      subMeshes_.push_back(TextSubMesh{m.texture(), indices, static_cast<int>(whole), true});
      indices += static_cast<int>(whole);
      continue;
    }
    std::uint32_t highest = 0;
    for (std::size_t t = 0; t < whole; ++t) highest = std::max(highest, m.triangles[t]);
    // The check on whole lets an empty mesh through, where highest and n are both 0.
    if (whole > 0 && highest >= n) return false;
    subMeshes_.push_back(TextSubMesh{m.texture(), indices, static_cast<int>(whole)});
    indices += static_cast<int>(whole);
  }
  return true;
}

// Copies the meshes into one buffer, leaving out triangles that point past the usable vertices.
// The reserved counts are upper limits, as cut arrays append less.
void Text::FillVertices(VertexHelper& vh) {
  subMeshes_.clear();
  int vertices = 0, indices = 0;
  for (const TextMeshInfo& m : info_.meshInfo) {
    vertices += static_cast<int>(m.vertices.size());
    indices += static_cast<int>(m.triangles.size());
  }
  vh.Reserve(vertices, indices);
  for (const TextMeshInfo& m : info_.meshInfo) {
    TextSubMesh sub;
    sub.texture = m.texture();
    sub.firstIndex = vh.currentIndexCount();
    // Indices in each mesh start from 0, so they are shifted by the vertices already written: with
    // 8 before it, index 3 becomes 11.
    const int base = vh.currentVertCount();
    const std::size_t n = std::min({m.vertices.size(), m.uvs.size(), m.colors.size()});
    UIVertex* out = vh.AppendVertices(static_cast<int>(n));
    for (std::size_t i = 0; i < n; ++i) out[i] = UIVertex{m.vertices[i], m.colors[i], m.uvs[i]};
    const std::size_t whole = m.triangles.size() / 3 * 3;
    std::uint32_t highest = 0;
    for (std::size_t t = 0; t < whole; ++t) highest = std::max(highest, m.triangles[t]);
    // One bounds check for the whole mesh permits a bulk copy; otherwise each triangle is tested
    // on its own.
    if (whole > 0 && highest < n) {
      std::uint32_t* idx = vh.AppendIndices(static_cast<int>(whole));
      for (std::size_t t = 0; t < whole; ++t) idx[t] = static_cast<std::uint32_t>(base) + m.triangles[t];
    } else {
      for (std::size_t t = 0; t < whole; t += 3) {
        if (m.triangles[t] >= n || m.triangles[t + 1] >= n || m.triangles[t + 2] >= n) continue;  // an edit cut the arrays
        vh.AddTriangle(base + static_cast<int>(m.triangles[t]), base + static_cast<int>(m.triangles[t + 1]),
                       base + static_cast<int>(m.triangles[t + 2]));
      }
    }
    // Counted from what was really appended, because skipped triangles make it smaller than whole.
    sub.indexCount = vh.currentIndexCount() - sub.firstIndex;
    subMeshes_.push_back(sub);
  }
}

// Measures without wrapping in a practically unlimited width, so only line breaks in the text
// itself end a line.
float Text::preferredWidth() const {
  TextSettings s = Settings();
  s.enableWordWrapping = false;
  s.enableAutoSizing = false;  // the natural size is at the set size
  return measure_.Measure(text_, s, 1e30f).width;
}

// With wrapping on, the height depends on the current rectangle's width, so the width has to be
// settled before this is asked.
float Text::preferredHeight() const {
  TextSettings s = Settings();
  s.enableAutoSizing = false;
  const RectTransform* rt = rectTransform();
  const float width = rt ? rt->rect().width : 1e30f;
  return measure_.Measure(text_, s, s.enableWordWrapping ? width : 1e30f).height;
}

void Text::OnEnable() {
  Graphic::OnEnable();
  // The handle check prevents a second listener if this runs again without a disable between.
  if (!atlasWatch_)
    atlasWatch_ = GlyphAtlas::Grown().Add([this] {
      // Coordinates into a grown page moved; our own layout reads them after it grows.
      if (!inLayout_ && laidOut_) Changed(false);
    });
}

// While disabled, atlas growth goes unheard; the UVsStale checks before drawing and in textInfo
// catch up on it.
void Text::OnDisable() {
  if (atlasWatch_) {
    GlyphAtlas::Grown().Remove(atlasWatch_);
    atlasWatch_ = 0;
  }
  Graphic::OnDisable();
}

// Writes go through the setters, so loading an unchanged value triggers no layout.
void Text::Fields(FieldTable<Text>& t) {
  t.Base<Graphic>();
  t.Property<std::string>(
      "text", [](const Text& x) { return x.text_; }, [](Text& x, std::string v) { x.SetText(std::move(v)); });
  // Reads s_.font directly, so asking for the name does not pull in the default font. Writing an
  // empty name clears the font, and font() picks the default later.
  t.Property<std::string>(
      "font", [](const Text& x) { return x.s_.font ? x.s_.font->name() : std::string(); },
      [](Text& x, std::string v) {
        if (v.empty()) x.SetFont(std::shared_ptr<FontAsset>());
        else x.SetFont(v);
      });
  t.Property<float>(
      "fontSize", [](const Text& x) { return x.s_.fontSize; }, [](Text& x, float v) { x.SetFontSize(v); });
  t.Property<bool>(
      "bold", [](const Text& x) { return (x.s_.fontStyle & FontStyleBold) != 0; },
      [](Text& x, bool v) {
        // Changes one bit and keeps the others, so switching bold off leaves italic on. The cast
        // is needed because the bit operations yield an int.
        x.SetFontStyle(static_cast<std::uint8_t>(v ? (x.s_.fontStyle | FontStyleBold) : (x.s_.fontStyle & ~FontStyleBold)));
      });
  t.Property<bool>(
      "italic", [](const Text& x) { return (x.s_.fontStyle & FontStyleItalic) != 0; },
      [](Text& x, bool v) {
        x.SetFontStyle(
            static_cast<std::uint8_t>(v ? (x.s_.fontStyle | FontStyleItalic) : (x.s_.fontStyle & ~FontStyleItalic)));
      });
  t.Property<bool>(
      "enableAutoSizing", [](const Text& x) { return x.s_.enableAutoSizing; },
      [](Text& x, bool v) { x.SetEnableAutoSizing(v); });
  t.Property<float>(
      "fontSizeMin", [](const Text& x) { return x.s_.fontSizeMin; }, [](Text& x, float v) { x.SetFontSizeMin(v); });
  t.Property<float>(
      "fontSizeMax", [](const Text& x) { return x.s_.fontSizeMax; }, [](Text& x, float v) { x.SetFontSizeMax(v); });
  t.Property<bool>(
      "enableWordWrapping", [](const Text& x) { return x.s_.enableWordWrapping; },
      [](Text& x, bool v) { x.SetEnableWordWrapping(v); });
  t.Property<TextOverflowMode>(
      "overflowMode", [](const Text& x) { return x.s_.overflowMode; },
      [](Text& x, TextOverflowMode v) { x.SetOverflowMode(v); });
  t.Property<HorizontalAlignment>(
      "horizontalAlignment", [](const Text& x) { return x.s_.horizontalAlignment; },
      [](Text& x, HorizontalAlignment v) { x.SetHorizontalAlignment(v); });
  t.Property<VerticalAlignment>(
      "verticalAlignment", [](const Text& x) { return x.s_.verticalAlignment; },
      [](Text& x, VerticalAlignment v) { x.SetVerticalAlignment(v); });
  t.Property<float>(
      "characterSpacing", [](const Text& x) { return x.s_.characterSpacing; },
      [](Text& x, float v) { x.SetCharacterSpacing(v); });
  t.Property<float>(
      "wordSpacing", [](const Text& x) { return x.s_.wordSpacing; }, [](Text& x, float v) { x.SetWordSpacing(v); });
  t.Property<float>(
      "lineSpacing", [](const Text& x) { return x.s_.lineSpacing; }, [](Text& x, float v) { x.SetLineSpacing(v); });
  t.Property<bool>(
      "enableKerning", [](const Text& x) { return x.s_.enableKerning; }, [](Text& x, bool v) { x.SetEnableKerning(v); });
  t.Property<bool>(
      "richText", [](const Text& x) { return x.s_.richText; }, [](Text& x, bool v) { x.SetRichText(v); });
  t.Property<bool>(
      "parseEscapeCharacters", [](const Text& x) { return x.s_.parseEscapeCharacters; },
      [](Text& x, bool v) { x.SetParseEscapeCharacters(v); });
  t.Property<bool>(
      "literal", [](const Text& x) { return x.s_.literal; }, [](Text& x, bool v) { x.SetLiteral(v); });
}

}  // namespace eng
