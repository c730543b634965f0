#pragma once
// The configuration asset types a file's "$type" may name when a whole folder is loaded. The
// types of data/config are always known; each folder above registers its own at start-up,
// beside its component types. Registering a type again is harmless.
#include <string>
#include <string_view>
#include <typeindex>

#include "data/config/ConfigLoader.h"

class ConfigAssetRegistry {
 public:
  using LoadFn = void (*)(ConfigLoader& loader, const std::string& id);

  template <ConfigAssetType T>
  static void Register() {
    Add(T::AssetType, std::type_index(typeid(T)), &LoadAs<T>);
  }
  // The loader of that type name; null when no folder registered it.
  static LoadFn Find(std::string_view typeName);

  template <ConfigAssetType T>
  static void LoadAs(ConfigLoader& loader, const std::string& id) {
    loader.Load<T>(id);
  }

 private:
  // Throws std::logic_error when another type already holds the name.
  static void Add(std::string_view typeName, std::type_index type, LoadFn load);
};
