/*
 * Puts a stored style on a text, or takes one from it. Both methods give up quietly when there is
 * no text, and swallow standard exceptions so that a failure does not reach the caller.
 */
#include "ui/framework/TextStyleStateHandler.h"

#include "engine/core/GameObject.h"

void TextStyleStateHandler::OnValidate() {
  if (!textComponent) textComponent = gameObject()->GetComponent<eng::Text>();
}

void TextStyleStateHandler::SetTextState(int index) {
  try {
    eng::Text* text = textComponent.Get();
    if (text == nullptr || stateDataList.empty()) return;
    if (index < 0 || index >= static_cast<int>(stateDataList.size())) return;
    const TextStyleStateData* s = nullptr;
    // Matches the Index field, not the place in the list; when two records share a number, the
    // first wins.
    for (const TextStyleStateData& d : stateDataList)
      if (d.Index == index) {
        s = &d;
        break;
      }
    if (s == nullptr) return;
    text->SetColor(s->Color);
    // Colour and enabled state are written every time, whereas an empty material or a size of 0
    // keeps what the previous style left.
    if (!s->Material.empty()) text->SetMaterial(s->Material);
    text->SetEnabled(s->Enabled);
    if (s->FontSize > 0.f) text->SetFontSize(s->FontSize);
  } catch (const std::exception&) {
    // A style that cannot be applied leaves what was already set.
  }
}

void TextStyleStateHandler::Reset() {
  try {
    OnValidate();
    eng::Text* text = textComponent.Get();
    if (text == nullptr) return;
    // Replaces all earlier styles. The values follow the struct's field order, with Enabled before
    // Index.
    stateDataList = {TextStyleStateData{text->enabled(), 0, text->color(), text->material(), text->fontSize()}};
  } catch (const std::exception&) {
  }
}
