#include "framework/kits/AssetDictionaryManager.h"

#include "engine/core/Scene.h"
#include "engine/core/World.h"

AssetDictionaryManager* AssetDictionaryManager::Instance() {
  if (instance_ == nullptr || instanceLife_.expired()) {
    AssetDictionaryManager* found = eng::FindFirstObjectByType<AssetDictionaryManager>();
    instance_ = found;
    instanceLife_ = found ? found->Lifetime() : eng::LifeToken{};
  }
  return instance_;
}

void AssetDictionaryManager::Awake() {
  if (instance_ != nullptr && !instanceLife_.expired() && instance_ != this) {
    eng::Object::Destroy(gameObject());
    return;
  }
  instance_ = this;
  instanceLife_ = Lifetime();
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
  initialized = true;
}
