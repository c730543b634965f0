/*
 * Judges an address by its path text alone, without reading the disk, so even "a/../b" is refused.
 */
#include "engine/reflect/AssetAddress.h"

#include <filesystem>

namespace eng {

bool IsAssetAddress(const std::string& address) {
  const std::filesystem::path p(address);
  if (p.empty() || p.is_absolute() || p.has_root_name() || p.has_root_directory()) return false;
  for (const auto& part : p)
    if (part == "..") return false;
  return true;
}

}  // namespace eng
