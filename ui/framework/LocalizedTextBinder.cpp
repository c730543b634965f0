/*
 * Writes the translation of textKey into the text on Awake and again on each language event. Only
 * a binder that found a text registers, and registered_ lets OnDestroy undo just that.
 */
#include "ui/framework/LocalizedTextBinder.h"

#include "engine/core/GameObject.h"
#include "framework/shell/GameEventBus.h"
#include "framework/shell/TextUtility.h"

void LocalizedTextBinder::Awake() {
  if (!targetText) targetText = gameObject()->GetComponent<eng::Text>();
  if (!targetText) return;
  Refresh();
  GameEventBus::OnLanguageChanged.Register(this, &LocalizedTextBinder::OnLanguageChanged);
  registered_ = true;
}

void LocalizedTextBinder::OnDestroy() {
  if (registered_) GameEventBus::OnLanguageChanged.UnRegister(this, &LocalizedTextBinder::OnLanguageChanged);
  registered_ = false;
}

// The language name is not needed: GetI2 is asked again by key.
void LocalizedTextBinder::OnLanguageChanged(std::string) { Refresh(); }

void LocalizedTextBinder::Refresh() {
  // GetI2 reads "\n" in a term as a line break.
  if (eng::Text* text = targetText.Get()) text->SetText(TextUtility::GetI2(textKey));
}
