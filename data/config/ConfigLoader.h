#pragma once
// Reads configuration assets from JSON files through their field tables.
//
// One file holds one asset: {"$type": "EraDataSO", <fields by name>}. An asset's id is its
// path under the configuration folder without ".json" ("eras/T0_E1"); other assets refer to
// it by that id (null for an unset reference), and every reference to one id is the same
// shared asset. Enumerations are written by name, vectors and colours as arrays of numbers,
// templates and pictures as address texts, sound clips as file names under the audio folder.
// Every problem is a ConfigLoadError naming the file and the field, raised while loading.
#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <tuple>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "data/config/ConfigField.h"
#include "data/config/ConfigLoadError.h"
#include "engine/reflect/FieldCodecs.h"

// Checks of a loaded asset beyond its fields' types (values that would later divide by zero,
// ids, references that must be set). Fails naming the file and the field.
class ConfigCheck {
 public:
  explicit ConfigCheck(std::string file) : file_(std::move(file)) {}
  [[noreturn]] void Fail(const std::string& field, const std::string& problem) const {
    throw ConfigLoadError(file_ + (field.empty() ? "" : ": " + field) + ": " + problem);
  }
  // Values the game divides by or counts down over.
  template <typename V>
  void Above0(const std::string& field, V value) const {
    if (!(value > V{})) Fail(field, "must be above 0");
  }
  template <typename V>
  void NotNegative(const std::string& field, V value) const {
    if (value < V{}) Fail(field, "must not be negative");
  }
  const std::string& file() const { return file_; }

 private:
  std::string file_;
};

// Asset types that a reference to T may also resolve to (the kinds derived from a base).
template <typename T>
struct ConfigDerivedAssets {
  using Types = std::tuple<>;
};

template <typename T>
concept HasOnLoaded = requires(T& t, const ConfigCheck& c) { t.OnLoaded(c); };

class ConfigLoader {
 public:
  struct Options {
    // Sound clips must name a file in this folder; empty: clips are not checked.
    std::filesystem::path audioFolder;
  };

  // One loaded asset, kept under its own type (and its base, for derived kinds).
  struct LoadedAsset {
    std::string id;
    std::string typeName;
    std::type_index type = typeid(void);
    std::shared_ptr<void> asset;
  };

  explicit ConfigLoader(std::filesystem::path root, Options options = {});
  ~ConfigLoader();
  ConfigLoader(const ConfigLoader&) = delete;
  ConfigLoader& operator=(const ConfigLoader&) = delete;

  const std::filesystem::path& root() const { return root_; }

  // The asset of that id as T, loading it and what it references on first use.
  template <ConfigAssetType T>
  std::shared_ptr<T> Load(const std::string& id);

  // Every file under the root, loaded and checked; the assets in load order.
  const std::vector<LoadedAsset>& LoadAll();
  const std::vector<LoadedAsset>& loaded() const { return all_; }

  // All loaded assets of type T (or derived from it), in load order.
  template <ConfigAssetType T>
  std::vector<std::shared_ptr<T>> AllOf() const {
    std::vector<std::shared_ptr<T>> out;
    for (auto& a : all_) {
      auto& views = assets_.at(a.id).views;
      auto it = views.find(std::type_index(typeid(T)));
      if (it != views.end()) out.push_back(std::static_pointer_cast<T>(it->second));
    }
    return out;
  }
  // Id of an asset loaded here (empty when it was not).
  std::string IdOf(const void* asset) const;

  // ---- used by the field codecs while a file is read
  void CheckReference(const std::string& id, eng::ReadContext& ctx) const;
  void CheckAudioClip(const std::string& address, eng::ReadContext& ctx);

 private:
  struct Entry {
    std::string typeName;
    bool loading = false;
    std::shared_ptr<void> primary;
    std::type_index primaryType = typeid(void);
    std::unordered_map<std::type_index, std::shared_ptr<void>> views;
  };
  eng::OrderedJson ReadFile(const std::string& id, std::string& typeName) const;
  std::string FileOf(const std::string& id) const;
  template <ConfigAssetType D>
  void ReadAs(const std::string& id, eng::OrderedJson& j, Entry& entry);
  template <ConfigAssetType D>
  static void StoreViews(Entry& entry, const std::shared_ptr<D>& asset);
  // Loads a file of any known $type (the list of asset types lives with LoadAll).
  void LoadAnyType(const std::string& id, const std::string& typeName);

