#pragma once
// The energy-heart rules. So far the configuration lookup the data service needs; the
// regeneration, spending and countdown come with the currency screens.
#include <memory>

#include "data/config/RewardItemSO.h"
#include "framework/core/MonoSingleton.h"

class HeartSystem : public MonoSingleton<HeartSystem> {
 public:
  // Set in the scene.
  std::shared_ptr<HeartConfigSO> heartConfig;

  // The scene's asset; when none is set, the first loaded asset of that type, or null.
  std::shared_ptr<HeartConfigSO> GetHeartConfig() const;
  // The first loaded heart table, for callers that run without a heart system in the scene.
  static std::shared_ptr<HeartConfigSO> LoadedHeartConfig();

  bool WantsUpdate() const override { return false; }
};
