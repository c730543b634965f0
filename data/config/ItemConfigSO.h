#pragma once
// The wheel's fire-rate and fire-range limits per kind of run.
#include "data/config/ConfigField.h"
#include "data/config/ConfigLoader.h"
#include "engine/core/OrderedMap.h"
#include "data/config/GameplayMode.h"

struct WheelConfig {
  float DefaultFireRate = 1.2f;
  float MinFireRate = 0.6f;
  float MaxFireRate = 1.2f;
  float MinFireRange = 25.f;
  float MaxFireRange = 50.f;
  static void Fields(eng::FieldTable<WheelConfig>& t);
};

struct ItemConfigSO {
  static constexpr const char* AssetType = "ItemConfigSO";
  eng::OrderedMap<GameplayMode, WheelConfig> WheelConfigs;
  static void Fields(eng::FieldTable<ItemConfigSO>& t);

  const WheelConfig* GetWheelConfig(GameplayMode mode) const { return WheelConfigs.TryGet(mode); }

  // The run clamps between the limits: a minimum above its maximum is no range at all.
  void OnLoaded(const ConfigCheck& c) const {
    for (auto& [mode, w] : WheelConfigs) {
      const std::string at = "WheelConfigs." + std::string(eng::EnumName(mode));
      if (w.MinFireRate > w.MaxFireRate) c.Fail(at + ".MinFireRate", "is above MaxFireRate");
      if (w.MinFireRange > w.MaxFireRange) c.Fail(at + ".MinFireRange", "is above MaxFireRange");
    }
  }
};

DOVALETH_CONFIG_READER_EXTERN(ItemConfigSO);
