#pragma once
// A layer that already lives in the scene, listed on the layer manager under its type.
#include "engine/core/Ref.h"
#include "engine/reflect/FieldTable.h"
#include "ui/framework/LayerType.h"

class LayerBase;

struct LayerPreloadData {
  LayerType layerType = LayerType::None;
  eng::Ref<LayerBase> layerBase;
  static void Fields(eng::FieldTable<LayerPreloadData>& t);
};
