#include "framework/core/CameraExtensions.h"

#include <cmath>
#include <stdexcept>

#include "engine/math/Mathf.h"

eng::Vector2 CameraExtensions::GetViewportExtentsWithMargin(const eng::Camera* camera, std::optional<eng::Vector2> margin) {
  if (camera == nullptr) throw std::invalid_argument("camera");
  const eng::Vector2 m = margin.value_or(eng::Vector2(kDefaultMargin, kDefaultMargin));
  const float h = camera->nearClipPlane * std::tan(camera->fieldOfView * 0.5f * eng::Mathf::Deg2Rad);
  return {h * camera->aspect() + m.x, h + m.y};
}
