#pragma once
// One row of the language screen: a toggle standing for one language name. Turning it on
// raises GameEventBus::OnLanguageSelected with that name.
#include <string>

#include "engine/core/Ref.h"
#include "engine/reflect/FieldTable.h"
#include "engine/ui/Text.h"
#include "ui/framework/ToggleEffector.h"

class UILanguageItem : public eng::Component {
 public:
  eng::Ref<ToggleEffector> m_switchAnimator;
  eng::Ref<eng::Text> textDisplay;
  std::string languageDescription;

  void SetLanguageDescription(const std::string& name);
  // On, without notifying, exactly when this row's language is the current one.
  void SetData();

  void Awake() override;
  void OnDestroy() override;

  bool WantsUpdate() const override { return false; }
  static void Fields(eng::FieldTable<UILanguageItem>& t) { ENG_FIELD_LIST(t, m_switchAnimator, textDisplay, languageDescription); }

 private:
  eng::Ref<ToggleEffector> subscribed_;
  eng::UIEvent<bool>::Handle handle_ = 0;
};
