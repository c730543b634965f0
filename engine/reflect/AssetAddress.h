#pragma once
// Addresses of built-in resources named by data (downloaded content, view keys): only
// relative paths inside the assets folder, so an absolute path, a root name or ".." is no
// address at all and fails like a missing resource.
#include <string>

namespace eng {
bool IsAssetAddress(const std::string& address);
}  // namespace eng
