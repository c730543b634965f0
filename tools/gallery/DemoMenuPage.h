#pragma once
// The bare page a demo scene stands in for the main menu with: a layer preloaded into the
// layer stack as the main menu, hidden until the stack shows it. Stage builds the whole UI root
// such a demo stands on: the canvas, a dark background, the layer root with its manager (asleep
// until Open) and the page, and a status line along the bottom.
#include <functional>
#include <string>

#include "engine/math/Color.h"

class LayerManager;
namespace eng {
class GameObject;
class RectTransform;
class Text;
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

  struct Stage {
    eng::Transform* root = nullptr;  // "UIRoot"
    eng::GameObject* layersObject = nullptr;
    LayerManager* layers = nullptr;
    eng::RectTransform* page = nullptr;
    // Wakes the layer root: the manager loads its preloads and may show groups from now on.
    void Open() const;
  };
  static Stage MakeStage(eng::Color background);
  // A white, centred status text `height` tall along the root's bottom.
  static eng::Text* AddStatus(eng::Transform* root, float height, float fontSize);
  // Writes `line` when it differs from `last` (kept by the caller), so a demo's per-frame status
  // costs nothing while nothing changes.
  static void SetStatus(eng::Text* status, std::string& last, std::string line);
};
