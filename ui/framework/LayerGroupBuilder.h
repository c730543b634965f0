#pragma once
// Builds show requests with ids from one process-wide counter (first id 1; never reused,
// never reset) and the flags of their group type.
#include <atomic>
#include <cstdint>
#include <vector>

#include "ui/framework/ShowLayerGroupData.h"

class LayerGroupBuilder {
 public:
  LayerGroupBuilder() = delete;

  static ShowLayerGroupDataPtr Build(LayerGroupType groupType, LayerType layerType);
  static ShowLayerGroupDataPtr Build(LayerGroupType groupType, const std::vector<LayerType>& layerTypes);
  // The last id given out.
  static std::int32_t LastId() { return counter_.load(); }

 private:
  static ShowLayerGroupDataPtr Make(LayerGroupType groupType);
  static inline std::atomic<std::int32_t> counter_{0};
};
