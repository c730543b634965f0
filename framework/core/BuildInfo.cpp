#include "framework/core/BuildInfo.h"

namespace BuildInfo {
const char* GameName() { return "Dovaleth"; }
const char* Version() { return "0.1.0"; }
const char* PackageId() { return "com.dovaleth.game"; }
const char* StoreAppLinkScheme() { return "store://details?id={0}"; }
const char* StoreWebPage() { return "https://store.example.com/apps/details?id={0}"; }
}  // namespace BuildInfo
