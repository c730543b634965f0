#pragma once
// Lines, wire boxes and wire cylinders drawn over everything (hit shapes and sweeps), seen
// through the main camera. Off unless switched on (SetEnabled, or F3 in a running game);
// calls while off cost a branch. A shape lasts one frame, or `seconds` of unscaled time.
#include <vector>

#include "engine/math/Bounds.h"
#include "engine/math/Color.h"
#include "engine/render/UiRenderer.h"

namespace eng {

class Camera;

class DebugDraw {
 public:
  static bool enabled();
  static void SetEnabled(bool on);
  static void Line(const Vector3& a, const Vector3& b, const Color& c = Color::green(), float seconds = 0.f);
  static void WireBox(const Bounds& box, const Color& c = Color::green(), float seconds = 0.f);
  static void WireCylinder(const Vector3& base, float radius, float height, const Color& c = Color::green(),
                           float seconds = 0.f);
  static int segmentCount();
  static void Clear();

  // Screen-space quads (2 px wide) of the live segments through `camera`, then ages them.
  static void Build(const Camera& camera, std::vector<UiVertex>& out);
  static void Age(float seconds);
};

}  // namespace eng
