#pragma once
// The registry of enum-keyed asset tables by enumeration type: a scene component kept
// across scene loads. The designers list the tables ("assetDictionaries": names of tables
// registered in the AssetDirectory as IAssetDictionary); the first table of an enumeration
// wins. The list is read once, before the first frame or at the first lookup.
#include <memory>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/Component.h"
#include "engine/reflect/AssetRef.h"
#include "framework/core/SingletonSlot.h"
#include "framework/kits/AssetDictionary.h"
#include "framework/kits/IAssetDictionary.h"

class AssetDictionaryManager : public eng::Component {
 public:
  std::vector<eng::AssetRef<IAssetDictionary>> assetDictionaries;
  static void Fields(eng::FieldTable<AssetDictionaryManager>& t) { ENG_FIELD_LIST(t, assetDictionaries); }

  // The stored instance, or the first one in the loaded scenes; never creates one.
  static AssetDictionaryManager* Instance();

  template <typename TEnum, typename TObject>
  AssetDictionary<TEnum, TObject>* GetDictionary() {
    InitializeDictionaries();
    auto it = dictionariesByEnumType.find(typeid(TEnum));
    if (it == dictionariesByEnumType.end()) return nullptr;
    return dynamic_cast<AssetDictionary<TEnum, TObject>*>(it->second.get());
  }
  template <typename TEnum, typename TObject>
  std::shared_ptr<TObject> GetItem(TEnum key) {
    auto* d = GetDictionary<TEnum, TObject>();
    return d ? d->GetItem(key) : nullptr;
  }
  template <typename TEnum, typename TObject>
  bool TryGetItem(TEnum key, std::shared_ptr<TObject>& result) {
    auto* d = GetDictionary<TEnum, TObject>();
    if (!d) {
      result = nullptr;
      return false;
    }
    return d->TryGetItem(key, result);
  }
  template <typename TEnum>
  bool HasDictionary() {
    InitializeDictionaries();
    return dictionariesByEnumType.count(typeid(TEnum)) != 0;
  }

  void InitializeDictionaries();

  void Awake() override;
  void Start() override { InitializeDictionaries(); }
  bool WantsUpdate() const override { return false; }

 private:
  static inline SingletonSlot<AssetDictionaryManager> slot_;
  std::unordered_map<std::type_index, std::shared_ptr<IAssetDictionary>> dictionariesByEnumType;
  bool initialized = false;
};
