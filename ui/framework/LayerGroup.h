#pragma once
// The live group made from a show request: the request's layers that exist, in request
// order, each type at most once.
#include <cstdint>
#include <utility>
#include <vector>

#include "engine/core/Ref.h"
#include "ui/framework/LayerType.h"

class LayerBase;

class LayerGroup {
 public:
  LayerGroup() { layers_.reserve(4); }

  // Adding a type that is already present throws std::logic_error.
  void AddLayer(LayerType layerType, LayerBase* layer);
  // True only when the group holds a live layer of that type; `layer` gets what it holds.
  bool GetLayerBase(LayerType layerType, LayerBase*& layer) const;
  // The group's layer of that type when it is live and of class T, else null.
  template <typename T>
  T* Get(LayerType layerType) const {
    LayerBase* layer = nullptr;
    if (!GetLayerBase(layerType, layer)) return nullptr;
    return dynamic_cast<T*>(layer);
  }
  // A new list of the types, in insertion order.
  std::vector<LayerType> LayerTypes() const;
  std::size_t size() const { return layers_.size(); }

  // Layer i gets order + i + 1, saved on its stack.
  void SetSortOrder(std::int32_t order);
  void ShowGroupAsync();
  void CloseGroupAsync();

 private:
  std::vector<std::pair<LayerType, eng::Ref<LayerBase>>> layers_;
};
