#pragma once
// Builds the language screen's rows, one per language name of `languages`, cloned from a
// row kept inactive in the screen, under a container.
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/reflect/FieldTable.h"
#include "engine/reflect/Template.h"
#include "engine/ui/RectTransform.h"
#include "ui/screens/settings/UILanguageItem.h"

class LanguageItemSpawner : public eng::Component {
 public:
  std::vector<std::string> languages;
  eng::Ref<UILanguageItem> languageItemTemplate;
  eng::Ref<eng::RectTransform> languageItemContainer;
  std::vector<eng::Ref<UILanguageItem>> spawnedItems;

  void Spawn() { SpawnLanguageItems(languages); }
  void SpawnLanguageItems(const std::vector<std::string>& names);
  // Destroys every row at once (not at the end of the frame).
  void ClearLanguageItems();
  void RefreshAllItems();

  bool WantsUpdate() const override { return false; }
  static void Fields(eng::FieldTable<LanguageItemSpawner>& t) {
    ENG_FIELD_LIST(t, languages, languageItemTemplate, languageItemContainer);
  }
};
