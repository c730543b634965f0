#pragma once
// The fonts of the game by name. A font is described by a JSON file under assets/ui/fonts/
// ("regular" and optional "bold" font files, absolute or relative to assets/, and
// "fallbacks", names of other fonts); faces are opened once and shared. "Default" is the
// font of text components that name none.
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>

#include "engine/ui/text/FontAsset.h"

namespace eng {

class FontLibrary {
 public:
  static FontLibrary& Instance();

  // The font of that name, loaded on first use; null with the reason in `error`.
  std::shared_ptr<FontAsset> Find(const std::string& name, std::string* error = nullptr);
  // The default font; a font set up in code when the default file is missing, so text
  // still lays out (with the reason logged).
  std::shared_ptr<FontAsset> Default();
  // A face by file, shared between fonts.
  std::shared_ptr<FontFace> Face(const std::string& path, std::string& error);
  // Registers a font made in code (tests, tools).
  void Add(std::shared_ptr<FontAsset> font);

  void SetFontFolder(std::string folder) { folder_ = std::move(folder); }
  const std::string& fontFolder() const { return folder_; }

 private:
  FontLibrary();
  std::shared_ptr<FontAsset> Load(const std::string& name, std::string& error, int depth);

  std::string folder_;
  std::unordered_map<std::string, std::shared_ptr<FontAsset>> fonts_;
  std::unordered_map<std::string, std::shared_ptr<FontFace>> faces_;
};

}  // namespace eng
