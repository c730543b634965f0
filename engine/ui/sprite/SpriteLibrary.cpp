/*
 * Scans a folder of .json atlas descriptions once and answers lookups from a map keyed by atlas
 * name. Find and Atlas both go through LoadAll, which does its work on the first call and returns
 * at once afterwards. SetFolder empties the map and re-arms the scan, so the next lookup reads the
 * new folder.
 */
#include "engine/ui/sprite/SpriteLibrary.h"

#include <filesystem>

#include "engine/core/Application.h"
#include "engine/core/Log.h"

namespace eng {

SpriteLibrary& SpriteLibrary::Instance() {
  static SpriteLibrary library;
  return library;
}

SpriteLibrary::SpriteLibrary() : folder_((Application::builtAssetsPath() / "ui" / "sprites").string()) {}

void SpriteLibrary::SetFolder(std::string folder) {
  folder_ = std::move(folder);
  // Atlases registered through Add are dropped here too and have to be added again if they are
  // still wanted.
  atlases_.clear();
  scanned_ = false;
}

void SpriteLibrary::Add(std::shared_ptr<SpriteAtlas> atlas) {
  if (atlas) atlases_[atlas->name()] = std::move(atlas);
}

void SpriteLibrary::LoadAll() {
  if (scanned_) return;
  scanned_ = true;
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator(folder_, ec)) {
    if (entry.path().extension() != ".json") continue;
    const std::string name = entry.path().stem().string();
    // An atlas added in code before the scan wins over a file of the same name.
    if (atlases_.count(name)) continue;
    std::string error;
    if (auto atlas = SpriteAtlas::Load(entry.path().string(), error)) atlases_[name] = atlas;
    else Log::Error("Sprite atlas not loaded: {}", error);
  }
}

std::shared_ptr<SpriteAtlas> SpriteLibrary::Atlas(const std::string& name, std::string* error) {
  LoadAll();
  auto it = atlases_.find(name);
  if (it != atlases_.end()) return it->second;
  if (error) *error = "no sprite atlas named '" + name + "' in " + folder_;
  return nullptr;
}

std::shared_ptr<Sprite> SpriteLibrary::Find(const std::string& name, std::string* error) {
  LoadAll();
  // Only the first slash splits: "hud/icons/close" asks atlas "hud" for the sprite "icons/close".
  if (const auto slash = name.find('/'); slash != std::string::npos) {
    auto atlas = Atlas(name.substr(0, slash), error);
    if (!atlas) return nullptr;
    if (auto s = atlas->Find(name.substr(slash + 1))) return s;
  } else {
    for (const auto& [atlasName, atlas] : atlases_)
      if (auto s = atlas->Find(name)) return s;
  }
  if (error) *error = "no sprite named '" + name + "'";
  return nullptr;
}

}  // namespace eng
