/*
 * Claims a shared slot for one manager and indexes its listed tables by enumeration type on first
 * need.
 */
#include "framework/kits/AssetDictionaryManager.h"

#include "engine/core/Scene.h"
#include "engine/core/World.h"

AssetDictionaryManager* AssetDictionaryManager::Instance() { return slot_.Find(); }

void AssetDictionaryManager::Awake() {
  if (!slot_.Claim(this)) {
    // The whole object goes, along with its other components.
    eng::Object::Destroy(gameObject());
    return;
  }
  if (gameObject()->transform()->parent() == nullptr) eng::DontDestroyOnLoad(gameObject());
}

void AssetDictionaryManager::InitializeDictionaries() {
  if (initialized) return;
  dictionariesByEnumType.clear();
  for (auto& ref : assetDictionaries) {
    if (ref.empty()) continue;
    auto table = ref.Get();
    if (!table) continue;
    dictionariesByEnumType.try_emplace(table->EnumType(), table);
  }
  // Set even when a table could not be loaded, so a skipped table is not retried.
  initialized = true;
}
