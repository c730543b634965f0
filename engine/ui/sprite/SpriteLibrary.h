#pragma once
// Every sprite atlas under assets/ui/sprites/, found by name: "atlas/sprite", or a bare
// sprite name looked up across the atlases in name order. Atlases load on first use.
#include <map>
#include <memory>
#include <string>

#include "engine/ui/sprite/SpriteAtlas.h"

namespace eng {

class SpriteLibrary {
 public:
  static SpriteLibrary& Instance();

  // Null with the reason in `error` when there is no such sprite.
  std::shared_ptr<Sprite> Find(const std::string& name, std::string* error = nullptr);
  std::shared_ptr<SpriteAtlas> Atlas(const std::string& name, std::string* error = nullptr);
  // Adds (or replaces) an atlas made in code.
  void Add(std::shared_ptr<SpriteAtlas> atlas);

  void SetFolder(std::string folder);
  const std::string& folder() const { return folder_; }

 private:
  SpriteLibrary();
  void LoadAll();

  std::string folder_;
  bool scanned_ = false;
  std::map<std::string, std::shared_ptr<SpriteAtlas>> atlases_;
};

}  // namespace eng
