#pragma once
// Pieces the demo scenes share: a labelled demo button, and the overlays the layer stack's
// screens expect (the full-screen blocker and the reward flights).
#include <functional>
#include <string>

#include "engine/math/Color.h"

namespace eng {
class RectTransform;
class Transform;
}  // namespace eng

namespace DemoStage {

// A 620 x 110 button at `y` from the parent's top centre.
eng::RectTransform* Button(eng::Transform* parent, const std::string& text, float y, eng::Color color,
                           std::function<void()> onClick);
// Instantiates the shipped overlays as scene roots; failures are logged under `scene`'s name.
void LoadOverlays(const char* scene);

}  // namespace DemoStage
