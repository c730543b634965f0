#pragma once
// One row of the layer reference asset: a layer type and the address of its template (a
// path under assets/ without ".json", as "ui/layers/PopupConfirmLayer").
#include "data/config/ConfigField.h"
#include "engine/reflect/FieldTable.h"
#include "ui/framework/LayerType.h"

struct LayerReferenceData {
  LayerType layerType = LayerType::None;
  AssetAddress layerBase;
  static void Fields(eng::FieldTable<LayerReferenceData>& t);
};
