#pragma once
// A request to show a group of layers together: which layers, what kind of group, and how
// showing it treats what is already on screen. A reference type: the layer manager keeps
// requests and may show one request object many times.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "ui/framework/LayerGroupType.h"
#include "ui/framework/LayerType.h"

class LayerGroup;

class ShowLayerGroupData {
 public:
  using GroupCallback = std::function<void(LayerGroup&)>;

  ShowLayerGroupData() { LayerTypes.reserve(3); }

  // 0 for a request made without the builder.
  std::int32_t ID = 0;
  // Created, sorted and shown in this order.
  std::vector<LayerType> LayerTypes;
  ::LayerGroupType LayerGroupType = ::LayerGroupType::Custom;
  // Showing closes every stacked layer not in this request and empties the group stack.
  bool CloseAllOtherLayer = false;
  // Showing hides (without closing) every stacked layer not in this request.
  bool HideAllOtherLayer = false;
  // Showing closes every stacked Popup group.
  bool CloseAllPopup = false;
  // Showing a request already in the stack first closes it and every group above it.
  bool CloseOtherLayerOver = true;
  // The shown group goes on the group stack.
  bool AddToStack = true;
  // Not stacked, yet not closed by the next request either.
  bool FixedLayer = false;
  // Once the layers exist: gives them their data.
  GroupCallback OnInitData;
  // One frame after the group was shown.
  GroupCallback OnShowComplete;
  // Instead of the show, when the request fails (its main layer cannot be made, or a step
  // throws): what the caller waits for on the group's close must still happen.
  std::function<void()> OnShowFailed;
  bool DisplayImmediately = true;

  // Appends a type (no duplicate check, no new validation); returns this request.
  ShowLayerGroupData& AddLayer(LayerType layerType);
  // Sets the flags from the group type; a Custom request keeps what it holds.
  void ValidateData();
};

using ShowLayerGroupDataPtr = std::shared_ptr<ShowLayerGroupData>;
