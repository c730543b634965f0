#pragma once
// The cloud-services platform: one start in a named environment, and the device's
// advertising id.
#include <functional>
#include <string>

#include "engine/sdk/SdkTypes.h"

namespace eng::sdk {

class CloudServicesPlatform {
 public:
  virtual ~CloudServicesPlatform() = default;
  // Throws SdkError when the start cannot begin; otherwise `done` gets the outcome later, on
  // the main thread.
  virtual void InitializeAsync(const std::string& environmentName, std::function<void(TaskResult)> done) = 0;
  virtual bool IsInitialized() const = 0;
  virtual std::string EnvironmentName() const = 0;
  // The advertising id the device reports; blocks while the platform answers. Throws SdkError
  // when the platform cannot be asked; empty when the device has none.
  virtual std::string GetAdvertisingId() = 0;
};

CloudServicesPlatform& CloudServices();

}  // namespace eng::sdk
