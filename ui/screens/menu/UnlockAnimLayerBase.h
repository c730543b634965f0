#pragma once
// What the two feature-unlock popups share: the feature's icon and name appear over a dimmed
// screen, a sound plays, then the icon flies along an upward arc into its bottom-bar tab while
// it shrinks and the dimming fades, and the popup closes its own group. Input is held for the
// whole sequence.
#include <optional>

#include "engine/anim/Animator.h"
#include "engine/core/Ref.h"
#include "engine/math/MathTypes.h"
#include "engine/reflect/FieldTable.h"
#include "engine/tween/Tween.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/shell/AudioClipName.h"
#include "ui/framework/FullScreenBlockerHold.h"
#include "ui/framework/LayerBase.h"
#include "ui/framework/LayerType.h"

class UnlockAnimLayerBase : public LayerBase {
 public:
  static constexpr std::int32_t kBlockerKey = 44;
  static constexpr const char* kAppearState = "anim_unlock_feature 3";

  eng::Ref<eng::GameObject> unlockedObj;
  eng::Ref<eng::Image> unlockedIcon;
  eng::Ref<eng::Text> unlockedTitle;
  eng::Ref<eng::GameObject> titleObj;
  eng::Ref<eng::CanvasGroup> dimLayer;
  float unlockDelay = 0.2f;
  float initialDelay = 0.5f;
  float moveDuration = 0.8f;
  float curveHeight = 200.f;
  eng::Ref<eng::Animator> _animator;
  AudioClipName sfxUnlock = AudioClipName::SFX_FeatureUnlock;
  eng::Ref<eng::RectTransform> targetTransform;
  eng::Vector3 unlockedObjStartPosition{0.f};

  static void Fields(eng::FieldTable<UnlockAnimLayerBase>& t) {
    t.Base<LayerBase>();
    ENG_FIELD_LIST(t, unlockedObj, unlockedIcon, unlockedTitle, titleObj, dimLayer, unlockDelay, initialDelay,
                   moveDuration, curveHeight, _animator, sfxUnlock);
  }

  void ShowLayerAsync() override;
  void OnDestroy() override;

  void ResetLayer();
  void PlayUnlockAnim();
  // The arc's control point: above the midpoint by the curve height plus half the vertical distance.
  eng::Vector3 ControlPoint(const eng::Vector3& start, const eng::Vector3& end) const;
  static eng::Vector3 Bezier(const eng::Vector3& s, const eng::Vector3& c, const eng::Vector3& e, float t);

 protected:
  // The common part of both set-ups: the target, the stored start position, the reset.
  void BeginInit(eng::Ref<eng::RectTransform> target);
  virtual LayerType OwnLayerType() const = 0;

 private:
  void StartFlight();
  void CloseOwnGroup();
  void StopSteps();

  eng::Tween motionHandle_;
  eng::Tween titleTween_;
  eng::Tween scaleTween_;
  eng::Tween dimTween_;
  std::optional<FullScreenBlockerHold> hold_;
  bool startStored_ = false;
};
