#pragma once
// The local cloud-services platform. Script (sdk/cloud_services.json, see StandIn.h):
// "InitializeAsync": "fail" completes faulted, "cancel" cancelled, a "result" of "throw"
// makes the call throw; "GetAdvertisingId": "fail" throws, a succeeding "result" is the id
// (empty, the default, when the device has none).
#include <mutex>

#include "engine/sdk/CloudServicesPlatform.h"
#include "engine/sdk/StandIn.h"

namespace eng::sdk {

class LocalCloudServicesPlatform final : public CloudServicesPlatform, public StandIn {
 public:
  explicit LocalCloudServicesPlatform(World& world);

  void InitializeAsync(const std::string& environmentName, std::function<void(TaskResult)> done) override;
  bool IsInitialized() const override;
  std::string EnvironmentName() const override;
  std::string GetAdvertisingId() override;

 private:
  mutable std::mutex mutex_;
  bool initialized_ = false;
  std::string environment_;
};

}  // namespace eng::sdk
