#include "data/storage/BackendSettings.h"

#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/reflect/JsonLimits.h"

namespace {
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
      auto text = [&](const char* key, std::string& out) {
        if (auto it = j.find(key); it != j.end() && it->is_string()) out = it->get<std::string>();
      };
      text("baseAddress", s.baseAddress);
      text("requestKey", s.requestKey);
      text("removalKey", s.removalKey);
      text("binaryMediaType", s.binaryMediaType);
      text("caFile", s.caFile);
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
  return s;
}
