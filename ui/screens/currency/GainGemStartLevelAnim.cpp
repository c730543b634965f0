/*
 * Moves a "+N" label through a rise and then a flight or a fade, and runs a completion callback at
 * the end. The other PlayAnim overloads lead to the one that takes only a callback, which resets
 * the label, raises it and hands over to Fly if there is a target or to Fade if not. Fly itself
 * turns to Fade when it cannot work out an end point. On a new level the callback is what adds the
 * gems, so they arrive when the label ends, not when the level starts. Position and alpha have
 * separate tweens, and both are killed before a replay.
 */
#include "ui/screens/currency/GainGemStartLevelAnim.h"

#include "data/service/DataManager.h"
#include "engine/core/GameObject.h"
#include "engine/reflect/FieldCodecs.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectUtility.h"
#include "engine/ui/Text.h"
#include "framework/shell/GameEventBus.h"
#include "ui/screens/currency/MoneyFlyAnimator.h"

namespace {
// In seconds, and not scaled by totalDuration, so a longer rise does not lengthen the fade.
constexpr float kFadeDuration = 0.3f;
}

void GainGemStartLevelAnim::Fields(eng::FieldTable<GainGemStartLevelAnim>& t) {
  ENG_FIELD_LIST(t, startY, endY, totalDuration, phase1Ratio, phase2Ratio, canvasGroup, gemText, target);
}

void GainGemStartLevelAnim::Awake() {
  // Taken before any tween has moved the label. Reset returns to this point, and its x is held
  // through the whole rise.
  if (auto* r = dynamic_cast<eng::RectTransform*>(transform())) creationPosition_ = r->anchoredPosition();
  if (canvasGroup) canvasGroup->SetAlpha(0.f);
  newLevelHandle_ = GameEventBus::OnNewLevel.Add(this, [this] { PlayAnim(); });
}

void GainGemStartLevelAnim::OnDestroy() {
  GameEventBus::OnNewLevel.Remove(newLevelHandle_);
  // The completion callbacks capture this, so the tweens must not outlive the component.
  positionMotion_.Kill();
  alphaMotion_.Kill();
}

void GainGemStartLevelAnim::SetGemAmount(std::int32_t amount) {
  if (gemText) gemText->SetText("+" + std::to_string(amount));
}

void GainGemStartLevelAnim::SetTarget(eng::RectTransform* rect) { target = eng::Ref<eng::RectTransform>(rect); }

void GainGemStartLevelAnim::PlayAnim() {
  // Asked only while no target is set, so a rectangle given through SetTarget wins. The answer is
  // kept for later levels.
  if (!target) {
    if (MoneyFlyAnimator* gems = GameEventBus::GetGemMoneyFlyAnimator.Ask()) target = gems->endRect;
  }
  const auto& player = DataManager::PlayerData;
  // Missing player data counts as 0, and then the label is not played at all.
  const std::int32_t amount = player ? player->GemStartLevel : 0;
  if (amount <= 0) return;
  SetGemAmount(amount);
  // The amount is captured by value, so the gems added match the number shown even if
  // GemStartLevel changes during the animation.
  PlayAnim([amount] { DataManager::ChangeGem(amount, true, false); });
}

// Shows whatever amount it is given, zero included, and adds no gems itself; that is left to
// onComplete.
void GainGemStartLevelAnim::PlayAnim(std::int32_t gemAmount, std::function<void()> onComplete) {
  SetGemAmount(gemAmount);
  if (!target) {
    if (MoneyFlyAnimator* gems = GameEventBus::GetGemMoneyFlyAnimator.Ask()) target = gems->endRect;
  }
  PlayAnim(std::move(onComplete));
}

// Hides the label where it stands. The next play moves it back through Reset.
void GainGemStartLevelAnim::StopAnim() {
  positionMotion_.Kill();
  alphaMotion_.Kill();
  if (canvasGroup) canvasGroup->SetAlpha(0.f);
}

void GainGemStartLevelAnim::Reset() {
  // The old tweens go first, since a running one would overwrite the position and alpha set below
  // on its next step.
  positionMotion_.Kill();
  alphaMotion_.Kill();
  if (auto* r = dynamic_cast<eng::RectTransform*>(transform())) r->SetAnchoredPosition(creationPosition_);
  if (canvasGroup) canvasGroup->SetAlpha(1.f);
  // Fly switches the text off, so a flight killed halfway would otherwise leave it off for the
  // next play.
  if (gemText) gemText->gameObject()->SetActive(true);
}

