#pragma once
// The bare page a demo scene stands in for the main menu with: a layer preloaded into the
// layer stack as the main menu, hidden until the stack shows it.
#include <functional>
#include <string>

#include "engine/math/Color.h"

class LayerManager;
namespace eng {
class RectTransform;
class Transform;
}  // namespace eng

class DemoMenuPage {
 public:
  DemoMenuPage() = delete;
  // The page, under the layer root (before the manager wakes).
  static eng::RectTransform* Add(LayerManager& layers, eng::RectTransform* layersRect);
  // A wide labelled button centred on the page, `y` below its top.
  static void AddButton(eng::Transform* page, const std::string& text, float y, eng::Color color,
                        std::function<void()> onClick);
};
