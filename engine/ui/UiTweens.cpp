/*
 * Makes tweens for UI properties. Each function supplies a getter and a setter for one property,
 * and Bound joins them into a Tween linked to the object they act on. The lambdas hold raw
 * pointers, so that link is what ties the tween to its target.
 */
#include "engine/ui/UiTweens.h"

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace eng {

namespace {
// A null owner gives a default Tween. The callers' lambdas may capture null by then, but none has
// been run.
template <typename T, typename Get, typename Set>
Tween Bound(const Object* owner, Get get, Set set, T end, float duration) {
  if (!owner) return Tween();
  return Tween::To<T>(std::function<T()>(get), std::function<void(T)>(set), end, duration).SetTargetLink(owner);
}
}  // namespace

Tween UiTween::AnchorPos(RectTransform* rt, Vector2 end, float duration) {
  return Bound<Vector2>(
      rt, [rt] { return rt->anchoredPosition(); }, [rt](Vector2 v) { rt->SetAnchoredPosition(v); }, end, duration);
}

Tween UiTween::SizeDelta(RectTransform* rt, Vector2 end, float duration) {
  return Bound<Vector2>(
      rt, [rt] { return rt->sizeDelta(); }, [rt](Vector2 v) { rt->SetSizeDelta(v); }, end, duration);
}

// The end value is the rect's actual width, not its size delta; the two differ when the anchors
// are stretched.
Tween UiTween::Width(RectTransform* rt, float end, float duration) {
  return Bound<float>(
      rt, [rt] { return rt->rect().width; },
      [rt](float w) { rt->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, w); }, end, duration);
}

Tween UiTween::RotateZ(Transform* t, float endDegrees, float duration) {
  // Through the angle itself, so a turn past 180 degrees goes the way it is asked to.
  return Bound<float>(
      t, [t] { return t->localEulerAngles().z; },
      [t](float z) {
        // Angles are read afresh at each step, so x and y keep what others set. A turn from 0 to
        // 270 passes through 90 and 180 instead of taking the short way back.
        Vector3 e = t->localEulerAngles();
        e.z = z;
        t->SetLocalEulerAngles(e);
      },
      endDegrees, duration);
}

Tween UiTween::LocalScale(Transform* t, Vector3 end, float duration) {
  return Bound<Vector3>(
      t, [t] { return t->localScale(); }, [t](Vector3 s) { t->SetLocalScale(s); }, end, duration);
}

Tween UiTween::Fade(CanvasGroup* group, float endAlpha, float duration) {
  return Bound<float>(
      group, [group] { return group->alpha(); }, [group](float a) { group->SetAlpha(a); }, endAlpha, duration);
}

Tween UiTween::Color(Graphic* g, eng::Color end, float duration) {
  return Bound<eng::Color>(
      g, [g] { return g->color(); }, [g](eng::Color c) { g->SetColor(c); }, end, duration);
}

// Only alpha is tweened; red, green and blue are reread at each step, so a colour set meanwhile
// survives. The Color tween writes alpha too, so the two compete when run together.
Tween UiTween::Fade(Graphic* g, float endAlpha, float duration) {
  return Bound<float>(
      g, [g] { return g->color().a; }, [g](float a) { g->SetColor(g->color().WithAlpha(a)); }, endAlpha, duration);
}

Tween UiTween::FillAmount(Image* image, float end, float duration) {
  return Bound<float>(
      image, [image] { return image->fillAmount(); }, [image](float a) { image->SetFillAmount(a); }, end, duration);
}

}  // namespace eng
