/*
 * Replaces the whole set of rows on each spawn: old rows are destroyed, then each name gets a
 * clone that is named, filled, recorded and switched on. Recorded rows can later be refreshed in
 * place.
 */
#include "ui/screens/settings/LanguageItemSpawner.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "ui/screens/settings/LanguageName.h"

void LanguageItemSpawner::SpawnLanguageItems(const std::vector<std::string>& names) {
  ClearLanguageItems();
  eng::RectTransform* container = languageItemContainer.Get();
  UILanguageItem* row = languageItemTemplate.Get();
  // The old rows are already gone here, so a missing template or container leaves the list empty.
  if (!row || !container) return;
  for (const std::string& name : names) {
    UILanguageItem* item = eng::Instantiate(row, container).Get();
    if (!item) continue;
    eng::GameObject* go = item->gameObject();
    // Rows are found by path: named by the language's code, never by a name holding "/".
    std::string rowName = LanguageName::GetLanguageName(name);
    // With no known code the name itself is used, so "A/B" becomes "A_B".
    if (rowName == "notdefine") {
      rowName = name;
      std::replace(rowName.begin(), rowName.end(), '/', '_');
    }
    go->SetName(rowName);
    item->SetLanguageDescription(name);
    item->SetData();
    spawnedItems.emplace_back(item);
    // Last, so a clone of the inactive row appears only once it is named and filled.
    go->SetActive(true);
  }
}

void LanguageItemSpawner::ClearLanguageItems() {
  std::vector<eng::Ref<UILanguageItem>> items;
  // Empties the member before anything is destroyed, so code that runs during destruction does not
  // meet a half-cleared list.
  items.swap(spawnedItems);
  for (eng::Ref<UILanguageItem>& r : items)
    if (UILanguageItem* item = r.Get()) eng::Object::DestroyImmediate(item->gameObject());
}

void LanguageItemSpawner::RefreshAllItems() {
  for (eng::Ref<UILanguageItem>& r : spawnedItems)
    if (UILanguageItem* item = r.Get()) item->SetData();
}
