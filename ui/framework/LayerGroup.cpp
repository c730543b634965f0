/*
 * Holds one request's layers as an ordered list of type and reference pairs, and passes sort, show
 * and close calls on in that order. Lookups and group calls fetch the layer from its reference
 * anew, so one that has gone is skipped while its type stays listed.
 */
#include "ui/framework/LayerGroup.h"

#include <stdexcept>
#include <string>

#include "ui/framework/LayerBase.h"

void LayerGroup::AddLayer(LayerType layerType, LayerBase* layer) {
  for (auto& [type, _] : layers_)
    if (type == layerType)
      throw std::logic_error("layer group: " + std::string(eng::EnumName(layerType)) + " is named twice");
  layers_.emplace_back(layerType, eng::Ref<LayerBase>(layer));
}

bool LayerGroup::GetLayerBase(LayerType layerType, LayerBase*& layer) const {
  layer = nullptr;
  for (auto& [type, ref] : layers_) {
    if (type != layerType) continue;
    layer = ref.Get();
    return layer != nullptr;
  }
  return false;
}

std::vector<LayerType> LayerGroup::LayerTypes() const {
  std::vector<LayerType> out;
  out.reserve(layers_.size());
  for (auto& [type, _] : layers_) out.push_back(type);
  return out;
}

void LayerGroup::SetSortOrder(std::int32_t order) {
  std::int32_t i = 0;
  for (auto& [_, ref] : layers_) {
    // Counts a missing layer too: with order 300 and the second of three gone, the others get 301
    // and 303.
    ++i;
    if (LayerBase* layer = ref.Get()) layer->SetSortOrder(order + i, true);
  }
}

void LayerGroup::ShowGroupAsync() {
  for (auto& [_, ref] : layers_)
    if (LayerBase* layer = ref.Get()) layer->ShowLayerAsync();
}

void LayerGroup::CloseGroupAsync() {
  for (auto& [_, ref] : layers_)
    if (LayerBase* layer = ref.Get()) layer->CloseLayerAsync(false);
}
