#pragma once
// A field that holds either an asset directly or an enumeration key resolved through the
// asset-table registry (the resolved asset is cached until SetEnum/SetDirect).
#include <memory>
#include <stdexcept>

#include "framework/kits/AssetDictionaryManager.h"

enum class ReferenceMode { Direct = 0, Dictionary = 1 };

template <typename TEnum, typename TObject>
class AssetReference {
 public:
  AssetReference() = default;
  explicit AssetReference(std::shared_ptr<TObject> direct) : directReference(std::move(direct)) {}
  explicit AssetReference(TEnum key) : mode(ReferenceMode::Dictionary), enumKey(key) {}

  // In Dictionary mode this needs a registry in the loaded scenes (std::logic_error without).
  std::shared_ptr<TObject> Value() {
    if (mode == ReferenceMode::Direct) return directReference;
    if (!directReference) {
      AssetDictionaryManager* m = AssetDictionaryManager::Instance();
      if (m == nullptr) throw std::logic_error("AssetReference: no AssetDictionaryManager in the loaded scenes");
      directReference = m->GetItem<TEnum, TObject>(enumKey);
    }
    return directReference;
  }
  bool IsValid() { return Value() != nullptr; }
  bool IsDirect() const { return mode == ReferenceMode::Direct; }
  ReferenceMode Mode() const { return mode; }

  void SetDirect(std::shared_ptr<TObject> obj) {
    mode = ReferenceMode::Direct;
    directReference = std::move(obj);
    enumKey = TEnum{};
  }
  void SetEnum(TEnum key) {
    mode = ReferenceMode::Dictionary;
    enumKey = key;
    directReference.reset();
  }

  explicit operator bool() { return IsValid(); }

 private:
  ReferenceMode mode = ReferenceMode::Direct;
  TEnum enumKey{};
  std::shared_ptr<TObject> directReference;
};
