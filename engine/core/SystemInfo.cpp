#include "engine/core/SystemInfo.h"

#include <cstdint>
#include <fstream>
#include <mutex>

#include <fmt/format.h>

namespace eng {

namespace {

std::mutex gMutex;
std::string gOverride;

std::uint64_t Fnv1a(std::string_view salt, std::string_view text) {
  std::uint64_t h = 1469598103934665603ull;
  for (std::string_view part : {salt, text})
    for (unsigned char c : part) {
      h ^= c;
      h *= 1099511628211ull;
    }
  return h;
}

std::string MachineId() {
  for (const char* file : {"/etc/machine-id", "/var/lib/dbus/machine-id"}) {
    std::ifstream in(file);
    std::string id;
    if (in && std::getline(in, id) && !id.empty()) return id;
  }
  return "no-machine-id";
}

}  // namespace

std::string SystemInfo::deviceUniqueIdentifier() {
  {
    std::lock_guard<std::mutex> lock(gMutex);
    if (!gOverride.empty()) return gOverride;
  }
  static const std::string id = [] {
    const std::string machine = MachineId();
    return fmt::format("{:016x}{:016x}", Fnv1a("dovaleth-device-a", machine), Fnv1a("dovaleth-device-b", machine));
  }();
  return id;
}

void SystemInfo::SetDeviceUniqueIdentifier(std::string id) {
  std::lock_guard<std::mutex> lock(gMutex);
  gOverride = std::move(id);
}

}  // namespace eng
