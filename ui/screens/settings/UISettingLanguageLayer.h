#pragma once
// The language screen: a row per offered language; a pick only records the pending choice,
// Apply makes it the game's language and tells the rest of the game.
#include <string>

#include "engine/core/Ref.h"
#include "engine/reflect/FieldTable.h"
#include "engine/ui/widgets/Button.h"
#include "ui/framework/LayerBase.h"
#include "ui/screens/settings/LanguageItemSpawner.h"

class UISettingLanguageLayer : public LayerBase {
 public:
  eng::Ref<eng::Button> applyButton;
  eng::Ref<LanguageItemSpawner> languageItems;
  std::string pendingLanguage;

  void Awake() override;
  void OnDestroy() override;
  using LayerBase::InitData;
  void InitData() override;

  void OnLanguageSelected(std::string language) { pendingLanguage = std::move(language); }
  void OnApplyButtonClicked();

  static void Fields(eng::FieldTable<UISettingLanguageLayer>& t) {
    t.Base<LayerBase>();
    ENG_FIELD_LIST(t, applyButton, languageItems);
  }
};
