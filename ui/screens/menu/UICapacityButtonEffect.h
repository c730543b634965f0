#pragma once
// The capacity symbol's little show: the middle icon pops up and squishes, the side icons
// bounce in and the plus mark fades and comes back pulsing. Requests closer together than the
// debounce start one show after the last of them; requests during a show start nothing.
#include "engine/async/Task.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/MathTypes.h"
#include "engine/reflect/FieldTable.h"
#include "engine/tween/Tween.h"

namespace eng {
class RectTransform;
}
class NotifyScaleAnim;

class UICapacityButtonEffect : public eng::Component {
 public:
  static constexpr float DebounceDelay = 0.3f;

  eng::Ref<eng::RectTransform> leftIcon;
  eng::Ref<eng::RectTransform> rightIcon;
  eng::Ref<eng::RectTransform> middleIcon;
  eng::Ref<eng::RectTransform> plusTransform;
  eng::Ref<NotifyScaleAnim> plusAnim;
  float middleScaleAmount = 1.3f;
  float middleMoveUpAmount = 20.f;
  float scaleUpDuration = 0.3f;
  float plusFadeDuration = 0.2f;
  float squishScaleY = 0.7f;
  float squishDuration = 0.15f;
  float bounceDuration = 0.4f;
  float resetDelay = 0.5f;

  // Remembered when created.
  eng::Vector3 middleStartPosition{0.f};
  eng::Vector3 middleStartScale{1.f};
  eng::Vector3 plusStartScale{1.f};
  eng::Vector3 leftStartScale{1.f};
  eng::Vector3 rightStartScale{1.f};
  // The latest tween of each target.
  eng::Tween middleScaleMotion, middleMoveMotion, plusScaleMotion, leftScaleMotion, rightScaleMotion;
  bool isPlaying = false;
  float lastRequestTime = 0.f;

  static void Fields(eng::FieldTable<UICapacityButtonEffect>& t);
  bool WantsUpdate() const override { return false; }
  void Awake() override;
  void OnDestroy() override;

  void PlayEffect();
  // The icons at rest: middle and plus shown at scale one, the side icons hidden.
  void ResetState();

 private:
  eng::Task<void> DebounceThenPlay();
  void PlayNow();
  void KillMotions();
};
