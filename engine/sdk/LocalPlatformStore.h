#pragma once
// The local platform store (script sdk/store.json, see LocalStore.h). Before the store, the
// platform services start ("InitializeServices": "fail" or "never" as scripted); every product
// is offered whatever the type it was registered with.
#include <functional>
#include <string>

#include "engine/sdk/LocalStore.h"

namespace eng::sdk {

class LocalPlatformStore final : public PlatformStoreService, public LocalStore {
 public:
  explicit LocalPlatformStore(World& world);

  void Initialize(std::shared_ptr<StoreListener> listener, StoreConfiguration configuration) override;
  void InitializeServices(const std::string& environment, std::function<void(TaskResult)> done) override;
  ServicesState servicesState() const override;

 private:
  mutable std::mutex servicesMutex_;
  ServicesState services_ = ServicesState::Uninitialized;
};

}  // namespace eng::sdk
