#pragma once
// The local remote-configuration service. The server's values are the "values" object of
// sdk/remote_config.json (or what a test sets). A fetch copies them as they are then; an
// activation makes that copy active. Answers arrive on the service's thread.
//
// Script: "SetDefaults", "Fetch", "Activate" steps may "fail", "delay" or "never". A fetch
// also fails without internet and while the failure switch is on.
#include <map>
#include <mutex>
#include <optional>

#include "engine/core/World.h"
#include "engine/sdk/RemoteConfigService.h"

namespace eng::sdk {

class LocalRemoteConfigService final : public RemoteConfigService, public SdkStandIn, public WorldService {
 public:
  explicit LocalRemoteConfigService(World& world);
  ~LocalRemoteConfigService() override;

  void SetDefaultsAsync(const nlohmann::ordered_json& defaults, std::function<void(TaskResult)> done) override;
  void FetchAsync(std::function<void(TaskResult)> done) override;
  LastFetchStatus lastFetchStatus() const override;
  void ActivateAsync(std::function<void(TaskResult, bool)> done) override;
  ConfigValue GetValue(const std::string& key) const override;

  // The server side.
  void SetServerValues(nlohmann::json values);
  void SetFetchFails(bool fails);
  // Defaults as registered (text form), in order.
  std::vector<std::pair<std::string, std::string>> Defaults() const;

  static std::string ToText(const nlohmann::json& v);

 private:
  mutable std::mutex mutex_;
  std::vector<std::pair<std::string, std::string>> defaults_;
  std::optional<std::map<std::string, std::string>> fetched_;
  std::map<std::string, std::string> active_;
  LastFetchStatus status_ = LastFetchStatus::Pending;
  bool fetchFails_ = false;
};

}  // namespace eng::sdk
