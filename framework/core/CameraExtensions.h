#pragma once
// The visible half extents of a perspective camera at its near plane, with a margin.
#include <optional>

#include "engine/core/Camera.h"
#include "engine/math/MathTypes.h"

class CameraExtensions {
 public:
  static constexpr float kDefaultMargin = 0.2f;

  // (h × aspect + margin.x, h + margin.y) with h = near clip × tan(vertical fov / 2). A null
  // camera is a caller error (std::invalid_argument). Orthographic settings are not consulted.
  static eng::Vector2 GetViewportExtentsWithMargin(const eng::Camera* camera, std::optional<eng::Vector2> margin = std::nullopt);
};
