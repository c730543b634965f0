/*
 * Makes a numbered request, fills in its layer types and only then validates it, so ValidateData
 * runs on the complete list.
 */
#include "ui/framework/LayerGroupBuilder.h"

ShowLayerGroupDataPtr LayerGroupBuilder::Make(LayerGroupType groupType) {
  auto request = std::make_shared<ShowLayerGroupData>();
  // fetch_add returns the value before the increment: the first call gets 0 and stores 1, and
  // concurrent calls get different ids.
  request->ID = counter_.fetch_add(1) + 1;
  request->LayerGroupType = groupType;
  return request;
}

ShowLayerGroupDataPtr LayerGroupBuilder::Build(LayerGroupType groupType, LayerType layerType) {
  auto request = Make(groupType);
  request->LayerTypes.push_back(layerType);
  request->ValidateData();
  return request;
}

ShowLayerGroupDataPtr LayerGroupBuilder::Build(LayerGroupType groupType, const std::vector<LayerType>& layerTypes) {
  auto request = Make(groupType);
  request->LayerTypes.insert(request->LayerTypes.end(), layerTypes.begin(), layerTypes.end());
  request->ValidateData();
  return request;
}
