#include "engine/sdk/LocalRemoteConfigService.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>

#include "engine/core/Application.h"
#include "engine/reflect/FieldCodecs.h"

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

namespace {
TaskResult ResultOf(const StandIn::Answer& a) {
  switch (a.outcome) {
    case StandIn::Outcome::Succeed: return TaskResult::Completed;
    case StandIn::Outcome::Cancel: return TaskResult::Canceled;
    default: return TaskResult::Faulted;
  }
}
}  // namespace

LocalRemoteConfigService::LocalRemoteConfigService(World& world) : StandIn(world, "remote_config", true, true) {}

LocalRemoteConfigService::~LocalRemoteConfigService() { JoinWorkers(); }

std::string LocalRemoteConfigService::ToText(const json& v) {
  if (v.is_string()) return v.get<std::string>();
  if (v.is_null()) return {};
  return v.dump();
}

void LocalRemoteConfigService::SetDefaultsAsync(const nlohmann::ordered_json& defaults,
                                                std::function<void(TaskResult)> done) {
  std::vector<std::pair<std::string, std::string>> list;
  json args = json::array();
  if (defaults.is_object())
    for (auto it = defaults.begin(); it != defaults.end(); ++it) {
      list.emplace_back(it.key(), it->is_string() ? it->get<std::string>() : it->dump());
      args.push_back({it.key(), json::parse(it->dump())});
    }
  Call("SetDefaultsAsync", {{"defaults", std::move(args)}},
       [this, list = std::move(list), done = std::move(done)](const Answer& a) {
         const TaskResult r = ResultOf(a);
         if (r == TaskResult::Completed) {
           std::lock_guard lock(mutex_);
           defaults_ = list;
         }
         if (done) done(r);
       });
}

void LocalRemoteConfigService::FetchAsync(std::function<void(TaskResult)> done) {
  bool ok = Application::internetReachability() != NetworkReachability::NotReachable;
  json server;
  {
    std::lock_guard lock(mutex_);
    ok = ok && !fetchFails_;
    status_ = LastFetchStatus::Pending;
    server = server_;
  }
  Call("FetchAsync", json::object(), [this, ok, server = std::move(server), done = std::move(done)](const Answer& a) {
    TaskResult r = ResultOf(a);
    if (!ok && r == TaskResult::Completed) r = TaskResult::Faulted;
    // The server answers with its values as they were when the request was made.
    const json& values = a.result.is_object() ? a.result : server;
    {
      std::lock_guard lock(mutex_);
      status_ = r == TaskResult::Completed ? LastFetchStatus::Success : LastFetchStatus::Failure;
      if (r == TaskResult::Completed) {
        std::map<std::string, std::string> copy;
        for (auto it = values.begin(); it != values.end(); ++it) copy[it.key()] = ToText(*it);
        fetched_ = std::move(copy);
      }
    }
    if (done) done(r);
  });
}

LastFetchStatus LocalRemoteConfigService::lastFetchStatus() const {
  std::lock_guard lock(mutex_);
  return status_;
}

void LocalRemoteConfigService::ActivateAsync(std::function<void(TaskResult, bool)> done) {
  Call("ActivateAsync", json::object(), [this, done = std::move(done)](const Answer& a) {
    bool changed = false;
    const TaskResult r = ResultOf(a);
    if (r == TaskResult::Completed) {
      std::lock_guard lock(mutex_);
      if (fetched_) {
        changed = *fetched_ != active_;
        active_ = std::move(*fetched_);
        fetched_.reset();
      }
    }
    if (done) done(r, changed);
  });
}

ConfigValue LocalRemoteConfigService::GetValue(const std::string& key) {
  Record("GetValue", {{"key", key}});
  std::lock_guard lock(mutex_);
  if (auto it = active_.find(key); it != active_.end()) return ConfigValue{it->second, ValueSource::RemoteValue};
  for (const auto& [k, v] : defaults_)
    if (k == key) return ConfigValue{v, ValueSource::DefaultValue};
  return ConfigValue{};
}

void LocalRemoteConfigService::SetServerValues(json values) {
  std::lock_guard lock(mutex_);
  server_ = values.is_object() ? std::move(values) : json::object();
}

void LocalRemoteConfigService::SetFetchFails(bool fails) {
  std::lock_guard lock(mutex_);
  fetchFails_ = fails;
}

std::vector<std::pair<std::string, std::string>> LocalRemoteConfigService::Defaults() const {
  std::lock_guard lock(mutex_);
  return defaults_;
}

}  // namespace eng::sdk
