/*
 * Copies the settings of every text under this object into records, lets them be edited in bulk,
 * and writes them back on request. The order is refresh, select, edit, apply: the bulk setters
 * touch only the records, and a text changes only when its record is applied. Nearly all bulk work
 * goes through ForRecords, which visits either every record or just the selected ones.
 */
#include "ui/framework/TextReferenceManager.h"

#include "engine/core/GameObject.h"
#include "ui/framework/ReferenceCollectorPath.h"

namespace Game::Utilities {

// Visits records in list order and passes them by reference, so the callback edits them in place.
// It must not add or remove records, as that would invalidate the loop.
template <typename F>
void TextReferenceManager::ForRecords(bool selectedOnly, F f) {
  for (TextReferenceData& r : textReferences)
    if (!selectedOnly || r.isSelected) f(r);
}

void TextReferenceManager::RefreshReferences() {
  // Starts over from the texts as they are now: selections and edits not yet applied are dropped.
  textReferences.clear();
  for (eng::Text* text : gameObject()->GetComponentsInChildren<eng::Text>(true)) {
    TextReferenceData r;
    r.text = text;
    // The path is a snapshot; renaming or moving the object later does not change it until the
    // next refresh.
    r.path = GetObjectPath(text->transform());
    r.newTextContent = text->text();
    r.newFont = text->font();
    r.newFontSize = text->fontSize();
    r.newEnableAutoSizing = text->enableAutoSizing();
    r.newFontSizeMin = text->fontSizeMin();
    r.newFontSizeMax = text->fontSizeMax();
    r.newEnableWordWrapping = text->enableWordWrapping();
    r.newRichText = text->richText();
    r.newParseEscapeCharacters = text->parseEscapeCharacters();
    r.newEnableKerning = text->enableKerning();
    r.newRaycastTarget = text->raycastTarget();
    r.newMaskable = text->maskable();
    textReferences.push_back(std::move(r));
  }
}

std::string TextReferenceManager::GetObjectPath(const eng::Transform* t) const { return CollectorObjectPath(transform(), t); }

void TextReferenceManager::ApplyDataToText(TextReferenceData& r) {
  eng::Text* text = r.text.Get();
  if (!text) return;  // deleted since the refresh
  // The font is not among the record's stored fields, so a record loaded from data has none and
  // the text keeps its own until a refresh or SetSelectedFont fills it.
  if (r.newFont) text->SetFont(r.newFont);
  text->SetFontSize(r.newFontSize);
  text->SetEnableAutoSizing(r.newEnableAutoSizing);
  text->SetFontSizeMin(r.newFontSizeMin);
  text->SetFontSizeMax(r.newFontSizeMax);
  text->SetEnableWordWrapping(r.newEnableWordWrapping);
  text->SetRichText(r.newRichText);
  text->SetParseEscapeCharacters(r.newParseEscapeCharacters);
  text->SetEnableKerning(r.newEnableKerning);
  text->SetRaycastTarget(r.newRaycastTarget);
  text->SetMaskable(r.newMaskable);
}

void TextReferenceManager::ApplyAllProperties() {
  ForRecords(false, [this](TextReferenceData& r) { ApplyDataToText(r); });
}
// Applying does not clear the selection, so the same records can be edited and applied again.
void TextReferenceManager::ApplySelectedProperties() {
  ForRecords(true, [this](TextReferenceData& r) { ApplyDataToText(r); });
}

void TextReferenceManager::SelectAll(bool value) {
  ForRecords(false, [value](TextReferenceData& r) { r.isSelected = value; });
}

std::size_t TextReferenceManager::GetSelectedCount() const {
  std::size_t n = 0;
  // Each flag adds 0 or 1.
  for (const TextReferenceData& r : textReferences) n += r.isSelected;
  return n;
}

// Defines a pair of setters for one record field, one for all records and one for the selected
// ones. The names must match the declarations in the class, so a new property needs a record
// field, two declarations and a line below, plus its copy in RefreshReferences and
// ApplyDataToText.
#define DOVALETH_TEXT_SETTER(Name, member)                                                                  \
  void TextReferenceManager::SetAll##Name(bool v) { ForRecords(false, [v](TextReferenceData& r) { r.member = v; }); } \
  void TextReferenceManager::SetSelected##Name(bool v) { ForRecords(true, [v](TextReferenceData& r) { r.member = v; }); }
// This line, for example, defines SetAllAutoSizing and SetSelectedAutoSizing, both writing
// newEnableAutoSizing.
DOVALETH_TEXT_SETTER(AutoSizing, newEnableAutoSizing)
DOVALETH_TEXT_SETTER(WordWrapping, newEnableWordWrapping)
DOVALETH_TEXT_SETTER(RichText, newRichText)
DOVALETH_TEXT_SETTER(ParseEscapeCharacters, newParseEscapeCharacters)
DOVALETH_TEXT_SETTER(Kerning, newEnableKerning)
DOVALETH_TEXT_SETTER(RaycastTarget, newRaycastTarget)
DOVALETH_TEXT_SETTER(Maskable, newMaskable)
#undef DOVALETH_TEXT_SETTER

void TextReferenceManager::SetAllUIProperties(bool raycast, bool maskable) {
  SetAllRaycastTarget(raycast);
  SetAllMaskable(maskable);
}
void TextReferenceManager::SetSelectedUIProperties(bool raycast, bool maskable) {
  SetSelectedRaycastTarget(raycast);
  SetSelectedMaskable(maskable);
}
// An empty font is allowed and makes the selected records leave their texts' fonts alone when
// applied.
void TextReferenceManager::SetSelectedFont(std::shared_ptr<eng::FontAsset> font) {
  ForRecords(true, [&font](TextReferenceData& r) { r.newFont = font; });
}

}  // namespace Game::Utilities
