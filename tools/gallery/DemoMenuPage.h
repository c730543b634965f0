#pragma once
// The bare page a demo scene stands in for the main menu with: a layer preloaded into the
// layer stack as the main menu, hidden until the stack shows it.
class LayerManager;
namespace eng {
class RectTransform;
}

class DemoMenuPage {
 public:
  DemoMenuPage() = delete;
  // The page, under the layer root (before the manager wakes).
  static eng::RectTransform* Add(LayerManager& layers, eng::RectTransform* layersRect);
};
