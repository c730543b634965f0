#pragma once
// A reference to an asset by name (a template, a configuration table, a clip). Data holds
// the name; Get() asks the World's asset directory, which finds registered assets by name
// and can load them on demand through a loader per type.
#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>

#include "engine/core/World.h"
#include "engine/reflect/FieldCodecs.h"
#include "engine/reflect/FieldTable.h"

namespace eng {

class AssetDirectory : public WorldService {
 public:
  explicit AssetDirectory(World&) {}

  template <typename T>
  void Add(const std::string& name, std::shared_ptr<T> asset) {
    entries_[Key{typeid(T), name}] = std::static_pointer_cast<void>(std::move(asset));
  }
  // Loads an asset of T by name when it is not registered yet (null with an error).
  template <typename T>
  void SetLoader(std::function<std::shared_ptr<T>(const std::string& name, std::string& error)> loader) {
    loaders_[typeid(T)] = [loader = std::move(loader)](const std::string& n, std::string& e) {
      return std::static_pointer_cast<void>(loader(n, e));
    };
  }
  template <typename T>
  std::shared_ptr<T> Find(const std::string& name, std::string* error = nullptr) {
    if (auto it = entries_.find(Key{typeid(T), name}); it != entries_.end()) return std::static_pointer_cast<T>(it->second);
    auto l = loaders_.find(typeid(T));
    std::string err;
    std::shared_ptr<void> loaded;
    if (l != loaders_.end()) loaded = l->second(name, err);
    else err = "no asset named '" + name + "'";
    if (!loaded) {
      if (error) *error = err;
      return nullptr;
    }
    entries_[Key{typeid(T), name}] = loaded;
    return std::static_pointer_cast<T>(loaded);
  }

 private:
  struct Key {
    std::type_index type;
    std::string name;
    bool operator==(const Key& o) const { return type == o.type && name == o.name; }
  };
  struct KeyHash {
    std::size_t operator()(const Key& k) const { return k.type.hash_code() ^ (std::hash<std::string>()(k.name) << 1); }
  };
  std::unordered_map<Key, std::shared_ptr<void>, KeyHash> entries_;
  std::unordered_map<std::type_index, std::function<std::shared_ptr<void>(const std::string&, std::string&)>> loaders_;
};

template <typename T>
class AssetRef {
 public:
  AssetRef() = default;
  explicit AssetRef(std::string name) : name_(std::move(name)) {}
  const std::string& name() const { return name_; }
  bool empty() const { return name_.empty(); }
  // The asset, or null (with the reason in `error`) when the name is empty or unknown.
  std::shared_ptr<T> Get(std::string* error = nullptr) const {
    if (name_.empty()) {
      if (error) *error = "no asset is set";
      return nullptr;
    }
    return World::Current().Service<AssetDirectory>().Find<T>(name_, error);
  }
  bool operator==(const AssetRef& o) const { return name_ == o.name_; }

 private:
  std::string name_;
};

template <typename T>
struct FieldCodec<AssetRef<T>> {
  template <typename J>
  static void Read(const J& j, AssetRef<T>& r, ReadContext& ctx) {
    if (j.is_null()) {
      r = AssetRef<T>();
      return;
    }
    if (!j.is_string()) ctx.Fail("expected an asset name or null, got " + JsonTypeName(j));
    r = AssetRef<T>(j.template get<std::string>());
  }
  static OrderedJson Write(const AssetRef<T>& r, const WriteContext&) {
    return r.empty() ? OrderedJson(nullptr) : OrderedJson(r.name());
  }
  static void Copy(const AssetRef<T>& from, AssetRef<T>& to, const CopyContext&) { to = from; }
};

}  // namespace eng
