#include "ui/screens/currency/HeartSystem.h"

#include "engine/core/World.h"

std::shared_ptr<HeartConfigSO> HeartSystem::GetHeartConfig() const {
  if (heartConfig) return heartConfig;
  return eng::FindFirstAsset<HeartConfigSO>();
}
