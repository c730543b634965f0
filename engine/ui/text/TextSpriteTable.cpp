/*
 * Keeps a list of inline sprites with their layout metrics in ems, filled from JSON or by code.
 * Load reads a file and hands its text to FromJson, which resolves each row's sprite through the
 * sprite library and passes the row to Add, where missing metrics get their defaults. Rows live in
 * a vector, and a map gives the position of each name. Rows are replaced in place and never
 * removed, so a position stays valid once given out.
 */
#include "engine/ui/text/TextSpriteTable.h"

#include <charconv>
#include <filesystem>

#include <nlohmann/json.hpp>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/storage/FileUtil.h"
#include "engine/ui/sprite/SpriteLibrary.h"

namespace eng {

// Zero means "use the default" for the metrics from advance on. With scale 1 and a 64 by 32 sprite
// the aspect is 2, so height is 1, width 2, bearingX 0.05, bearingY 0.85 and advance 2.1.
void TextSpriteTable::Add(const std::string& name, std::shared_ptr<Sprite> sprite, float scale, float advance, float bearingX,
                          float bearingY, float width, float height) {
  TextSprite t;
  t.name = name;
  t.sprite = std::move(sprite);
  // Written as a negation so that NaN falls back to 1 too, along with zero and negative scales.
  if (!(scale > 0.f)) scale = 1.f;
  const float aspect = (t.sprite && t.sprite->rect().height > 0.f) ? t.sprite->rect().width / t.sprite->rect().height : 1.f;
  // A given height replaces the scale instead of being multiplied by it; the default width then
  // follows that height, while the default bearingX and the advance margin still follow the scale.
  t.height = height > 0.f ? height : scale;
  t.width = width > 0.f ? width : t.height * aspect;
  t.bearingX = bearingX != 0.f ? bearingX : 0.05f * scale;
  // A little under the baseline, as digits' neighbours sit a little under capitals' tops.
  t.bearingY = bearingY != 0.f ? bearingY : t.height * 0.85f;
  t.advance = advance > 0.f ? advance : t.width + 0.1f * scale;
  // A known name keeps its position, so indices already handed out now lead to the new row.
  if (auto it = byName_.find(name); it != byName_.end()) {
    sprites_[static_cast<std::size_t>(it->second)] = std::move(t);
    return;
  }
  // The size before the push is the new row's position. The push can move the whole vector, so a
  // pointer from Find must not be kept across an Add.
  byName_[name] = static_cast<int>(sprites_.size());
  sprites_.push_back(std::move(t));
}

// A leading '#' is read as a position and never falls back to the names: "#2" is the third row,
// and with two rows it gives -1.
int TextSpriteTable::IndexOf(const std::string& name) const {
  if (!name.empty() && name[0] == '#') {
    int i = -1;
    const auto r = std::from_chars(name.data() + 1, name.data() + name.size(), i);
    if (r.ec != std::errc() || i < 0 || static_cast<std::size_t>(i) >= sprites_.size()) return -1;
    return i;
  }
  auto it = byName_.find(name);
  return it == byName_.end() ? -1 : it->second;
}

const TextSprite* TextSpriteTable::Find(const std::string& name) const {
  const int i = IndexOf(name);
  return i < 0 ? nullptr : &sprites_[static_cast<std::size_t>(i)];
}

std::shared_ptr<TextSpriteTable> TextSpriteTable::FromJson(const std::string& json, std::string& error) {
  // With exceptions off, malformed JSON comes back as a discarded value, tested below.
  nlohmann::json j = nlohmann::json::parse(json, nullptr, false);
  if (j.is_discarded() || !j.is_object() || !j.contains("sprites") || !j["sprites"].is_array()) {
    error = "a text sprite table is an object with a \"sprites\" list";
    return nullptr;
  }
  auto table = std::make_shared<TextSpriteTable>();
  for (const auto& row : j["sprites"]) {
    if (!row.is_object() || !row.contains("name") || !row["name"].is_string()) {
      Log::Warning("Text sprite table: a row without a \"name\" is left out");
      continue;
    }
    const std::string name = row["name"].get<std::string>();
    const std::string spriteName = row.value("sprite", name);
    std::string err;
    auto sprite = SpriteLibrary::Instance().Find(spriteName, &err);
    // A row left out takes no position: if the second of three rows is unknown, the third becomes
    // "#1".
    if (!sprite) {
      Log::Warning("Text sprite '{}': {}", name, err);
      continue;
    }
    // A missing or non-numeric metric becomes 0, which Add turns into the default.
    auto num = [&](const char* key) { return row.contains(key) && row[key].is_number() ? row[key].get<float>() : 0.f; };
    table->Add(name, sprite, row.contains("scale") ? num("scale") : 1.f, num("advance"), num("bearingX"), num("bearingY"),
               num("width"), num("height"));
  }
  return table;
}

std::shared_ptr<TextSpriteTable> TextSpriteTable::Load(const std::string& path, std::string& error) {
  auto text = FileUtil::ReadAllText(path, &error);
  if (!text) {
    error = "cannot read text sprite table '" + path + "': " + error;
    return nullptr;
  }
  auto t = FromJson(*text, error);
  if (!t) error = path + ": " + error;
  return t;
}

std::shared_ptr<TextSpriteTable> TextSpriteTable::Default() {
  // Built on the first call and shared from then on. A failed load is kept as an empty table, so
  // the error is logged once and callers never get null.
  static std::shared_ptr<TextSpriteTable> table = [] {
    const auto path = (Application::builtAssetsPath() / "ui" / "text_sprites" / "Default.json").string();
    std::string error;
    auto t = Load(path, error);
    if (!t) {
      Log::Error("Default text sprites: {}", error);
      t = std::make_shared<TextSpriteTable>();
    }
    return t;
  }();
  return table;
}

}  // namespace eng
