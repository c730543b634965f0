/*
 * Answers questions about the device from host files, environment variables and system calls, with
 * overrides held in one mutex-guarded state. The identifier, API level and platform look first at
 * what a setter stored, then at a weaker source, and end in a fixed fallback. The identifier's
 * chain is the longest: pinned text, cached hash, two machine-id files, then a random seed in the
 * profile. The remaining queries keep no state and read the host again on each call.
 */
#include "engine/core/SystemInfo.h"

#include <sys/utsname.h>
#include <unistd.h>

#include <cctype>
#include <cstdlib>
#include <fstream>
#include <mutex>
#include <optional>
#include <sstream>
#include <thread>

#include <openssl/evp.h>

#include "engine/core/Application.h"
#include "engine/core/Guid.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/storage/FileUtil.h"

namespace eng {

namespace {

// Part of the hash input, so changing it changes the computed identifier on hosts that set no salt
// of their own.
constexpr std::string_view kDefaultSalt = "dovaleth.device-id.v1";
constexpr int kDefaultApiLevel = 34;

// Holds the overrides and the cached identifier, read and written under the mutex. An empty
// pinnedId, an apiLevel of 0 and an empty optional each mean that nothing is set.
struct State {
  std::mutex mutex;
  std::string pinnedId;
  std::optional<std::string> computedId;
  std::optional<std::string> salt;
  int apiLevel = 0;
  std::optional<DevicePlatform> platform;
};

// A function-local static is built on first use, so it is ready even for a caller that runs during
// static initialization.
State& S() {
  static State s;
  return s;
}

// Text of nothing but spaces comes back empty. The casts matter because isspace is undefined for
// negative char values.
std::string Trim(std::string s) {
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.pop_back();
  std::size_t b = 0;
  while (b < s.size() && std::isspace(static_cast<unsigned char>(s[b]))) ++b;
  return s.substr(b);
}

// A missing file and a blank first line give the same empty answer, so callers simply move on to
// their next source.
std::optional<std::string> ReadFirstLine(const char* path) {
  std::ifstream in(path);
  std::string line;
  if (!in || !std::getline(in, line)) return std::nullopt;
  line = Trim(line);
  if (line.empty()) return std::nullopt;
  return line;
}

// The caller must hold the state mutex. It is not recursive, so code already under the lock has to
// use this and not deviceIdSalt(). A variable that is set but empty counts as unset.
std::string SaltLocked(State& s) {
  if (s.salt) return *s.salt;
  if (const char* env = std::getenv("DOVALETH_DEVICE_ID_SALT"); env && *env) return env;
  return std::string(kDefaultSalt);
}

// A random seed kept in the profile, for hosts without a machine id.
std::optional<std::string> ProfileSeed() {
  // Without a current World the profile is not consulted, and the caller gets no seed for now.
  if (!World::CurrentOrNull()) return std::nullopt;
  const auto file = Application::sdkPath() / "device_seed";
  if (auto text = FileUtil::ReadAllText(file)) {
    std::string t = Trim(*text);
    if (!t.empty()) return t;
  }
  std::string seed = Guid::NewGuid().ToString('N');
  // The seed is handed out only once it is stored. An unsaved one would give a different
  // identifier on the next run.
  if (FileResult r = FileUtil::WriteAtomic(file, seed); !r) {
    Log::Warning("device id: cannot keep the device seed: {}", r.error);
    return std::nullopt;
  }
  return seed;
}

}  // namespace

// Hashes salt, newline and machine id in that order; changing the order or the separator changes
// the resulting identifiers. Any failed step yields unsupportedIdentifier in place of a partial
// digest.
std::string SystemInfo::HashMachineId(std::string_view machineId, std::string_view salt) {
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int len = 0;
  EVP_MD_CTX* ctx = EVP_MD_CTX_new();
  bool ok = ctx && EVP_DigestInit_ex(ctx, EVP_sha256(), nullptr) == 1 &&
            EVP_DigestUpdate(ctx, salt.data(), salt.size()) == 1 &&
            EVP_DigestUpdate(ctx, "\n", 1) == 1 &&  // keeps ("ab","c") apart from ("a","bc")
            EVP_DigestUpdate(ctx, machineId.data(), machineId.size()) == 1 &&
            EVP_DigestFinal_ex(ctx, digest, &len) == 1;
  EVP_MD_CTX_free(ctx);
  if (!ok) return std::string(unsupportedIdentifier);
  static constexpr char kHex[] = "0123456789abcdef";
  std::string out;
  out.reserve(len * 2);
  // 128 bits, 32 hex digits: the length of a phone's identifier.
  for (unsigned i = 0; i < len && i < 16; ++i) {
    // High half first: the byte 0xAF becomes "af", and 16 bytes make 32 digits.
    out.push_back(kHex[digest[i] >> 4]);
    out.push_back(kHex[digest[i] & 15]);
  }
  return out;
}

std::string SystemInfo::deviceUniqueIdentifier() {
  State& s = S();
  std::lock_guard lock(s.mutex);
  // The pinned text is tested before the cache and never written to it, so unpinning brings the
  // computed value straight back.
  if (!s.pinnedId.empty()) return s.pinnedId;
  if (s.computedId) return *s.computedId;
  std::optional<std::string> machineId = ReadFirstLine("/etc/machine-id");
  if (!machineId) machineId = ReadFirstLine("/var/lib/dbus/machine-id");
  if (!machineId) machineId = ProfileSeed();
  if (!machineId) return std::string(unsupportedIdentifier);  // not cached: a later call may do better
  // Later calls return this copy without touching the files, until SetDeviceIdSalt drops it.
  s.computedId = HashMachineId(*machineId, SaltLocked(s));
  return *s.computedId;
}

void SystemInfo::SetDeviceUniqueIdentifier(std::string id) {
  State& s = S();
  std::lock_guard lock(s.mutex);
  s.pinnedId = std::move(id);
}

std::string SystemInfo::deviceIdSalt() {
  State& s = S();
  std::lock_guard lock(s.mutex);
  return SaltLocked(s);
}

void SystemInfo::SetDeviceIdSalt(std::string salt) {
  State& s = S();
  std::lock_guard lock(s.mutex);
  if (salt.empty()) s.salt.reset();
  else s.salt = std::move(salt);
  // The cached identifier was hashed with the previous salt, so it has to be computed anew. A
  // pinned identifier is unaffected.
  s.computedId.reset();
}

std::string SystemInfo::operatingSystem() {
  std::string out = "Linux";
  utsname u{};
  if (::uname(&u) == 0) out = std::string(u.sysname) + " " + u.release;
  std::ifstream in("/etc/os-release");
  std::string line;
  while (std::getline(in, line)) {
    if (line.rfind("PRETTY_NAME=", 0) == 0) {
      // 12 is the length of "PRETTY_NAME=". Quotes are removed only as a pair, and the size test
      // keeps a lone quote from being counted as both ends.
      std::string v = line.substr(12);
      if (v.size() >= 2 && v.front() == '"' && v.back() == '"') v = v.substr(1, v.size() - 2);
      if (!v.empty()) out += " / " + v;
      break;
    }
  }
  return out;
}

int SystemInfo::androidApiLevel() {
  State& s = S();
  std::lock_guard lock(s.mutex);
  if (s.apiLevel > 0) return s.apiLevel;
  if (const char* env = std::getenv("DOVALETH_ANDROID_API_LEVEL"); env && *env) {
    char* end = nullptr;
    const long v = std::strtol(env, &end, 10);
    // The whole text must be a number from 1 to 999: "33" gives 33, while "33x", "0" and "1000"
    // fall through to the default.
    if (end && *end == '\0' && v > 0 && v < 1000) return static_cast<int>(v);
  }
  return kDefaultApiLevel;
}

void SystemInfo::SetAndroidApiLevel(int level) {
  State& s = S();
  std::lock_guard lock(s.mutex);
  // Negative levels are stored as 0 too, which hands the choice back to the variable or the
  // default.
  s.apiLevel = level > 0 ? level : 0;
}

DevicePlatform SystemInfo::platform() {
  State& s = S();
  std::lock_guard lock(s.mutex);
  if (s.platform) return *s.platform;
  if (const char* env = std::getenv("DOVALETH_PLATFORM"); env && *env) {
    const std::string_view name = env;
    if (name == "IPhonePlayer") return DevicePlatform::IPhonePlayer;
    if (name == "OSXPlayer") return DevicePlatform::OSXPlayer;
  }
  return DevicePlatform::Android;
}

void SystemInfo::SetPlatform(DevicePlatform platform) {
  State& s = S();
  std::lock_guard lock(s.mutex);
  s.platform = platform;
}

void SystemInfo::ResetPlatform() {
  State& s = S();
  std::lock_guard lock(s.mutex);
  s.platform.reset();
}

std::string SystemInfo::deviceModel() {
  const auto vendor = ReadFirstLine("/sys/class/dmi/id/sys_vendor");
  const auto product = ReadFirstLine("/sys/class/dmi/id/product_name");
  // A vendor without a product name is not enough; that case goes on to the machine type from
  // uname.
  if (vendor && product) return *vendor + " " + *product;
  if (product) return *product;
  utsname u{};
  if (::uname(&u) == 0) return std::string("Linux ") + u.machine;
  return "Linux";
}

int SystemInfo::systemMemorySize() {
  const long pages = ::sysconf(_SC_PHYS_PAGES), pageSize = ::sysconf(_SC_PAGE_SIZE);
  if (pages <= 0 || pageSize <= 0) return 0;
  // Widened before multiplying so that the byte count fits where long has 32 bits. For example,
  // 1048576 pages of 4096 bytes give 4096.
  return static_cast<int>(static_cast<long long>(pages) * pageSize / (1024 * 1024));
}

int SystemInfo::processorCount() {
  const unsigned n = std::thread::hardware_concurrency();
  // The standard lets hardware_concurrency return 0 when the count is unknown, hence the second
  // source and the floor of 1.
  if (n > 0) return static_cast<int>(n);
  const long c = ::sysconf(_SC_NPROCESSORS_ONLN);
  return c > 0 ? static_cast<int>(c) : 1;
}

std::string SystemInfo::processorType() {
  std::ifstream in("/proc/cpuinfo");
  std::string line;
  while (std::getline(in, line)) {
    // The first processor's entry stands for all of them. Where no such line exists, the machine
    // type from uname is the answer.
    if (line.rfind("model name", 0) == 0) {
      const auto colon = line.find(':');
      if (colon != std::string::npos) return Trim(line.substr(colon + 1));
    }
  }
  utsname u{};
  if (::uname(&u) == 0) return u.machine;
  return "unknown";
}

}  // namespace eng
