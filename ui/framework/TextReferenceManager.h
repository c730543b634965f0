#pragma once
// An authoring helper on a screen's root: gathers every text below it (inactive ones too)
// into records that an author edits one by one or in bulk, then applies in one step (the
// content is shown for reference and never written back). Its commands run from the
// reference-collector developer tool, never in the game.
#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/reflect/FieldTable.h"
#include "engine/ui/Text.h"

namespace Game::Utilities {

struct TextReferenceData {
  eng::Ref<eng::Text> text;
  std::string path;
  bool isSelected = false;
  std::string newTextContent;
  std::shared_ptr<eng::FontAsset> newFont;  // empty: keep the text's font
  float newFontSize = 0.f;
  bool newEnableAutoSizing = false;
  float newFontSizeMin = 0.f;
  float newFontSizeMax = 0.f;
  bool newEnableWordWrapping = false;
  bool newRichText = false;
  bool newParseEscapeCharacters = false;
  bool newEnableKerning = false;
  bool newRaycastTarget = true;
  bool newMaskable = true;
  ENG_FIELDS(TextReferenceData, text, path, isSelected, newTextContent, newFontSize, newEnableAutoSizing, newFontSizeMin,
             newFontSizeMax, newEnableWordWrapping, newRichText, newParseEscapeCharacters, newEnableKerning,
             newRaycastTarget, newMaskable)
};

class TextReferenceManager : public eng::Component {
 public:
  std::vector<TextReferenceData> textReferences;

  void RefreshReferences();
  std::string GetObjectPath(const eng::Transform* t) const;
  void ApplyAllProperties();
  void ApplySelectedProperties();
  // Writes one record to its text: font when set, then size, auto-size with its bounds, word
  // wrapping, rich text, escapes, kerning, input and masking, in that order.
  void ApplyDataToText(TextReferenceData& r);
  void SelectAll(bool value);
  std::size_t GetSelectedCount() const;

  void SetAllAutoSizing(bool v);
  void SetSelectedAutoSizing(bool v);
  void SetAllWordWrapping(bool v);
  void SetSelectedWordWrapping(bool v);
  void SetAllRichText(bool v);
  void SetSelectedRichText(bool v);
  void SetAllParseEscapeCharacters(bool v);
  void SetSelectedParseEscapeCharacters(bool v);
  void SetAllKerning(bool v);
  void SetSelectedKerning(bool v);
  void SetAllRaycastTarget(bool v);
  void SetSelectedRaycastTarget(bool v);
  void SetAllMaskable(bool v);
  void SetSelectedMaskable(bool v);
  void SetAllUIProperties(bool raycast, bool maskable);
  void SetSelectedUIProperties(bool raycast, bool maskable);
  void SetSelectedFont(std::shared_ptr<eng::FontAsset> font);

  bool WantsUpdate() const override { return false; }
  static void Fields(eng::FieldTable<TextReferenceManager>& t) { ENG_FIELD_LIST(t, textReferences); }

 private:
  template <typename F>
  void ForRecords(bool selectedOnly, F f);
};

}  // namespace Game::Utilities
