#pragma once
// The app's persistent data folder (the profile's data/): the save file and downloads.
// Names given to it are relative and stay inside it.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/storage/FileUtil.h"

namespace eng {

class DataFolder {
 public:
  static std::filesystem::path path();
  // The full path of a relative name ("saves/playerData.dat", a leading "/" allowed), or
  // nothing when the name would leave the folder (an absolute path elsewhere, "..").
  static std::optional<std::filesystem::path> Resolve(std::string_view relative);

  static bool Exists(std::string_view relative);
  static std::optional<std::vector<std::uint8_t>> ReadAllBytes(std::string_view relative, std::string* error = nullptr);
  static FileResult WriteAtomic(std::string_view relative, std::span<const std::uint8_t> data);
  static FileResult WriteAtomic(std::string_view relative, std::string_view text);
  static DeleteReport Delete(std::string_view relative);
  // Empties the folder (the folder itself stays); the rest of the profile is never touched.
  static DeleteReport Wipe();
};

}  // namespace eng
