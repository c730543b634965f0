/*
 * Answers scene queries by testing the colliders from FindObjectsByType one after another, so the
 * cost grows with their number. Queryable filters them by state, trigger setting and layer before
 * any geometry is tested. The first Raycast overload does the nearest-hit search that the other
 * overloads and both Linecasts end in; RaycastAll has its own loop. The trigger setting is shared
 * by the whole process, not kept per World.
 */
#include "engine/physics/Physics.h"

#include <algorithm>
#include <atomic>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace eng {

namespace {

std::atomic<bool> gHitTriggers{true};

bool Queryable(const Collider* c, std::int32_t layerMask) {
  if (!c->isActiveAndEnabled() || c->IsDestroying()) return false;
  if (c->isTrigger && !gHitTriggers.load()) return false;
  const int layer = c->gameObject()->layer;
  // Shifting a 32-bit value by a negative amount or by 32 and more is undefined, so such layers
  // match no mask.
  if (layer < 0 || layer > 31) return false;
  return (static_cast<std::uint32_t>(layerMask) >> layer) & 1u;
}

}  // namespace

bool Physics::queriesHitTriggers() { return gHitTriggers.load(); }
void Physics::SetQueriesHitTriggers(bool hit) { gHitTriggers.store(hit); }

std::vector<RaycastHit> Physics::RaycastAll(const Ray& ray, float maxDistance, std::int32_t layerMask) {
  std::vector<RaycastHit> hits;
  // Written as a negated comparison so that NaN is refused along with negative distances.
  if (!(maxDistance >= 0.f)) return hits;
  for (Collider* c : FindObjectsByType<Collider>()) {
    if (!Queryable(c, layerMask)) continue;
    RaycastHit h;
    if (c->Raycast(ray, h, maxDistance)) hits.push_back(h);
  }
  // Stable, so hits at equal distance stay in the order the colliders were found.
  std::stable_sort(hits.begin(), hits.end(), [](const RaycastHit& a, const RaycastHit& b) { return a.distance < b.distance; });
  return hits;
}

bool Physics::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, std::int32_t layerMask) {
  if (!(maxDistance >= 0.f)) return false;
  bool found = false;
  for (Collider* c : FindObjectsByType<Collider>()) {
    if (!Queryable(c, layerMask)) continue;
    RaycastHit h;
    // Until something is found, hit holds whatever the caller left there, so its distance must not
    // be compared. On a tie the earlier collider stays.
    if (c->Raycast(ray, h, maxDistance) && (!found || h.distance < hit.distance)) {
      hit = h;
      found = true;
    }
  }
  return found;
}

bool Physics::Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit, float maxDistance,
                      std::int32_t layerMask) {
  return Raycast(Ray(origin, direction), hit, maxDistance, layerMask);
}

bool Physics::Raycast(const Ray& ray, float maxDistance, std::int32_t layerMask) {
  RaycastHit ignored;
  return Raycast(ray, ignored, maxDistance, layerMask);
}

bool Physics::Linecast(const Vector3& start, const Vector3& end, RaycastHit& hit, std::int32_t layerMask) {
  const Vector3 d = end - start;
  const float len = glm::length(d);
  // Coinciding ends give no direction, and the division below would be by zero.
  if (len <= 0.f) return false;
  // The length caps the ray at end: from (0, 0, 0) to (0, 0, 4) it runs along +z with a
  // maxDistance of 4.
  return Raycast(Ray(start, d / len), hit, len, layerMask);
}

bool Physics::Linecast(const Vector3& start, const Vector3& end, std::int32_t layerMask) {
  RaycastHit ignored;
  return Linecast(start, end, ignored, layerMask);
}

}  // namespace eng
