#include "framework/core/BuildInfo.h"

namespace BuildInfo {
const char* GameName() { return "Dovaleth"; }
const char* Version() { return "0.1.0"; }
const char* PackageId() { return "com.dovaleth.game"; }
}  // namespace BuildInfo
