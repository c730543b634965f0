/*
 * Serves templates at two levels: parsed files, shared through the current World, and inactive
 * objects built from them, kept by this library. An object request tries the live object first,
 * then the loaded template, and only then the disk.
 */
#include "gameplay/map/TemplateLibrary.h"

#include <filesystem>
#include <system_error>
#include <unordered_map>

#include "engine/core/Application.h"
#include "engine/core/World.h"
#include "engine/reflect/AssetAddress.h"

namespace {
// The templates this World has already loaded by address: the configuration's check of every
// level's road asks for the same few hundreds of times, and each answer is the one it had.
struct LoadedByAddress : eng::WorldService {
  explicit LoadedByAddress(eng::World&) {}
  std::unordered_map<std::string, std::shared_ptr<const eng::Template>> templates;
};
}  // namespace

bool TemplateLibrary::IsAssetAddress(const std::string& address) { return eng::IsAssetAddress(address); }

std::shared_ptr<const eng::Template> TemplateLibrary::LoadTemplate(const std::string& address, std::string* error) {
  // The address is checked before it is joined to the assets path or looked up.
  if (!IsAssetAddress(address)) {
    if (error) *error = "not an address inside the assets folder";
    return nullptr;
  }
  auto& loaded = eng::World::Current().Service<LoadedByAddress>().templates;
  if (auto it = loaded.find(address); it != loaded.end()) return it->second;
  const auto path = eng::Application::assetsPath() / (address + ".json");
  std::error_code ec;
  // Passing the error code makes a file system error come back as false instead of an exception.
  if (!std::filesystem::is_regular_file(path, ec)) {
    if (error) *error = "no template file " + path.string();
    return nullptr;
  }
  auto t = eng::Template::Load(path.string(), error);
  // Only successes are stored, so a failed address is tried again on the next request.
  if (t) loaded.emplace(address, t);
  return t;
}

eng::Transform* TemplateLibrary::Holder() {
  // The holder is created on first use and again if it has been destroyed.
  if (eng::GameObject* h = holder_.Get()) return h->transform();
  eng::Ref<eng::GameObject> h = eng::GameObject::Create("Templates", transform());
  if (!h) return nullptr;
  // Inactive, so the templates never wake: only their copies do.
  h->SetActive(false);
  holder_ = h;
  return h->transform();
}

eng::GameObject* TemplateLibrary::GetObject(const std::string& address, std::string* error) {
  if (auto it = objects_.find(address); it != objects_.end()) {
    if (eng::GameObject* go = it->second.Get()) return go;
    // The stored object has died, so its entry is dropped and a new one is built below.
    objects_.erase(it);
  }
  auto t = LoadTemplate(address, error);
  if (!t) return nullptr;
  eng::Transform* holder = Holder();
  if (holder == nullptr) {
    if (error) *error = "cannot create objects now";
    return nullptr;
  }
  // Created under the inactive holder, so it is inactive in the scene from the start.
  eng::Ref<eng::GameObject> go = eng::Instantiate(*t, holder);
  if (!go) {
    if (error) *error = "the template could not be instantiated";
    return nullptr;
  }
  go->SetName(t->rootName());
  objects_[address] = go;
  return go.Get();
}
