#include "engine/sdk/LocalPlatformStore.h"

namespace eng::sdk {

PlatformStoreService& PlatformStore() { return World::Current().Service<LocalPlatformStore>(); }

LocalPlatformStore::LocalPlatformStore(World& world) : LocalStore(world, "store", "PlatformStore") {}

void LocalPlatformStore::Initialize(std::shared_ptr<StoreListener> listener, StoreConfiguration configuration) {
  InitializeStore(std::move(listener), std::move(configuration));
}

void LocalPlatformStore::InitializeServices(const std::string& environment, std::function<void(TaskResult)> done) {
  {
    std::lock_guard lock(servicesMutex_);
    if (services_ == ServicesState::Uninitialized) services_ = ServicesState::Initializing;
  }
  Call("InitializeServices", {{"environment", environment}}, [this, done = std::move(done)](const Answer& a) {
    TaskResult r = TaskResult::Completed;
    if (a.outcome == Outcome::Cancel) r = TaskResult::Canceled;
    else if (!a.Succeeded()) r = TaskResult::Faulted;
    {
      std::lock_guard lock(servicesMutex_);
      services_ = r == TaskResult::Completed ? ServicesState::Initialized : ServicesState::Uninitialized;
    }
    if (done) done(r);
  });
}

ServicesState LocalPlatformStore::servicesState() const {
  std::lock_guard lock(servicesMutex_);
  return services_;
}

}  // namespace eng::sdk
