#pragma once
// The game's name and version as shown in logs and the settings screen.
#include <string>

namespace BuildInfo {
const char* GameName();
const char* Version();
// The store's package id of the app.
const char* PackageId();
// The store app's details link and the store's web page for an app; "{0}" takes the package id.
const char* StoreAppLinkScheme();
const char* StoreWebPage();
}  // namespace BuildInfo
