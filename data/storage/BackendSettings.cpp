/*
 * Builds the backend's connection settings in layers: the defaults of the settings type, then
 * backend.json in the profile folder, then environment variables, so the last source that gives a
 * usable value wins. The resulting address is then checked, and a refused one is cleared while the
 * reason stays in the problem field. Callers must therefore read an empty address as the backend
 * being off.
 */
#include "data/storage/BackendSettings.h"

#include <cstdlib>
#include <fstream>
#include <mutex>
#include <nlohmann/json.hpp>
#include <set>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/net/HttpClient.h"
#include "engine/reflect/JsonLimits.h"

namespace {
// Each refused address is reported once a process, not at every request.
void ReportRefused(const std::string& address, const std::string& problem) {
  static std::mutex mutex;
  static std::set<std::string> reported;
  {
    std::lock_guard<std::mutex> lock(mutex);
    // The insert tells whether the address is new. The lock covers only the set and is released
    // before the report is made.
    if (!reported.insert(address).second) return;
  }
  eng::CrashReports::Report("backend: the base address is refused, the backend stays off", problem);
}

// An empty variable counts as unset, so it can't blank a value from the file.
void FromEnv(const char* name, std::string& out) {
  if (const char* v = std::getenv(name); v && *v) out = v;
}
}  // namespace

BackendSettings BackendSettings::Load() {
  BackendSettings s;
  auto file = eng::Application::profilePath() / "backend.json";
  if (std::ifstream in(file); in) {
    std::string error;
    auto j = eng::ParseJsonBounded(in, error);
    if (j.is_object()) {
      // A key that is absent or not a string leaves the value as it was.
      auto text = [&](const char* key, std::string& out) {
        if (auto it = j.find(key); it != j.end() && it->is_string()) out = it->get<std::string>();
      };
      text("baseAddress", s.baseAddress);
      text("requestKey", s.requestKey);
      text("removalKey", s.removalKey);
      text("binaryMediaType", s.binaryMediaType);
      text("caFile", s.caFile);
      // Zero, negative or fractional numbers keep the default.
      if (auto it = j.find("timeoutMs"); it != j.end() && it->is_number_integer() && it->get<long long>() > 0)
        s.timeout = std::chrono::milliseconds(it->get<long long>());
      if (auto it = j.find("maxReplyBytes"); it != j.end() && it->is_number_integer() && it->get<long long>() > 0)
        s.maxReplyBytes = static_cast<std::size_t>(it->get<long long>());
    } else {
      eng::Log::Warning("backend.json is not a JSON object; the backend stays off");
    }
  }
  FromEnv("DOVALETH_BACKEND_URL", s.baseAddress);
  FromEnv("DOVALETH_BACKEND_KEY", s.requestKey);
  FromEnv("DOVALETH_BACKEND_REMOVAL_KEY", s.removalKey);
  FromEnv("DOVALETH_BACKEND_MEDIA_TYPE", s.binaryMediaType);
  FromEnv("DOVALETH_BACKEND_CA_FILE", s.caFile);
  if (const char* v = std::getenv("DOVALETH_BACKEND_TIMEOUT_MS"); v && std::atoll(v) > 0)
    s.timeout = std::chrono::milliseconds(std::atoll(v));
  if (const char* v = std::getenv("DOVALETH_BACKEND_MAX_REPLY_BYTES"); v && std::atoll(v) > 0)
    s.maxReplyBytes = static_cast<std::size_t>(std::atoll(v));
  if (!s.baseAddress.empty()) {
    // Checked after file and environment are merged, so an address from either is held to the same
    // rule.
    s.problem = eng::HttpClient::RefusedUrl(s.baseAddress);
    if (!s.problem.empty()) {
      ReportRefused(s.baseAddress, s.problem);
      s.baseAddress.clear();
    }
  }
  return s;
}
