#include "ui/screens/currency/HeartSystem.h"

#include "data/config/ConfigHolder.h"
#include "engine/core/World.h"

std::shared_ptr<HeartConfigSO> HeartSystem::GetHeartConfig() const {
  if (heartConfig) return heartConfig;
  // Configuration assets are loaded by the World's configuration, not registered one by one.
  return LoadedHeartConfig();
}

std::shared_ptr<HeartConfigSO> HeartSystem::LoadedHeartConfig() {
  return eng::World::Current().Service<ConfigService>().FirstLoaded<HeartConfigSO>();
}
