/*
 * Switches a text between numbered states, each hiding it or showing it with a translated key.
 * SetupState remembers the number so that OnLanguageChanged can run the same state again.
 */
#include "ui/framework/LocalizedTextStateHandle.h"

#include "engine/core/GameObject.h"
#include "framework/shell/GameEventBus.h"
#include "framework/shell/TextUtility.h"

void LocalizedTextStateHandle::OnValidate() {
  if (!textComponent) textComponent = gameObject()->GetComponent<eng::Text>();
}

void LocalizedTextStateHandle::Awake() {
  GameEventBus::OnLanguageChanged.Register(this, &LocalizedTextStateHandle::OnLanguageChanged);
}

void LocalizedTextStateHandle::OnDestroy() {
  GameEventBus::OnLanguageChanged.UnRegister(this, &LocalizedTextStateHandle::OnLanguageChanged);
}

void LocalizedTextStateHandle::OnLanguageChanged(std::string) { SetupState(currentIndex); }

void LocalizedTextStateHandle::SetupState(int stateIndex) {
  const LocalizedTextStateData* s = FindState(localizedTextDataList, stateIndex);
  if (s == nullptr) return;
  // Stored only for a state that exists, and before the text check, so an unknown number keeps the
  // earlier state for the next language change.
  currentIndex = stateIndex;
  eng::Text* text = textComponent.Get();
  if (text == nullptr) return;
  if (!s->Enable) {
    text->SetEnabled(false);
    return;
  }
  text->SetEnabled(true);
  if (!s->Key.empty()) text->SetText(TextUtility::GetI2(s->Key));
}
