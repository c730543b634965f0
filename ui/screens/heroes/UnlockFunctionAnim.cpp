/*
 * Plays the flight of a newly unlocked feature's icon to its place on screen. SetTargetRect comes
 * first: it picks the icon and title, remembers where the icon starts and resets the visuals.
 * PlayUnlockAnim then starts Play, which lets the animator run, waits, and hands over to tweens
 * that move and shrink the icon while the dim layer and title fade out. The tween handles are kept
 * so that Cancel can stop them.
 */
#include "ui/screens/heroes/UnlockFunctionAnim.h"

#include <cmath>

#include "engine/anim/Animator.h"
#include "engine/async/StartTask.h"
#include "engine/async/Waits.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/reflect/FieldCodecs.h"
#include "engine/tween/Ease.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/shell/SoundManager.h"
#include "framework/shell/TextUtility.h"

void UnlockFunctionAnim::Fields(eng::FieldTable<UnlockFunctionAnim>& t) {
  ENG_FIELD_LIST(t, unlockedData, unlockedObj, unlockedIcon, unlockedTitle, titleObj, dimLayer, _animator, sfxUnlock,
                 unlockDelay, initialDelay, moveDuration, curveHeight);
}

void UnlockFunctionAnim::OnDestroy() { Cancel(); }

void UnlockFunctionAnim::Cancel() {
  motionHandle.Kill();
  for (auto& t : sideMotions_) t.Kill();
  sideMotions_.clear();
}

void UnlockFunctionAnim::SetTargetRect(eng::Ref<eng::RectTransform> target, FunctionLock functionLock) {
  targetTransform = target;
  UnlockFunctionData data;
  // The first entry for the lock wins. Without a match, data stays default and the current icon
  // and title are kept.
  for (const auto& d : unlockedData)
    if (d.functionLock == functionLock) {
      data = d;
      break;
    }
  if (!data.icon.empty() && unlockedIcon) {
    unlockedIcon->SetSprite(data.icon);
    if (unlockedTitle) unlockedTitle->SetText(TextUtility::GetI2(data.title));
  }
  // The icon's present position becomes the one ResetState restores, so call this while the icon
  // is at its resting place.
  if (unlockedObj) unlockedObjStartPosition = unlockedObj->position();
  ResetState();
}

void UnlockFunctionAnim::ResetState() {
  if (eng::Transform* icon = unlockedObj.Get()) {
    icon->SetPosition(unlockedObjStartPosition);
    icon->SetLocalScale({1.f, 1.f, 1.f});
  }
  if (eng::CanvasGroup* dim = dimLayer.Get()) {
    dim->SetAlpha(1.f);
    dim->SetBlocksRaycasts(false);
  }
  if (eng::Transform* title = titleObj.Get()) title->SetLocalScale({1.f, 1.f, 1.f});
  if (_animator) _animator->SetEnabled(true);
  if (unlockedTitle) unlockedTitle->SetEnabled(true);
}

// Lifts the midpoint by curveHeight plus half the height difference. With curveHeight 2, going
// from (0, 0) to (10, 4) gives a midpoint of (5, 2) and a control point of (5, 6).
eng::Vector3 UnlockFunctionAnim::ControlPoint(const eng::Vector3& from, const eng::Vector3& to) const {
  eng::Vector3 mid = (from + to) * 0.5f;
  mid.y += curveHeight + std::abs(to.y - from.y) * 0.5f;
  return mid;
}

// Quadratic curve whose weights add up to 1: t = 0 gives a and t = 1 gives b, while c only pulls.
// For the points (0, 0), (5, 6) and (10, 4), t = 0.5 gives (5, 4).
eng::Vector3 UnlockFunctionAnim::Bezier(const eng::Vector3& a, const eng::Vector3& c, const eng::Vector3& b, float t) {
  const float u = 1.f - t;
  return a * (u * u) + c * (2.f * u * t) + b * (t * t);
}

void UnlockFunctionAnim::PlayUnlockAnim(std::function<void()> onComplete) { eng::StartTask(this, Play(std::move(onComplete))); }

// The callback is taken by value so that it lives in the coroutine across the waits.
eng::Task<void> UnlockFunctionAnim::Play(std::function<void()> onComplete) {
  if (_animator) _animator->Play("anim_unlock_feature 3");
  // From here the dim layer catches input; ResetState is what lets it through again.
  if (dimLayer) dimLayer->SetBlocksRaycasts(true);
  // Tweens left from an earlier run would otherwise keep moving the same objects.
  Cancel();
  auto first = eng::Delay(unlockDelay);
  co_await first;
  if (SoundManager* sound = SoundManager::Instance()) sound->PlayOneShot(sfxUnlock);
  auto second = eng::Delay(initialDelay);
  co_await second;
  // The animator is switched off before the tweens start, so that the two do not drive the same
  // objects.
  if (_animator) _animator->SetEnabled(false);
  if (unlockedTitle) unlockedTitle->SetEnabled(false);
  // Looked up only after the waits, since either object may have gone meanwhile. The callback
  // still runs in that case, so a caller waiting for it can go on.
  eng::RectTransform* target = targetTransform.Get();
  eng::Transform* icon = unlockedObj.Get();
  if (!target || !icon) {
    if (onComplete) onComplete();
    co_return;
  }
  const eng::Vector3 from = icon->position();
  const eng::Vector3 to = target->position();
  const eng::Vector3 control = ControlPoint(from, to);
  // The tween callback holds a Ref and resolves it on each step, so an icon destroyed in flight is
  // skipped.
  eng::Ref<eng::Transform> iconRef(icon);
  motionHandle = eng::Tween::FromTo<float>(this, 0.f, 1.f, moveDuration,
                                           [iconRef, from, control, to](float t) {
                                             if (eng::Transform* i = iconRef.Get()) i->SetPosition(Bezier(from, control, to, t));
                                           })
                     .SetEase(eng::Ease::InOutQuad);
  motionHandle.OnComplete([onComplete] {
    if (onComplete) onComplete();
  });
  // Uses the same duration and ease as the flight, so the icon reaches zero size as it arrives.
  sideMotions_.push_back(eng::Tween::Scale(icon, 0.f, moveDuration).SetEase(eng::Ease::InOutQuad).SetLink(this));
  if (eng::CanvasGroup* dim = dimLayer.Get()) {
    eng::Ref<eng::CanvasGroup> dimRef(dim);
    sideMotions_.push_back(eng::Tween::FromTo<float>(this, 1.f, 0.f, moveDuration, [dimRef](float a) {
      if (eng::CanvasGroup* d = dimRef.Get()) d->SetAlpha(a);
    }));
  }
  if (eng::Transform* title = titleObj.Get()) {
    eng::Ref<eng::Transform> titleRef(title);
    // Only x shrinks, starting from the current scale, so the title closes sideways. It takes 0.3
    // of the flight: 0.3 seconds when moveDuration is 1.
    sideMotions_.push_back(eng::Tween::FromTo<float>(this, title->localScale().x, 0.f, 0.3f * moveDuration, [titleRef](float x) {
                             if (eng::Transform* t = titleRef.Get()) {
                               eng::Vector3 s = t->localScale();
                               s.x = x;
                               t->SetLocalScale(s);
                             }
                           }).SetEase(eng::Ease::InQuad));
  }
}
