/*
 * Builds the settings in layers, with the profile file first and the environment over it, then
 * normalises and checks the resulting address, so the check covers whichever source won.
 */
#include "content/timeline/ContentSettings.h"

#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/net/HttpClient.h"
#include "engine/reflect/JsonLimits.h"

namespace {
// An unset or empty variable leaves the earlier value, so the environment can replace a file
// setting but not blank it.
void FromEnv(const char* name, std::string& out) {
  if (const char* v = std::getenv(name); v && *v) out = v;
}
}  // namespace

ContentSettings ContentSettings::Load() {
  ContentSettings s;
  const auto file = eng::Application::profilePath() / "content.json";
  if (std::ifstream in(file); in) {
    std::string error;
    auto j = eng::ParseJsonBounded(in, error);
    if (j.is_object()) {
      // A missing key or a value that is not a string keeps the default.
      auto text = [&](const char* key, std::string& out) {
        if (auto it = j.find(key); it != j.end() && it->is_string()) out = it->get<std::string>();
      };
      text("baseAddress", s.baseAddress);
      text("caFile", s.caFile);
    } else {
      eng::Log::Warning("content.json is not a JSON object; content downloads stay off");
    }
  }
  FromEnv("DOVALETH_CONTENT_URL", s.baseAddress);
  FromEnv("DOVALETH_CONTENT_CA_FILE", s.caFile);
  if (!s.baseAddress.empty()) {
    // An address ending in "data" becomes one ending in "data/", before the check sees it.
    if (s.baseAddress.back() != '/') s.baseAddress += '/';
    s.problem = eng::HttpClient::RefusedUrl(s.baseAddress);
    if (!s.problem.empty()) {
      eng::Log::Warning("content: the server address is refused, downloads stay off: {}", s.problem);
      s.baseAddress.clear();
    }
  }
  return s;
}
