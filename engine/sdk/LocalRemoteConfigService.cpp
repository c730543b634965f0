#include "engine/sdk/LocalRemoteConfigService.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>

#include "engine/core/Application.h"

namespace eng::sdk {

using nlohmann::json;

namespace {
std::string Trimmed(const std::string& s) {
  auto b = s.find_first_not_of(" \t\r\n");
  if (b == std::string::npos) return {};
  auto e = s.find_last_not_of(" \t\r\n");
  return s.substr(b, e - b + 1);
}

std::optional<double> ParseDouble(const std::string& text) {
  const std::string t = Trimmed(text);
  if (t.empty()) return std::nullopt;
  double v = 0;
  const char* first = t.data();
  if (*first == '+') ++first;
  auto [ptr, ec] = std::from_chars(first, t.data() + t.size(), v);
  if (ec != std::errc() || ptr != t.data() + t.size() || !std::isfinite(v)) return std::nullopt;
  return v;
}
}  // namespace

long long ConfigValue::LongValue() const {
  const std::string t = Trimmed(text);
  long long v = 0;
  const char* first = t.data();
  if (!t.empty() && *first == '+') ++first;
  auto [ptr, ec] = std::from_chars(first, t.data() + t.size(), v);
  if (ec == std::errc() && ptr == t.data() + t.size() && !t.empty()) return v;
  if (auto d = ParseDouble(t)) {
    if (*d >= 9.2e18 || *d <= -9.2e18) return 0;
    return static_cast<long long>(std::trunc(*d));
  }
  return 0;
}

double ConfigValue::DoubleValue() const { return ParseDouble(text).value_or(0.0); }

bool ConfigValue::BooleanValue() const {
  std::string t = Trimmed(text);
  std::transform(t.begin(), t.end(), t.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return t == "true" || t == "1" || t == "yes" || t == "on";
}

RemoteConfigService& RemoteConfig() { return World::Current().Service<LocalRemoteConfigService>(); }

LocalRemoteConfigService::LocalRemoteConfigService(World& world) : SdkStandIn(world, "remote_config") {}

LocalRemoteConfigService::~LocalRemoteConfigService() { StopWorker(); }

std::string LocalRemoteConfigService::ToText(const json& v) {
  if (v.is_string()) return v.get<std::string>();
  if (v.is_null()) return {};
  return v.dump();
}

void LocalRemoteConfigService::SetDefaultsAsync(const nlohmann::ordered_json& defaults,
                                                std::function<void(TaskResult)> done) {
  Record("SetDefaultsAsync", json::parse(defaults.dump()));
  json step = NextStep("SetDefaults");
  const bool ok = !Fails(step);
  std::vector<std::pair<std::string, std::string>> list;
  if (defaults.is_object())
    for (auto it = defaults.begin(); it != defaults.end(); ++it)
      list.emplace_back(it.key(), it->is_string() ? it->get<std::string>() : it->dump());
  Answer(step, On::Worker, [this, ok, list = std::move(list), done = std::move(done)] {
    if (ok) {
      std::lock_guard lock(mutex_);
      defaults_ = list;
    }
    if (done) done(ok ? TaskResult::Completed : TaskResult::Faulted);
  });
}

void LocalRemoteConfigService::FetchAsync(std::function<void(TaskResult)> done) {
  Record("FetchAsync");
  json step = NextStep("Fetch");
  bool ok = !Fails(step) && Application::internetReachability() != NetworkReachability::NotReachable;
  {
    std::lock_guard lock(mutex_);
    ok = ok && !fetchFails_;
    status_ = LastFetchStatus::Pending;
  }
  // The server answers with its values as they are when the request is made.
  std::map<std::string, std::string> values;
  json server = ScriptData("values");
  if (server.is_object())
    for (auto it = server.begin(); it != server.end(); ++it) values[it.key()] = ToText(*it);
  Answer(step, On::Worker, [this, ok, values = std::move(values), done = std::move(done)] {
    {
      std::lock_guard lock(mutex_);
      status_ = ok ? LastFetchStatus::Success : LastFetchStatus::Failure;
      if (ok) fetched_ = values;
    }
    if (done) done(ok ? TaskResult::Completed : TaskResult::Faulted);
  });
}

LastFetchStatus LocalRemoteConfigService::lastFetchStatus() const {
  std::lock_guard lock(mutex_);
  return status_;
}

void LocalRemoteConfigService::ActivateAsync(std::function<void(TaskResult, bool)> done) {
  Record("ActivateAsync");
  json step = NextStep("Activate");
  const bool ok = !Fails(step);
  Answer(step, On::Worker, [this, ok, done = std::move(done)] {
    bool changed = false;
    if (ok) {
      std::lock_guard lock(mutex_);
      if (fetched_) {
        changed = *fetched_ != active_;
        active_ = std::move(*fetched_);
        fetched_.reset();
      }
    }
    if (done) done(ok ? TaskResult::Completed : TaskResult::Faulted, changed);
  });
}

ConfigValue LocalRemoteConfigService::GetValue(const std::string& key) const {
  Record("GetValue", {{"key", key}});
  std::lock_guard lock(mutex_);
  if (auto it = active_.find(key); it != active_.end()) return ConfigValue{it->second, ValueSource::RemoteValue};
  for (const auto& [k, v] : defaults_)
    if (k == key) return ConfigValue{v, ValueSource::DefaultValue};
  return ConfigValue{};
}

void LocalRemoteConfigService::SetServerValues(json values) { SetScriptData("values", std::move(values)); }

void LocalRemoteConfigService::SetFetchFails(bool fails) {
  std::lock_guard lock(mutex_);
  fetchFails_ = fails;
}

std::vector<std::pair<std::string, std::string>> LocalRemoteConfigService::Defaults() const {
  std::lock_guard lock(mutex_);
  return defaults_;
}

}  // namespace eng::sdk
