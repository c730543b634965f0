/*
 * Turns a screen point into a point on a rectangle by casting a ray onto its plane. The
 * containment test builds on the local point, which builds on the world point, so a null rect or a
 * missed plane comes out of all three as false.
 */
#include "engine/ui/RectUtility.h"

#include "engine/core/Camera.h"
#include "engine/math/Plane.h"
#include "engine/ui/RectTransform.h"

namespace eng {

bool RectTransformUtility::ScreenPointToWorldPointInRectangle(const RectTransform* rect, const Vector2& screenPoint,
                                                              const Camera* cam, Vector3& world) {
  if (!rect) return false;
  // Without a camera the ray starts far back on z, so a plane at z = 0 is met at enter = 1e6.
  Ray ray = cam ? cam->ScreenPointToRay(Vector3(screenPoint, 0.f)) : Ray(Vector3(screenPoint, -1e6f), Vec3::forward);
  const Plane plane(rect->rotation() * Vec3::back, rect->position());
  const float vdot = glm::dot(ray.direction, plane.normal);
  if (std::fabs(vdot) < 1e-6f) return false;
  // Solves dot(normal, p) + distance = 0 along the ray. The near-zero divisor was ruled out just
  // above.
  const float enter = (-glm::dot(ray.origin, plane.normal) - plane.distance) / vdot;
  if (cam && enter < 0.f) return false;
  world = ray.GetPoint(enter);
  return true;
}

bool RectTransformUtility::ScreenPointToLocalPointInRectangle(const RectTransform* rect, const Vector2& screenPoint,
                                                              const Camera* cam, Vector2& local) {
  Vector3 world;
  if (!ScreenPointToWorldPointInRectangle(rect, screenPoint, cam, world)) return false;
  local = Vector2(rect->InverseTransformPoint(world));
  return true;
}

bool RectTransformUtility::RectangleContainsScreenPoint(const RectTransform* rect, const Vector2& screenPoint,
                                                        const Camera* cam, const Vector4& padding) {
  // Compared in local space, so rotation and scale are already undone and padding is in local
  // units: -50..50 with padding.x 10 accepts -40..50.
  Vector2 local;
  if (!ScreenPointToLocalPointInRectangle(rect, screenPoint, cam, local)) return false;
  const Rect r = rect->rect();
  // Inclusive on every edge, so a tap on a shared border still lands somewhere.
  return local.x >= r.xMin() + padding.x && local.x <= r.xMax() - padding.z && local.y >= r.yMin() + padding.y &&
         local.y <= r.yMax() - padding.w;
}

Vector2 RectTransformUtility::WorldToScreenPoint(const Camera* cam, const Vector3& world) {
  if (!cam) return Vector2(world);
  return Vector2(cam->WorldToScreenPoint(world));
}

}  // namespace eng
