#pragma once
// Tween conveniences for UI targets. Each is bound to its target (killed with it) and
// starts from the target's value when its delay ends.
#include "engine/math/Color.h"
#include "engine/tween/Tween.h"

namespace eng {

class CanvasGroup;
class Graphic;
class Image;
class RectTransform;
class Transform;

class UiTween {
 public:
  static Tween AnchorPos(RectTransform* rt, Vector2 end, float duration);
  static Tween SizeDelta(RectTransform* rt, Vector2 end, float duration);
  // Width along the current anchors.
  static Tween Width(RectTransform* rt, float end, float duration);
  static Tween RotateZ(Transform* t, float endDegrees, float duration);
  static Tween LocalScale(Transform* t, Vector3 end, float duration);
  static Tween Fade(CanvasGroup* group, float endAlpha, float duration);
  static Tween Color(Graphic* g, eng::Color end, float duration);
  static Tween Fade(Graphic* g, float endAlpha, float duration);
  static Tween FillAmount(Image* image, float end, float duration);
};

}  // namespace eng
