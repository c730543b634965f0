#pragma once
// AssetDictionary<TEnum, TObject>: maps every non-negative value of an enumeration to one
// asset, so code and data name an asset by an enumeration value. Slot i belongs to the i-th
// valid key (keys sorted by value, stably); slots are bound to key positions, not names.
// A table file: {"pool": ["click_sfx", null, "coin_sfx"]} names assets of TObject in the
// World's AssetDirectory.
#include <algorithm>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/EnumTable.h"
#include "engine/reflect/AssetRef.h"
#include "framework/kits/IAssetDictionary.h"

template <typename TEnum, typename TObject>
class AssetDictionary : public IAssetDictionary {
  static_assert(std::is_enum_v<TEnum>);

 public:
  AssetDictionary() { ValidatePool(); }

  const std::vector<std::shared_ptr<TObject>>& Pool() const { return pool; }

  std::shared_ptr<TObject> GetItem(TEnum key) const {
    const int i = IndexOf(key);
    return i < 0 ? nullptr : pool[static_cast<std::size_t>(i)];
  }
  bool TryGetItem(TEnum key, std::shared_ptr<TObject>& result) const {
    result = GetItem(key);
    return result != nullptr;
  }
  bool HasItem(TEnum key) const { return GetItem(key) != nullptr; }

  static const std::vector<TEnum>& GetAllValidEnums() { return Cache().values; }
  static bool IsValidEnum(TEnum key) { return static_cast<long long>(key) >= 0; }

  std::type_index EnumType() const override { return typeid(TEnum); }
  std::type_index ObjectType() const override { return typeid(TObject); }
  std::vector<std::string> GetEnumNames() const override { return Cache().names; }
  int PoolSize() const override { return static_cast<int>(pool.size()); }
  std::shared_ptr<void> GetItem(int index) const override {
    if (index < 0 || index >= PoolSize()) return nullptr;
    return pool[static_cast<std::size_t>(index)];
  }
  // Editor operations: nothing at run time.
  void SetItem(int, std::shared_ptr<void>) override {}
  virtual void Rename() {}
  virtual std::string Extend() const { return "AssetDictionary/"; }

  // Run whenever the table is loaded: as many slots as valid keys, existing slots kept.
  void ValidatePool() {
    pool.resize(Cache().values.size());
  }

  // Reads {"pool": [name or null, ...]}; false with an error for a malformed file or an
  // unknown asset name (the table keeps its old slots then).
  bool LoadFromJson(const nlohmann::json& j, std::string& error) {
    if (!j.is_object() || !j.contains("pool") || !j["pool"].is_array()) {
      error = "a table needs a \"pool\" list";
      return false;
    }
    std::vector<std::shared_ptr<TObject>> slots;
    for (std::size_t i = 0; i < j["pool"].size(); ++i) {
      const auto& e = j["pool"][i];
      if (e.is_null()) {
        slots.push_back(nullptr);
        continue;
      }
      if (!e.is_string()) {
        error = "pool[" + std::to_string(i) + "]: expected an asset name or null";
        return false;
      }
      std::string why;
      auto asset = eng::World::Current().Service<eng::AssetDirectory>().Find<TObject>(e.get<std::string>(), &why);
      if (!asset) {
        error = "pool[" + std::to_string(i) + "]: " + why;
        return false;
      }
      slots.push_back(std::move(asset));
    }
    pool = std::move(slots);
    ValidatePool();
    return true;
  }

  // Tests and loaders fill slots directly.
  std::vector<std::shared_ptr<TObject>> pool;

 private:
  struct Caches {
    std::vector<TEnum> values;
    std::vector<std::string> names;
    std::unordered_map<long long, int> indexOf;
  };
  static const Caches& Cache() {
    static const Caches c = [] {
      Caches k;
      std::vector<typename eng::EnumTable<TEnum>::Entry> entries;
      for (const auto& e : eng::EnumTableOf<TEnum>())
        if (static_cast<long long>(e.value) >= 0) entries.push_back(e);
      std::stable_sort(entries.begin(), entries.end(), [](const auto& a, const auto& b) {
        return static_cast<long long>(a.value) < static_cast<long long>(b.value);
      });
      for (const auto& e : entries) {
        k.values.push_back(e.value);
        // The text of a value: names that share one value read the same (the first declared).
        k.names.emplace_back(eng::EnumName(e.value));
      }
      // When two names share a value, the later index wins.
      for (std::size_t i = 0; i < k.values.size(); ++i) k.indexOf[static_cast<long long>(k.values[i])] = static_cast<int>(i);
      return k;
    }();
    return c;
  }
  int IndexOf(TEnum key) const {
    if (static_cast<long long>(key) < 0) return -1;
    auto it = Cache().indexOf.find(static_cast<long long>(key));
    if (it == Cache().indexOf.end()) return -1;
    if (it->second < 0 || it->second >= PoolSize()) return -1;
    return it->second;
  }
};
