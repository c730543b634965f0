/*
 * Builds up a show request: layers are appended in order, and the group type is turned into the
 * six behaviour flags.
 */
#include "ui/framework/ShowLayerGroupData.h"

ShowLayerGroupData& ShowLayerGroupData::AddLayer(LayerType layerType) {
  LayerTypes.push_back(layerType);
  return *this;
}

// Overwrites all six flags for every type but Custom, so values set by hand on another type do not
// survive this call.
void ShowLayerGroupData::ValidateData() {
  struct Flags {
    // The braced rows below fill these by position, so reordering the fields changes what every
    // row means.
    bool closeAllOther, closeOtherOver, hideAllOther, closeAllPopup, addToStack, fixed;
  };
  Flags f{};
  switch (LayerGroupType) {
    case ::LayerGroupType::Custom:
      return;
    case ::LayerGroupType::Root:
      f = {true, false, false, false, true, false};
      break;
    case ::LayerGroupType::FullScreen:
      f = {false, true, true, true, true, false};
      break;
    case ::LayerGroupType::Popup:
      f = {false, false, false, false, true, false};
      break;
    case ::LayerGroupType::Notify:
      f = {false, false, false, false, false, false};
      break;
    case ::LayerGroupType::Fixed:
      f = {false, false, false, false, false, true};
      break;
    case ::LayerGroupType::None:
    // An unlisted value is treated like None: the group is stacked and closes or hides nothing,
    // the same flags as Popup.
    default:
      f = {false, false, false, false, true, false};
      break;
  }
  CloseAllOtherLayer = f.closeAllOther;
  CloseOtherLayerOver = f.closeOtherOver;
  HideAllOtherLayer = f.hideAllOther;
  CloseAllPopup = f.closeAllPopup;
  AddToStack = f.addToStack;
  FixedLayer = f.fixed;
}
