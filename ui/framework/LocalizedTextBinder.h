#pragma once
// Keeps a text showing the translation of `textKey`, again after every change of language.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/reflect/FieldTable.h"
#include "engine/ui/Text.h"

class LocalizedTextBinder : public eng::Component {
 public:
  eng::Ref<eng::Text> targetText;  // this object's text when empty
  std::string textKey;

  void Refresh();
  void Awake() override;
  void OnDestroy() override;

  bool WantsUpdate() const override { return false; }
  static void Fields(eng::FieldTable<LocalizedTextBinder>& t) { ENG_FIELD_LIST(t, targetText, textKey); }

 private:
  void OnLanguageChanged(std::string language);
  bool registered_ = false;
};
