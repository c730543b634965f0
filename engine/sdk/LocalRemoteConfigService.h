#pragma once
// The local remote-configuration service. The server's values are the "result" object of
// the FetchAsync answer in sdk/remote_config.json, or what a test sets with SetServerValues.
// A fetch copies them as they are then; an activation makes that copy active. Answers come
// on the service's own thread.
//
// Script (see StandIn.h): "SetDefaultsAsync", "FetchAsync", "ActivateAsync" may "fail",
// "cancel", wait or "never" answer. A fetch also fails without internet and while the
// failure switch is on.
#include <map>
#include <mutex>
#include <optional>

#include "engine/sdk/RemoteConfigService.h"
#include "engine/sdk/StandIn.h"

namespace eng::sdk {

class LocalRemoteConfigService final : public RemoteConfigService, public StandIn {
 public:
  explicit LocalRemoteConfigService(World& world);
  ~LocalRemoteConfigService() override;

  void SetDefaultsAsync(const nlohmann::ordered_json& defaults, std::function<void(TaskResult)> done) override;
  void FetchAsync(std::function<void(TaskResult)> done) override;
  LastFetchStatus lastFetchStatus() const override;
  void ActivateAsync(std::function<void(TaskResult, bool)> done) override;
  ConfigValue GetValue(const std::string& key) override;

  // The server side.
  void SetServerValues(nlohmann::json values);
  void SetFetchFails(bool fails);
  // Defaults as registered (text form), in order.
  std::vector<std::pair<std::string, std::string>> Defaults() const;

  // Numbers and flags as their JSON text, texts as they are.
  static std::string ToText(const nlohmann::json& v);

 private:
  mutable std::mutex mutex_;
  std::vector<std::pair<std::string, std::string>> defaults_;
  std::optional<std::map<std::string, std::string>> fetched_;
  std::map<std::string, std::string> active_;
  nlohmann::json server_ = nlohmann::json::object();
  LastFetchStatus status_ = LastFetchStatus::Pending;
  bool fetchFails_ = false;
};

}  // namespace eng::sdk
