/*
 * Links a toggle to a language name in both directions: switching on broadcasts the name, and
 * SetData mirrors the current language back silently, so refreshing rows never counts as a
 * selection.
 */
#include "ui/screens/settings/UILanguageItem.h"

#include "engine/i18n/Localization.h"
#include "framework/shell/GameEventBus.h"

void UILanguageItem::Awake() {
  ToggleEffector* e = m_switchAnimator.Get();
  if (!e) return;
  subscribed_ = e;
  handle_ = e->OnValueChanged.AddListener(this, [this](bool on) {
    // The name is read when the toggle fires, so later changes to it count.
    if (on) GameEventBus::OnLanguageSelected.Invoke(languageDescription);
  });
}

void UILanguageItem::OnDestroy() {
  if (ToggleEffector* e = subscribed_.Get()) e->OnValueChanged.RemoveListener(handle_);
  handle_ = 0;
}

void UILanguageItem::SetLanguageDescription(const std::string& name) {
  languageDescription = name;
  if (eng::Text* t = textDisplay.Get()) t->SetText(name);
}

void UILanguageItem::SetData() {
  if (ToggleEffector* e = m_switchAnimator.Get())
    e->SetIsOnWithoutNotify(languageDescription == eng::Localization::Current().CurrentLanguage());
}