void GainGemStartLevelAnim::PlayAnim(std::function<void()> onComplete) {
  Reset();
  auto* self = dynamic_cast<eng::RectTransform*>(transform());
  if (self == nullptr) return;
  eng::Ref<eng::RectTransform> rect(self);
  const float x = creationPosition_.x;
  // With the defaults the rise takes 1.5 * 0.6 = 0.9 s, from y -120 to -35. Both heights come from
  // the fields, not from the position stored in Awake.
  positionMotion_ = eng::Tween::FromTo<float>(this, startY, endY, totalDuration * phase1Ratio,
                                              [rect, x](float y) {
                                                if (eng::RectTransform* r = rect.Get()) r->SetAnchoredPosition({x, y});
                                              })
                        .SetEase(eng::Ease::OutCubic)
                        .OnComplete([this, onComplete] {
                          // The choice is made when the rise ends, so a target set or cleared in
                          // the meantime counts.
                          if (target) Fly(onComplete);
                          else Fade(onComplete);
                        });
}

void GainGemStartLevelAnim::Fly(std::function<void()> onComplete) {
  auto* self = dynamic_cast<eng::RectTransform*>(transform());
  eng::RectTransform* to = target.Get();
  if (self == nullptr || to == nullptr) {
    Fade(std::move(onComplete));
    return;
  }
  eng::Vector2 end;
  // Under the same parent the target's anchored position is used as it is, without conversion.
  if (to->parent() == self->parent()) {
    end = to->anchoredPosition();
  } else {
    // Through the screen into this label's parent rect.
    eng::RectTransform* parentRect = self->parentRectTransform();
    // Fading instead of just returning keeps onComplete running, and with it the gem grant.
    if (parentRect == nullptr) {
      Fade(std::move(onComplete));
      return;
    }
    const eng::Vector3 world = to->position();
    const eng::Vector3 local = parentRect->InverseTransformPoint(world);
    // This is the gap between the label's anchored and local positions. With anchored (40, -90)
    // and local (40, 10) it is (0, -100), so a target at local (200, 300) gives the end point
    // (200, 200).
    const eng::Vector2 pivotOffset = self->anchoredPosition() - eng::Vector2(self->localPosition().x, self->localPosition().y);
    end = eng::Vector2(local.x, local.y) + pivotOffset;
  }
  if (gemText) gemText->gameObject()->SetActive(false);
  positionMotion_.Kill();
  eng::Ref<eng::RectTransform> rect(self);
  const float flight = totalDuration * phase2Ratio;
  positionMotion_ = eng::Tween::FromTo<eng::Vector2>(this, self->anchoredPosition(), end, flight,
                                                     [rect](eng::Vector2 p) {
                                                       if (eng::RectTransform* r = rect.Get()) r->SetAnchoredPosition(p);
                                                     })
                        .SetEase(eng::Ease::InCubic)
                        .OnComplete([this, onComplete] {
                          // Alpha drops to 0 before the text is switched on again for the next
                          // play.
                          if (canvasGroup) canvasGroup->SetAlpha(0.f);
                          if (gemText) gemText->gameObject()->SetActive(true);
                          if (onComplete) onComplete();
                        });
  if (canvasGroup) {
    eng::Ref<eng::CanvasGroup> group = canvasGroup;
    // The fade fills the second half of the flight. With the defaults the flight lasts 1.5 * 0.4 =
    // 0.6 s, so the fade waits 0.3 s and then runs 0.3 s, and both end together.
    alphaMotion_ = eng::Tween::FromTo<float>(this, canvasGroup->alpha(), 0.f, flight / 2.f,
                                             [group](float a) {
                                               if (eng::CanvasGroup* g = group.Get()) g->SetAlpha(a);
                                             })
                       .SetEase(eng::Ease::InCubic)
                       .SetDelay(flight / 2.f);
  }
}

void GainGemStartLevelAnim::Fade(std::function<void()> onComplete) {
  alphaMotion_.Kill();
  // With no group there is nothing to fade, so the callback runs at once rather than being
  // dropped.
  if (!canvasGroup) {
    if (gemText) gemText->gameObject()->SetActive(true);
    if (onComplete) onComplete();
    return;
  }
  eng::Ref<eng::CanvasGroup> group = canvasGroup;
  alphaMotion_ = eng::Tween::FromTo<float>(this, canvasGroup->alpha(), 0.f, kFadeDuration,
                                           [group](float a) {
                                             if (eng::CanvasGroup* g = group.Get()) g->SetAlpha(a);
                                           })
                     .SetEase(eng::Ease::OutCubic)
                     .OnComplete([this, onComplete] {
                       if (gemText) gemText->gameObject()->SetActive(true);
                       if (onComplete) onComplete();
                     });
}
