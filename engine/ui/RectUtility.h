#pragma once
// Screen points (pixels, bottom-left origin, y up) against rect transforms. Without a
// camera (overlay canvases) a screen point is the world point (x, y) looking along +z.
#include "engine/math/MathTypes.h"
#include "engine/math/Rect.h"

namespace eng {

class Camera;
class RectTransform;

class RectTransformUtility {
 public:
  // The point on the rect's plane under the screen point, in world space. False when the
  // plane is edge-on or behind the camera.
  static bool ScreenPointToWorldPointInRectangle(const RectTransform* rect, const Vector2& screenPoint,
                                                 const Camera* cam, Vector3& world);
  // The same point in the rect's local space (its pivot at the origin).
  static bool ScreenPointToLocalPointInRectangle(const RectTransform* rect, const Vector2& screenPoint,
                                                 const Camera* cam, Vector2& local);
  // `padding` (left, bottom, right, top) shrinks the rect when positive.
  static bool RectangleContainsScreenPoint(const RectTransform* rect, const Vector2& screenPoint,
                                           const Camera* cam, const Vector4& padding = Vector4(0.f));
  static Vector2 WorldToScreenPoint(const Camera* cam, const Vector3& world);
};

}  // namespace eng
