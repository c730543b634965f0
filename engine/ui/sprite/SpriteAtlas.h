#pragma once
// A set of sprites cut from one texture, read from a JSON index:
//
//   { "image": "icons.png", "pixelsPerUnit": 100,
//     "sprites": { "gem": { "rect": [x, y, w, h], "border": [l, b, r, t], "pivot": [0.5, 0.5] } } }
//
// Rectangles are in pixels from the image's top-left corner, as image tools show them;
// borders are left, bottom, right, top. An index without "image" describes placeholder art
// drawn at load: "size": [w, h] of the page and per sprite a "color" and a "shape" ("rect",
// "rounded", "circle", "diamond", "frame", "hand" pointing up, "landscape" framed hills and sun,
// "padlock" a closed lock).
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/ui/sprite/Sprite.h"

namespace eng {

class SpriteAtlas {
 public:
  // Null with the reason in `error` when the index or its image cannot be read; a sprite
  // whose rectangle leaves the image is left out with a warning.
  static std::shared_ptr<SpriteAtlas> Load(const std::string& indexPath, std::string& error);
  // The same from JSON text; `folder` is where "image" is looked for.
  static std::shared_ptr<SpriteAtlas> FromJson(const std::string& name, const std::string& json, const std::string& folder,
                                               std::string& error);

  const std::string& name() const { return name_; }
  const std::shared_ptr<TextureData>& texture() const { return texture_; }
  std::shared_ptr<Sprite> Find(const std::string& name) const;
  // Sprites in name order.
  const std::map<std::string, std::shared_ptr<Sprite>>& sprites() const { return sprites_; }

 private:
  std::string name_;
  std::shared_ptr<TextureData> texture_;
  std::map<std::string, std::shared_ptr<Sprite>> sprites_;
};

}  // namespace eng