  std::filesystem::path root_;
  Options options_;
  std::set<std::string> audioFiles_;
  bool audioScanned_ = false;
  std::map<std::string, Entry> assets_;
  std::vector<LoadedAsset> all_;
};

// ---------------------------------------------------------------- implementation

template <ConfigAssetType D>
void ConfigLoader::StoreViews(Entry& entry, const std::shared_ptr<D>& asset) {
  entry.views[std::type_index(typeid(D))] = asset;
  if constexpr (requires { typename D::BaseAsset; }) {
    using B = typename D::BaseAsset;
    entry.views[std::type_index(typeid(B))] = std::static_pointer_cast<B>(asset);
  }
}

template <ConfigAssetType D>
void ConfigLoader::ReadAs(const std::string& id, eng::OrderedJson& j, Entry& entry) {
  auto asset = std::make_shared<D>();
  const std::string file = FileOf(id);
  eng::ReadContext ctx;
  ctx.source = file;
  try {
    eng::ReadFields(j, *asset, ctx);
  } catch (const ConfigLoadError&) {
    throw;
  } catch (const eng::FieldError& e) {
    throw ConfigLoadError(e.what());
  }
  if constexpr (HasOnLoaded<D>) asset->OnLoaded(ConfigCheck(file));
  entry.primary = asset;
  entry.primaryType = std::type_index(typeid(D));
  StoreViews(entry, asset);
}

// Each asset type's reader is compiled once, in the type's .cpp: its header ends with
// DOVALETH_CONFIG_READER_EXTERN(T), its .cpp holds DOVALETH_CONFIG_READER(T). A unit that
// reads references to T only calls that reader (instantiating every reader wherever a
// reference is read made single units take minutes and gigabytes).
#define DOVALETH_CONFIG_READER_EXTERN(T) extern template std::shared_ptr<T> ConfigLoader::Load<T>(const std::string&)
#define DOVALETH_CONFIG_READER(T) template std::shared_ptr<T> ConfigLoader::Load<T>(const std::string&)

namespace config_detail {
// Makes a loader the one the field codecs use, for the life of the scope.
class CurrentLoaderScope {
 public:
  explicit CurrentLoaderScope(ConfigLoader* loader);
  ~CurrentLoaderScope();
  CurrentLoaderScope(const CurrentLoaderScope&) = delete;
  CurrentLoaderScope& operator=(const CurrentLoaderScope&) = delete;

 private:
  ConfigLoader* previous_;
};
}  // namespace config_detail

template <ConfigAssetType T>
std::shared_ptr<T> ConfigLoader::Load(const std::string& id) {
  config_detail::CurrentLoaderScope current(this);
  if (auto found = assets_.find(id); found != assets_.end()) {
    Entry& e = found->second;
    if (e.loading) throw ConfigLoadError(FileOf(id) + ": reference cycle through '" + id + "'");
    auto v = e.views.find(std::type_index(typeid(T)));
    if (v == e.views.end())
      throw ConfigLoadError(FileOf(id) + ": $type: is a " + e.typeName + ", expected a " + T::AssetType);
    return std::static_pointer_cast<T>(v->second);
  }
  std::string typeName;
  eng::OrderedJson j = ReadFile(id, typeName);
  j.erase("$type");
  Entry& entry = assets_[id];
  entry.typeName = typeName;
  entry.loading = true;
  try {
    bool matched = false;
    auto tryOne = [&](auto* tag) {
      using D = std::remove_pointer_t<decltype(tag)>;
      if (matched || typeName != D::AssetType) return;
      matched = true;
      ReadAs<D>(id, j, entry);
    };
    tryOne(static_cast<T*>(nullptr));
    std::apply([&](auto*... d) { (tryOne(d), ...); }, typename ConfigDerivedAssets<T>::Types{});
    if (!matched)
      throw ConfigLoadError(FileOf(id) + ": $type: is a " + typeName + ", expected a " + T::AssetType);
  } catch (...) {
    assets_.erase(id);
    throw;
  }
  Entry& done = assets_.at(id);
  done.loading = false;
  all_.push_back({id, typeName, done.primaryType, done.primary});
  return std::static_pointer_cast<T>(done.views.at(std::type_index(typeid(T))));
}
