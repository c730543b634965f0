/*
 * Plays the unlock celebration as one chain: set-up stores the icon's starting place and resets
 * the visuals, showing the popup starts two delays, and the second delay launches the flight whose
 * completion closes the popup's group. The target comes in through BeginInit, so that has to run
 * before the flight. One handle, motionHandle_, carries both delays and then the flight, so
 * killing it stops the chain at whatever stage it has reached. The input hold begins with the
 * sequence and ends on closing or destruction.
 */
#include "ui/screens/menu/UnlockAnimLayerBase.h"

#include <cmath>
#include <exception>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "framework/shell/SoundManager.h"
#include "ui/framework/LayerManager.h"

void UnlockAnimLayerBase::BeginInit(eng::Ref<eng::RectTransform> target) {
  targetTransform = std::move(target);
  // The start is taken at the first set-up only: read again after a show it would be the tab
  // the icon flew to, and the next celebration would start there.
  if (eng::GameObject* obj = unlockedObj.Get(); obj && !startStored_) {
    unlockedObjStartPosition = obj->transform()->position();
    startStored_ = true;
  }
  // Comes after the start position is stored, because the reset moves the icon to that position.
  ResetLayer();
}

void UnlockAnimLayerBase::ResetLayer() {
  // Stopped first, since a tween still running would overwrite the values restored below.
  StopSteps();
  if (eng::GameObject* obj = unlockedObj.Get()) {
    obj->transform()->SetPosition(unlockedObjStartPosition);
    obj->transform()->SetLocalScale(eng::Vector3(1.f));
  }
  if (eng::CanvasGroup* dim = dimLayer.Get()) {
    dim->SetAlpha(1.f);
    dim->SetBlocksRaycasts(false);
  }
  if (eng::GameObject* title = titleObj.Get()) title->transform()->SetLocalScale(eng::Vector3(1.f));
  // StartFlight switches the animator and the title text off, so a popup shown again needs both
  // back on.
  if (eng::Animator* animator = _animator.Get()) animator->SetEnabled(true);
  if (eng::Text* text = unlockedTitle.Get()) text->SetEnabled(true);
}

void UnlockAnimLayerBase::ShowLayerAsync() {
  LayerBase::ShowLayerAsync();
  if (eng::Animator* animator = _animator.Get()) animator->Play(kAppearState, 0.f);
  PlayUnlockAnim();
}

void UnlockAnimLayerBase::OnDestroy() {
  StopSteps();
  hold_.reset();
  LayerBase::OnDestroy();
}

void UnlockAnimLayerBase::StopSteps() {
  for (eng::Tween* t : {&motionHandle_, &titleTween_, &scaleTween_, &dimTween_})
    if (t->IsActive()) t->Kill();
}

void UnlockAnimLayerBase::PlayUnlockAnim() {
  if (eng::CanvasGroup* dim = dimLayer.Get()) dim->SetBlocksRaycasts(true);
  // Calling this again drops the pending step, so two chains do not run side by side towards the
  // same close.
  if (motionHandle_.IsActive()) motionHandle_.Kill();
  hold_.emplace(kBlockerKey);
  // With the default values the sound plays at 0.2, the flight starts at 0.7 and the group closes
  // at 1.5, counted from this call.
  motionHandle_ = eng::Tween::DelayedCall(this, unlockDelay, [this] {
    if (SoundManager* sound = SoundManager::Instance()) sound->PlayOneShot(sfxUnlock);
    motionHandle_ = eng::Tween::DelayedCall(this, initialDelay, [this] { StartFlight(); });
  });
}

// From (0, 0) to (300, -400) with the default curve height, the midpoint (150, -200) is raised by
// 200 + 200 to (150, 200).
eng::Vector3 UnlockAnimLayerBase::ControlPoint(const eng::Vector3& s, const eng::Vector3& e) const {
  return {(s.x + e.x) / 2.f, (s.y + e.y) / 2.f + curveHeight + std::abs(e.y - s.y) / 2.f, (s.z + e.z) / 2.f};
}

