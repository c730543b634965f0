#pragma once
// The feature-unlock flight of the hero-shop tutorial: the feature's icon and name appear in
// the middle of the screen, then the icon flies along a curve into its tab while it shrinks,
// the dim layer fades and the name folds away.
#include <functional>
#include <string>
#include <vector>

#include "data/config/LockFunctionConfigSO.h"
#include "engine/async/Task.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/MathTypes.h"
#include "engine/reflect/FieldTable.h"
#include "engine/tween/Tween.h"
#include "framework/shell/AudioClipName.h"
#include "ui/screens/menu/UIPopupUnlockFunctionAnimLayer.h"

namespace eng {
class Animator;
class CanvasGroup;
class GameObject;
class Image;
class RectTransform;
class Text;
class Transform;
}  // namespace eng

class UnlockFunctionAnim : public eng::Component {
 public:
  std::vector<UnlockFunctionData> unlockedData;
  eng::Ref<eng::Transform> unlockedObj;
  eng::Ref<eng::Image> unlockedIcon;
  eng::Ref<eng::Text> unlockedTitle;
  eng::Ref<eng::Transform> titleObj;
  eng::Ref<eng::CanvasGroup> dimLayer;
  eng::Ref<eng::Animator> _animator;
  AudioClipName sfxUnlock = AudioClipName::None;
  float unlockDelay = 0.2f;
  float initialDelay = 0.5f;
  float moveDuration = 0.8f;
  float curveHeight = 200.f;

  static void Fields(eng::FieldTable<UnlockFunctionAnim>& t);
  void OnDestroy() override;
  bool WantsUpdate() const override { return false; }

  void SetTargetRect(eng::Ref<eng::RectTransform> target, FunctionLock functionLock);
  void ResetState();
  // Plays the flight; `onComplete` runs at its end (right after the delays without a target).
  void PlayUnlockAnim(std::function<void()> onComplete);

  // The curve's control point: the midpoint raised by the curve height plus half the
  // vertical distance.
  eng::Vector3 ControlPoint(const eng::Vector3& from, const eng::Vector3& to) const;
  static eng::Vector3 Bezier(const eng::Vector3& a, const eng::Vector3& c, const eng::Vector3& b, float t);

 private:
  eng::Task<void> Play(std::function<void()> onComplete);
  void Cancel();
  eng::Ref<eng::RectTransform> targetTransform;
  eng::Vector3 unlockedObjStartPosition{};
  eng::Tween motionHandle;
  std::vector<eng::Tween> sideMotions_;
};
