#pragma once
// The game's name and version as shown in logs and the settings screen.
#include <string>

namespace BuildInfo {
const char* GameName();
const char* Version();
// The store's package id of the app.
const char* PackageId();
}  // namespace BuildInfo
