#pragma once
// The text component: a string laid out in its rect as glyph quads (engine/ui/text/TextLayout.h
// has the rules: tags, wrapping, auto-size, overflow, sprites). After each layout the
// OnPreRenderText hook may edit textInfo()'s per-material vertex arrays (bend them along a
// curve, recolour them); the graphic's vertices are then taken from those arrays, one range
// per material (subMeshes()), so the renderer binds each material's texture once.
//
// `literal` shows the text exactly as typed (no tags, no escapes): for names and other text
// the player entered. RichText::Escape makes a text that shows its tags in a rich text.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/layout/ILayoutElement.h"
#include "engine/ui/UiDump.h"
#include "engine/ui/text/TextLayout.h"

namespace eng {

struct TextSubMesh {
  const TextureData* texture = nullptr;
  int firstIndex = 0;  // into the graphic's index list
  int indexCount = 0;
  bool quads = false;  // its triangles are (0, 1, 2) and (2, 3, 0) of each four vertices
};

class Text : public Graphic, public ILayoutElement, public ITextContent {
 public:
  Text();
  ~Text() override;

  const std::string& text() const { return text_; }
  void SetText(std::string text);
  std::string textContent() const override { return text_; }

  // The font; the library's default font when none is set.
  const std::shared_ptr<FontAsset>& font() const;
  void SetFont(std::shared_ptr<FontAsset> font);
  bool SetFont(const std::string& name);  // false (font unchanged) when unknown

  float fontSize() const { return s_.fontSize; }
  void SetFontSize(float size);
  std::uint8_t fontStyle() const { return s_.fontStyle; }
  void SetFontStyle(std::uint8_t styles);
  bool enableAutoSizing() const { return s_.enableAutoSizing; }
  void SetEnableAutoSizing(bool on);
  float fontSizeMin() const { return s_.fontSizeMin; }
  void SetFontSizeMin(float size);
  float fontSizeMax() const { return s_.fontSizeMax; }
  void SetFontSizeMax(float size);
  bool enableWordWrapping() const { return s_.enableWordWrapping; }
  void SetEnableWordWrapping(bool on);
  TextOverflowMode overflowMode() const { return s_.overflowMode; }
  void SetOverflowMode(TextOverflowMode mode);
  HorizontalAlignment horizontalAlignment() const { return s_.horizontalAlignment; }
  void SetHorizontalAlignment(HorizontalAlignment a);
  VerticalAlignment verticalAlignment() const { return s_.verticalAlignment; }
  void SetVerticalAlignment(VerticalAlignment a);
  float characterSpacing() const { return s_.characterSpacing; }
  void SetCharacterSpacing(float v);
  float wordSpacing() const { return s_.wordSpacing; }
  void SetWordSpacing(float v);
  float lineSpacing() const { return s_.lineSpacing; }
  void SetLineSpacing(float v);
  bool enableKerning() const { return s_.enableKerning; }
  void SetEnableKerning(bool on);
  bool richText() const { return s_.richText; }
  void SetRichText(bool on);
  bool parseEscapeCharacters() const { return s_.parseEscapeCharacters; }
  void SetParseEscapeCharacters(bool on);
  bool literal() const { return s_.literal; }
  void SetLiteral(bool on);
  const std::shared_ptr<TextSpriteTable>& spriteAsset() const { return s_.spriteTable; }
  void SetSpriteAsset(std::shared_ptr<TextSpriteTable> table);

  // The laid-out text, laid out first when anything changed.
  const TextInfo& textInfo();
  // Lays the text out now (and runs OnPreRenderText), whatever is dirty.
  void ForceMeshUpdate();
  // Takes the (edited) vertex arrays of textInfo() into the graphic without laying out again.
  void UpdateVertexData();
  // Runs after each layout, before the vertices are taken; handlers edit info.meshInfo.
  Event<TextInfo&> OnPreRenderText;
  // The base size after auto-size.
  float renderedFontSize() { return textInfo().pointSize; }
  const std::vector<TextSubMesh>& subMeshes() const { return subMeshes_; }
  // The meshes and lines as last laid out, without laying out again, for renderers reading
  // the arrays; its character records may be stale (textInfo() completes them).
  const TextInfo& laidOutInfo() const { return info_; }

  // Natural size: the unwrapped width; the height at the rect's width.
  float preferredWidth() const override;
  float preferredHeight() const override;
  float minWidth() const override { return 0.f; }
  float minHeight() const override { return 0.f; }

  void SetVerticesDirty() override;
  void OnEnable() override;
  void OnDisable() override;

  static void Fields(FieldTable<Text>& t);

 protected:
  void OnPopulateMesh(VertexHelper& vh) override;
  bool CanDeferMesh() const override { return deferrable_; }
  void FillDeferredMesh(VertexHelper& vh) override { FillVertices(vh); }

 private:
  void Changed(bool layout = true);
  // `meshOnly`: plain text may leave its character records for textInfo() to complete.
  void Layout(bool meshOnly = false);
  void CompleteRecords();
  TextSettings Settings() const;
  // Puts into `s` what comes from outside the text's own settings: the font in force (or the
  // default), the graphic's colour and the canvas scale.
  void ApplyLiveSettings(TextSettings& s) const;
  void FillVertices(VertexHelper& vh);
  // The ranges FillVertices would make; false when an edit cut the arrays (fill them then).
  bool PlanSubMeshes();

  std::string text_;
  TextSettings s_;
  TextSettings layoutSettings_;  // s_ with the font, colour and canvas scale in force
  bool settingsStale_ = true;    // s_ changed since layoutSettings_ was taken
  mutable TextLayout layout_;
  mutable TextLayout measure_;  // for preferred sizes, so they leave the drawn layout alone
  TextInfo info_;
  bool laidOut_ = false;      // info_ matches the text, settings and rect
  bool keepLayout_ = false;   // the next rebuild takes info_ as it is
  bool inLayout_ = false;
  bool deferrable_ = false;  // the vertices may stay in info_'s arrays until mesh() is read
  bool fresh_ = false;       // info_'s arrays are as the layout wrote them (no edits)
  bool recordsPending_ = false;  // info_.characterInfo is stale: the drawn layout skipped it
  Rect laidOutRect_{};
  float laidOutScale_ = 1.f;
  std::vector<TextSubMesh> subMeshes_;
  Event<>::Id atlasWatch_ = 0;
};

}  // namespace eng
