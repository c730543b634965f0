#pragma once
// Loads content assets by address and keeps each one cached by its address; instantiates
// templates by address. A downloaded bundle on the device answers before the built-in content
// (assets/config/ under its ids, assets/templates/ under its names). Every load and
// instantiation holds a content handle until ClearCache, which also runs when the loader goes.
//
//   auto era = co_await AddressableAssetLoader::Instance()->LoadAssetAsync<EraDataSO>("Era_T2_E1");
//
// Configuration assets go through the configuration loader's field tables and checks (their
// references name built-in assets); templates are loaded as const eng::Template.
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <type_traits>
#include <typeindex>

#include "data/config/ConfigTextLoad.h"
#include "engine/async/Task.h"
#include "engine/async/Waits.h"
#include "engine/core/Log.h"
#include "engine/reflect/Template.h"
#include "framework/core/MonoSingleton.h"

class AddressableAssetLoader : public MonoSingleton<AddressableAssetLoader> {
 public:
  void Awake() override;
  void OnDestroy() override;
  bool WantsUpdate() const override { return false; }

  // The asset of that address as T, or none (an empty or unknown address, a failed load, or a
  // cached asset of another type). A second load of a cached address loads nothing.
  template <typename T>
  eng::Task<std::shared_ptr<T>> LoadAssetAsync(std::string address);
  // A new object from the template at that address under `parent`, or none. Not cached.
  eng::Task<eng::Ref<eng::GameObject>> InstantiateAsync(std::string address, eng::Ref<eng::Transform> parent = {});

  // Drops a cached asset and its handle; an address not cached changes nothing.
  void ReleaseAsset(const std::string& address);
  // Releases every handle still open and empties the cache.
  void ClearCache();

  bool IsCached(const std::string& address) const { return loadedAssets.count(address) != 0; }
  std::size_t handleCount() const { return operationHandles.size(); }

 private:
  struct Cached {
    std::type_index type = typeid(void);
    std::shared_ptr<const void> asset;
    std::uint64_t handle = 0;
  };
  // Where an address is read from: the entry text of a cached bundle, else the built-in id.
  struct Source {
    std::optional<std::string> text;
    std::string builtInId;
    bool failed = false;
  };
  Source Locate(const std::string& address);
  // A built-in configuration id stays inside the configuration folder (templates check their
  // own names).
  static bool IsConfigId(const std::string& id);
  std::uint64_t Open(const char* kind, const std::string& address);
  std::shared_ptr<const eng::Template> LoadTemplateNow(const std::string& address);
  template <typename T>
  std::shared_ptr<T> LoadNow(const std::string& address);

  std::map<std::string, Cached> loadedAssets;
  std::set<std::uint64_t> operationHandles;
};

// ---------------------------------------------------------------- implementation

ConfigLoader& AddressableBuiltInContent();

template <typename T>
std::shared_ptr<T> AddressableAssetLoader::LoadNow(const std::string& address) {
  if constexpr (std::is_same_v<T, const eng::Template>) {
    return LoadTemplateNow(address);
  } else {
    static_assert(ConfigAssetType<T>, "content assets are configuration assets or const eng::Template");
    Source source = Locate(address);
    if (source.failed) return nullptr;
    if (!source.text && !IsConfigId(source.builtInId)) {
      eng::Log::Warning("content: '{}' names no asset inside the configuration folder", address);
      return nullptr;
    }
    try {
      if (source.text) return LoadConfigAssetText<T>(AddressableBuiltInContent(), *source.text, "content:" + address);
      return AddressableBuiltInContent().Load<T>(source.builtInId);
    } catch (const ConfigLoadError& e) {
      eng::Log::Warning("content: cannot load '{}': {}", address, e.what());
      return nullptr;
    }
  }
}

template <typename T>
eng::Task<std::shared_ptr<T>> AddressableAssetLoader::LoadAssetAsync(std::string address) {
  if (address.empty()) co_return nullptr;
  if (auto it = loadedAssets.find(address); it != loadedAssets.end()) {
    if (it->second.type != std::type_index(typeid(T))) co_return nullptr;
    co_return std::const_pointer_cast<T>(std::static_pointer_cast<const T>(it->second.asset));
  }
  const std::uint64_t handle = Open("load", address);
  eng::Ref<AddressableAssetLoader> self(this);
  auto frame = eng::Yield();
  co_await frame;
  // The loader went while the load waited: its handles are released already.
  if (!self.Get()) co_return nullptr;
  std::shared_ptr<T> loaded = LoadNow<T>(address);
  if (!loaded) co_return nullptr;
  // Two loads of one address in flight: the later result replaces the earlier.
  Cached entry;
  entry.type = std::type_index(typeid(T));
  entry.asset = loaded;
  entry.handle = handle;
  loadedAssets[address] = std::move(entry);
  co_return loaded;
}
