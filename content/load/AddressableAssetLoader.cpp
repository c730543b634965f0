/*
 * Finds content by address and hands it out, with a content handle opened for each request. Locate
 * decides the source: a cached bundle entry's text if there is one, otherwise a built-in id.
 * Asynchronous requests open their handle first, wait one frame, and only then read, so they must
 * check that the loader still exists. The cache and the handle set are shared state: ReleaseAsset
 * and ClearCache have to keep both in step.
 */
#include "content/load/AddressableAssetLoader.h"

#include <filesystem>
#include <utility>

#include "data/config/ConfigHolder.h"
#include "engine/content/ContentSystem.h"
#include "engine/reflect/FieldCodecs.h"
#include "engine/reflect/JsonLimits.h"

namespace {
eng::ContentSystem& Content() { return eng::World::Current().Service<eng::ContentSystem>(); }

}  // namespace

// Refuses an empty id, a backslash, an absolute path and ".." anywhere, so "heroes/a" passes while
// "../a" and even "a..b" do not.
bool AddressableAssetLoader::IsConfigId(const std::string& id) {
  return !id.empty() && id.find("..") == std::string::npos && id.find('\\') == std::string::npos &&
         !std::filesystem::path(id).is_absolute();
}

ConfigLoader& AddressableBuiltInContent() { return eng::World::Current().Service<ConfigService>().Content(); }

void AddressableAssetLoader::Awake() {
  MonoSingleton::Awake();
  if (gameObject()->ParentObject() == nullptr) eng::DontDestroyOnLoad(gameObject());
}

void AddressableAssetLoader::OnDestroy() { ClearCache(); }

std::uint64_t AddressableAssetLoader::Open(const char* kind, const std::string& address) {
  const std::uint64_t handle = Content().OpenHandle(kind, address);
  operationHandles.insert(handle);
  return handle;
}

AddressableAssetLoader::Source AddressableAssetLoader::Locate(const std::string& address) {
  Source source;
  eng::ContentLocation where;
  std::string error;
  // Three outcomes: an error marks the source failed, text means the device has the entry, and
  // neither sends the caller to the built-in id.
  source.text = Content().ReadCachedEntry(address, &where, &error);
  if (!error.empty()) {
    eng::Log::Warning("content: cannot load '{}': {}", address, error);
    source.failed = true;
    return source;
  }
  // Not on the device: the built-in content under the entry's name (or the address itself).
  source.builtInId = where.entry.empty() ? address : where.entry;
  return source;
}

std::shared_ptr<const eng::Template> AddressableAssetLoader::LoadTemplateNow(const std::string& address) {
  Source source = Locate(address);
  if (source.failed) return nullptr;
  std::string error;
  std::shared_ptr<const eng::Template> loaded;
  if (source.text) {
    eng::OrderedJson j = eng::ParseJsonBounded<eng::OrderedJson>(*source.text, error);
    if (!j.is_discarded()) loaded = eng::Template::FromJson(j, "content:" + address, &error);
  } else {
    loaded = eng::Template::LoadNamed(source.builtInId, &error);
  }
  if (!loaded) eng::Log::Warning("content: cannot load the template '{}': {}", address, error);
  return loaded;
}

eng::Task<eng::Ref<eng::GameObject>> AddressableAssetLoader::InstantiateAsync(std::string address,
                                                                               eng::Ref<eng::Transform> parent) {
  if (address.empty()) co_return nullptr;
  // Remembered before the wait, because afterwards a destroyed parent looks the same as one never
  // given, and only the latter may create a root object.
  const bool hadParent = static_cast<bool>(parent.Get());
  Open("instantiate", address);
  eng::Ref<AddressableAssetLoader> self(this);
  auto frame = eng::Yield();
  co_await frame;
  if (!self.Get()) co_return nullptr;
  // A parent destroyed while the template loaded takes no new child.
  if (hadParent && !parent.Get()) co_return nullptr;
  auto t = LoadTemplateNow(address);
  if (!t) co_return nullptr;
  co_return eng::Instantiate(*t, parent.Get());
}

void AddressableAssetLoader::ReleaseAsset(const std::string& address) {
  auto it = loadedAssets.find(address);
  if (it == loadedAssets.end()) return;
  // The handle is read through the iterator, so the cache entry must be erased last. Removing it
  // from the set keeps ClearCache from handling it again.
  Content().ReleaseHandle(it->second.handle);
  operationHandles.erase(it->second.handle);
  loadedAssets.erase(it);
}

void AddressableAssetLoader::ClearCache() {
  // Content() needs a current world; when none is left, as can happen on destruction, only the
  // loader's own records are emptied.
  if (eng::World::CurrentOrNull() != nullptr) {
    auto& content = Content();
    for (std::uint64_t h : operationHandles)
      if (content.IsHandleValid(h)) content.ReleaseHandle(h);
  }
  operationHandles.clear();
  loadedAssets.clear();
}
