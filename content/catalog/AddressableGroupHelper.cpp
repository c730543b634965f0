/*
 * Judges content addresses by their text alone. SyncAssetFromAddress asks IsNoAsset first, then
 * RefusedAddress, and loads only when the returned reason is empty.
 */
#include "content/catalog/AddressableGroupHelper.h"

#include <filesystem>

bool AddressableGroupHelper::IsNoAsset(const NullableText& address) {
  return !address || address->empty() || *address == "N/A" || *address == "None";
}

std::string AddressableGroupHelper::RefusedAddress(std::string_view address) {
  if (address.empty()) return "empty address";
  if (address.find('\\') != std::string_view::npos) return "address '" + std::string(address) + "' holds a back-slash";
  if (address.front() == '/' || std::filesystem::path(address).is_absolute())
    return "address '" + std::string(address) + "' is rooted";
  // The `<=` catches a trailing slash: for "eras/" (size 5) start reaches 5, and the empty last
  // part is refused.
  for (std::size_t start = 0; start <= address.size();) {
    std::size_t end = address.find('/', start);
    if (end == std::string_view::npos) end = address.size();
    const std::string_view part = address.substr(start, end - start);
    if (part.empty() || part == "." || part == "..")
      return "address '" + std::string(address) + "' has an empty, '.' or '..' part";
    start = end + 1;
  }
  return {};
}
