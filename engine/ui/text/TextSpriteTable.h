#pragma once
// The sprites a text can show inline with <sprite name=gem> (or <sprite=N> by position).
// Each is laid out as a glyph: sized from the text's point size, sitting on the baseline,
// with an advance. A JSON table under assets/ui/text_sprites/:
//
//   { "sprites": [ { "name": "gem", "sprite": "icons/gem",
//                    "scale": 1, "advance": 1.1, "bearingX": 0.05, "bearingY": 0.85,
//                    "width": 1.0, "height": 1.0 } ] }
//
// Metrics are in ems of the text's size and all optional: by default the sprite is one em
// tall (times "scale"), as wide as its aspect gives, dips a little under the baseline and
// advances by its width plus a tenth of an em.
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/ui/sprite/Sprite.h"

namespace eng {

struct TextSprite {
  std::string name;
  std::shared_ptr<Sprite> sprite;
  // Ems: left of the pen, top above the baseline, drawn width and height, pen advance.
  float bearingX = 0.f, bearingY = 0.f, width = 0.f, height = 0.f, advance = 0.f;
};

class TextSpriteTable {
 public:
  // Null with the reason in `error`; a row whose sprite is unknown is left out with a warning.
  static std::shared_ptr<TextSpriteTable> Load(const std::string& path, std::string& error);
  static std::shared_ptr<TextSpriteTable> FromJson(const std::string& json, std::string& error);
  // The table the text components use when they name none (assets/ui/text_sprites/Default.json);
  // empty, with the reason logged, when that file is missing.
  static std::shared_ptr<TextSpriteTable> Default();

  // Adds a row; metrics left at 0 take the defaults above.
  void Add(const std::string& name, std::shared_ptr<Sprite> sprite, float scale = 1.f, float advance = 0.f,
           float bearingX = 0.f, float bearingY = 0.f, float width = 0.f, float height = 0.f);
  // By name, or "#N" for the row at position N; null when absent.
  const TextSprite* Find(const std::string& name) const;
  int IndexOf(const std::string& name) const;
  const TextSprite& At(int index) const { return sprites_[static_cast<std::size_t>(index)]; }
  std::size_t size() const { return sprites_.size(); }

 private:
  std::vector<TextSprite> sprites_;
  std::unordered_map<std::string, int> byName_;
};

}  // namespace eng