// A quadratic curve: t = 0 gives s and t = 1 gives e. At t = 0.5 the weights are 0.25, 0.5 and
// 0.25, so the path peaks short of c, halfway between c and the midpoint of the two ends.
eng::Vector3 UnlockAnimLayerBase::Bezier(const eng::Vector3& s, const eng::Vector3& c, const eng::Vector3& e, float t) {
  const float u = 1.f - t;
  return u * u * s + 2.f * u * t * c + t * t * e;
}

void UnlockAnimLayerBase::StartFlight() {
  // From here the tweens alone move the icon.
  if (eng::Animator* animator = _animator.Get()) animator->SetEnabled(false);
  if (eng::Text* text = unlockedTitle.Get()) text->SetEnabled(false);
  eng::RectTransform* target = targetTransform.Get();
  eng::GameObject* obj = unlockedObj.Get();
  // With no icon or no target there is no flight to complete, and its completion is what otherwise
  // releases the input hold, so the popup closes at once.
  if (!target || !obj) {
    CloseOwnGroup();
    return;
  }
  const eng::Vector3 start = obj->transform()->position();
  const eng::Vector3 end = target->position();
  const eng::Vector3 control = ControlPoint(start, end);
  if (eng::GameObject* title = titleObj.Get()) {
    eng::Ref<eng::GameObject> titleRef(title);
    // Only x goes to 0, so the title folds sideways, and it is gone after 0.3 of the flight: 0.24
    // with the default 0.8.
    titleTween_ = eng::Tween::FromTo<eng::Vector3>(title, eng::Vector3(1.f), eng::Vector3(0.f, 1.f, 1.f), moveDuration * 0.3f,
                                                   [titleRef](eng::Vector3 v) {
                                                     if (eng::GameObject* g = titleRef.Get()) g->transform()->SetLocalScale(v);
                                                   })
                      .SetEase(eng::Ease::InQuad);
  }
  eng::Ref<eng::GameObject> objRef(obj);
  // This tween alone closes the popup; the title, scale and dim tweens have no completion step.
  motionHandle_ = eng::Tween::FromTo<float>(this, 0.f, 1.f, moveDuration,
                                            [objRef, start, control, end](float t) {
                                              if (eng::GameObject* g = objRef.Get()) g->transform()->SetPosition(Bezier(start, control, end, t));
                                            })
                      .SetEase(eng::Ease::InOutQuad)
                      .OnComplete([this] { CloseOwnGroup(); });
  scaleTween_ = eng::Tween::FromTo<eng::Vector3>(obj, obj->transform()->localScale(), eng::Vector3(0.f), moveDuration,
                                                 [objRef](eng::Vector3 v) {
                                                   if (eng::GameObject* g = objRef.Get()) g->transform()->SetLocalScale(v);
                                                 })
                    .SetEase(eng::Ease::InOutQuad);
  if (eng::CanvasGroup* dim = dimLayer.Get()) {
    eng::Ref<eng::CanvasGroup> dimRef(dim);
    dimTween_ = eng::Tween::FromTo<float>(dim, 1.f, 0.f, moveDuration,
                                          [dimRef](float a) {
                                            if (eng::CanvasGroup* d = dimRef.Get()) d->SetAlpha(a);
                                          })
                    .SetEase(eng::Ease::Linear);
  }
}

void UnlockAnimLayerBase::CloseOwnGroup() {
  // Released before the attempt to close, so input returns even if closing fails or throws.
  hold_.reset();
  try {
    LayerManager* layers = LayerManager::Instance();
    // Its own group only: a popup that arrived on top meanwhile stays.
    if (!layers || !layers->CloseLayerGroupOf(OwnLayerType()))
      eng::Log::Warning("unlock popup {}: its group is not on the stack", eng::EnumName(OwnLayerType()));
  } catch (const std::exception& e) {
    eng::Log::Error("unlock popup {}: closing failed: {}", eng::EnumName(OwnLayerType()), e.what());
    eng::CrashReports::Report("unlock popup close failed", e.what());
  }
}
