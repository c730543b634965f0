#pragma once
// Scene queries against the enabled colliders of active objects in loaded scenes.
#include <cstdint>
#include <limits>
#include <vector>

#include "engine/physics/Collider.h"

namespace eng {

class Physics {
 public:
  static constexpr int kIgnoreRaycastLayer = 2;
  // Every layer but "Ignore Raycast".
  static constexpr std::int32_t DefaultRaycastLayers = ~(1 << kIgnoreRaycastLayer);
  static constexpr std::int32_t AllLayers = -1;

  // The nearest hit along the ray within maxDistance, on colliders whose object's layer is in
  // layerMask.
  static bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance = std::numeric_limits<float>::infinity(),
                      std::int32_t layerMask = DefaultRaycastLayers);
  static bool Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit,
                      float maxDistance = std::numeric_limits<float>::infinity(),
                      std::int32_t layerMask = DefaultRaycastLayers);
  static bool Raycast(const Ray& ray, float maxDistance = std::numeric_limits<float>::infinity(),
                      std::int32_t layerMask = DefaultRaycastLayers);
  // Whether anything lies on the segment from start to end (nearest hit in `hit`).
  static bool Linecast(const Vector3& start, const Vector3& end, RaycastHit& hit,
                       std::int32_t layerMask = DefaultRaycastLayers);
  static bool Linecast(const Vector3& start, const Vector3& end, std::int32_t layerMask = DefaultRaycastLayers);
  // Every hit along the ray, nearest first.
  static std::vector<RaycastHit> RaycastAll(const Ray& ray, float maxDistance = std::numeric_limits<float>::infinity(),
                                            std::int32_t layerMask = DefaultRaycastLayers);

  // Whether trigger colliders answer queries (on by default).
  static bool queriesHitTriggers();
  static void SetQueriesHitTriggers(bool hit);
};

}  // namespace eng
