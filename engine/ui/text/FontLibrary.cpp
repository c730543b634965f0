/*
 * Builds fonts by name from JSON files and keeps both the fonts and their opened faces for reuse.
 * Find and Default lead into Load, which checks the font cache, reads the description, gets its
 * faces through Face and calls itself for each fallback. A missing regular face fails the font,
 * while a missing bold face or fallback only logs a warning.
 */
#include "engine/ui/text/FontLibrary.h"

#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

#include "engine/core/Application.h"
#include "engine/core/Log.h"

namespace eng {

namespace {

constexpr const char* kDejaVuRegular = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
constexpr const char* kDejaVuBold = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

// Relative paths are taken from the built assets folder, not from the working directory.
std::string ResolvePath(const std::string& file) {
  std::filesystem::path p(file);
  if (p.is_absolute()) return file;
  return (Application::builtAssetsPath() / p).string();
}

}  // namespace

FontLibrary& FontLibrary::Instance() {
  static FontLibrary library;
  return library;
}

FontLibrary::FontLibrary() : folder_((Application::builtAssetsPath() / "ui" / "fonts").string()) {}

std::shared_ptr<FontFace> FontLibrary::Face(const std::string& path, std::string& error) {
  const std::string full = ResolvePath(path);
  // Keyed by the resolved path, so a relative and an absolute spelling that resolve to the same
  // string share one face. Failures are not stored, and the next request tries the file again.
  if (auto it = faces_.find(full); it != faces_.end()) return it->second;
  auto face = FontFace::Load(full, error);
  if (face) faces_[full] = face;
  return face;
}

void FontLibrary::Add(std::shared_ptr<FontAsset> font) {
  if (font) fonts_[font->name()] = std::move(font);
}

std::shared_ptr<FontAsset> FontLibrary::Find(const std::string& name, std::string* error) {
  std::string err;
  auto font = Load(name, err, 0);
  if (!font && error) *error = err;
  return font;
}

std::shared_ptr<FontAsset> FontLibrary::Load(const std::string& name, std::string& error, int depth) {
  // Comes before the name checks, so a font registered with Add is found whatever its name.
  if (auto it = fonts_.find(name); it != fonts_.end()) return it->second;
  // The requested font is depth 0, so descriptions are read down to depth 8, nine levels in all.
  if (depth > 8) {
    error = "font '" + name + "': fallback chain too deep (does it name itself?)";
    return nullptr;
  }
  // The name becomes a file name in the font folder, so anything that could form a path out of it
  // is refused.
  if (name.empty() || name.find("..") != std::string::npos || name.find('/') != std::string::npos) {
    error = "bad font name '" + name + "'";
    return nullptr;
  }
  const std::filesystem::path file = std::filesystem::path(folder_) / (name + ".json");
  std::ifstream in(file);
  if (!in) {
    error = "no font named '" + name + "' (" + file.string() + ")";
    return nullptr;
  }
  nlohmann::json j;
  try {
    // Parsing throws on malformed JSON; the exception ends here as an error text.
    j = nlohmann::json::parse(in);
  } catch (const std::exception& e) {
    error = file.string() + ": " + e.what();
    return nullptr;
  }
  if (!j.is_object() || !j.contains("regular") || !j["regular"].is_string()) {
    error = file.string() + ": \"regular\" must name a font file";
    return nullptr;
  }
  auto regular = Face(j["regular"].get<std::string>(), error);
  if (!regular) {
    error = file.string() + ": " + error;
    return nullptr;
  }
  std::shared_ptr<FontFace> bold;
  if (j.contains("bold") && j["bold"].is_string()) {
    std::string boldError;
    bold = Face(j["bold"].get<std::string>(), boldError);
    if (!bold) Log::Warning("{}: bold face not loaded, bold text is drawn heavier instead: {}", file.string(), boldError);
  }
  auto font = std::make_shared<FontAsset>(name, regular, bold);
  // Registered before its fallbacks load, so a chain that comes back to it ends here.
  fonts_[name] = font;
  if (j.contains("fallbacks") && j["fallbacks"].is_array()) {
    for (const auto& f : j["fallbacks"]) {
      if (!f.is_string()) continue;
      std::string fbError;
      auto fb = Load(f.get<std::string>(), fbError, depth + 1);
      // A font that lists itself gets itself back from the cache, and AddFallback ignores it.
      if (fb) font->AddFallback(fb);
      else Log::Warning("{}: fallback font not loaded: {}", file.string(), fbError);
    }
  }
  return font;
}

// Returns null when neither the description nor the DejaVu file can be loaded, so callers have to
// allow for that.
std::shared_ptr<FontAsset> FontLibrary::Default() {
  std::string error;
  if (auto font = Load("Default", error, 0)) return font;
  Log::Error("Default font: {}; using DejaVu Sans directly", error);
  std::string faceError;
  auto regular = Face(kDejaVuRegular, faceError);
  if (!regular) {
    Log::Error("DejaVu Sans not found: {}", faceError);
    return nullptr;
  }
  // A null bold face is accepted; bold text then uses the regular face with synthetic bold.
  auto font = std::make_shared<FontAsset>("Default", regular, Face(kDejaVuBold, faceError));
  // Stored under the same name, so later calls find it in Load and the error is not logged again.
  fonts_["Default"] = font;
  return font;
}

}  // namespace eng
