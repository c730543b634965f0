/*
 * Serves view templates by key, from the loaded_ map when it can and otherwise from a JSON file. A
 * load checks the key, reads the file on a worker, builds the object under the inactive holder and
 * remembers it. Failures to find, read or build a template all end in the same MissingMessage
 * exception, with details going to the log.
 */
#include "ui/framework/views/ResourcesAssetProvider.h"

#include <optional>
#include <stdexcept>

#include "engine/async/RunOnWorker.h"
#include "engine/core/Log.h"
#include "engine/reflect/AssetAddress.h"
#include "engine/reflect/FieldCodecs.h"
#include "engine/reflect/Template.h"

std::string ResourcesAssetProvider::MissingMessage(const std::string& key) {
  return "[UI Core] Không tìm thấy Asset với key: " + key;
}

eng::Transform* ResourcesAssetProvider::Holder() {
  if (eng::GameObject* h = holder_.Get()) return h->transform();
  eng::Ref<eng::GameObject> h = eng::GameObject::Create("UIAssetTemplates");
  if (!h) return nullptr;
  // Switched off before any template is placed under it, so that none of them becomes active in
  // the hierarchy.
  h->SetActive(false);
  holder_ = h;
  return h->transform();
}

namespace {
struct ReadResult {
  bool ok = false;
  eng::OrderedJson json;
  std::string error;
};
}  // namespace

eng::Task<UIAssetHandle<eng::GameObject>> ResourcesAssetProvider::LoadObjectAsync(std::string key,
                                                                                  eng::CancellationToken ct) {
  ct.ThrowIfCancellationRequested();
  // An entry whose reference is empty counts as a miss, and the template is then built again.
  if (auto it = loaded_.find(key); it != loaded_.end() && it->second) {
    UIAssetHandle<eng::GameObject> cached;
    cached.Asset = it->second;
    co_return cached;
  }
  std::optional<std::filesystem::path> path;
  if (eng::IsAssetAddress(key)) path = eng::Template::PathOfName(key);
  if (!path) throw std::runtime_error(MissingMessage(key));
  const std::filesystem::path file = *path;
  // The file is read off the main thread; objects are only built back on it.
  auto readFile = [file] {
    ReadResult r;
    // With the error code a failed file check gives false instead of throwing. The error text then
    // stays empty, which is how a missing file is told apart below from one that could not be
    // read: only the latter is logged.
    std::error_code ec;
    if (std::filesystem::is_regular_file(file, ec)) r.ok = eng::ReadJsonFile(file, r.json, r.error);
    return r;
  };
  eng::Task<ReadResult> reading = eng::RunOnWorker(std::move(readFile), ct);
  ReadResult read = co_await reading;
  if (!read.ok) {
    if (!read.error.empty()) eng::Log::Error("view template '{}': {}", key, read.error);
    throw std::runtime_error(MissingMessage(key));
  }
  std::string error;
  std::shared_ptr<const eng::Template> tpl = eng::Template::FromJson(read.json, file.string(), &error);
  eng::Transform* holder = Holder();
  eng::Ref<eng::GameObject> go;
  if (tpl && holder != nullptr) go = eng::Instantiate(*tpl, holder);
  if (!go) {
    eng::Log::Error("view template '{}': {}", key, error);
    throw std::runtime_error(MissingMessage(key));
  }
  // Stored only after a successful build, so a key that failed is tried afresh next time.
  loaded_[key] = go;
  UIAssetHandle<eng::GameObject> handle;
  handle.Asset = go;
  co_return handle;
}

eng::GameObject* ResourcesAssetProvider::InstantiateObject(eng::GameObject* templateObject, eng::Transform* parent) {
  if (templateObject == nullptr) return nullptr;
  eng::Ref<eng::GameObject> copy = eng::Instantiate(templateObject, parent);
  if (copy) copy->SetActive(true);  // the template waits inactive; its copies live
  return copy.Get();
}
