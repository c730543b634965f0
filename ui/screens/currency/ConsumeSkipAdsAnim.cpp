/*
 * Watches the skip-ads count and plays a floater when it drops. The bus event leads to
 * OnSkipAdsChange, which compares the new amount with the last one seen and calls PlayAnim on a
 * decrease. The floater rises by flyDistance, then FadeOut hides it and runs the optional finish.
 * Awake subscribes to the event and OnDestroy unsubscribes, so the two must stay paired.
 */
#include "ui/screens/currency/ConsumeSkipAdsAnim.h"

#include "data/service/DataManager.h"
#include "engine/core/GameObject.h"
#include "engine/reflect/FieldCodecs.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiTweens.h"
#include "framework/shell/GameEventBus.h"

namespace {

// Absent player data or currency counts as 0.
std::int32_t SkipAdsHeld() {
  const auto& p = DataManager::PlayerData;
  return p && p->Currency ? p->Currency->SkipAds : 0;
}

}  // namespace

void ConsumeSkipAdsAnim::Fields(eng::FieldTable<ConsumeSkipAdsAnim>& t) {
  ENG_FIELD_LIST(t, skipAdsItem, flyDistance, flyUpDuration, fadeOutDuration, canvasGroup, skipAdsText);
}

eng::RectTransform* ConsumeSkipAdsAnim::Rect() const { return dynamic_cast<eng::RectTransform*>(transform()); }

void ConsumeSkipAdsAnim::Awake() {
  if (canvasGroup) canvasGroup->SetAlpha(0.f);
  if (eng::RectTransform* r = Rect()) rememberedPosition_ = r->anchoredPosition();
  GameEventBus::OnSkipAdsChange.Add(this, &ConsumeSkipAdsAnim::OnSkipAdsChange);
}

// Sets the baseline, so that the next change is compared with the amount held at the start.
void ConsumeSkipAdsAnim::Start() { InitLastSkipAdsAmount(); }

void ConsumeSkipAdsAnim::OnDestroy() {
  GameEventBus::OnSkipAdsChange.Remove(this, &ConsumeSkipAdsAnim::OnSkipAdsChange);
  StopAnim();
}

void ConsumeSkipAdsAnim::InitLastSkipAdsAmount() { lastSkipAdsAmount = SkipAdsHeld(); }

void ConsumeSkipAdsAnim::OnSkipAdsChange() {
  const std::int32_t now = SkipAdsHeld();
  // While the stored amount is -1 there is nothing to compare with, so the change only sets the
  // baseline. After that, 5 to 4 plays the floater, while 4 to 6 or an unchanged count does not.
  if (lastSkipAdsAmount != -1 && now < lastSkipAdsAmount) PlayAnim();
  lastSkipAdsAmount = now;
}

void ConsumeSkipAdsAnim::StopAnim() {
  if (moveTween_.IsActive()) moveTween_.Kill();
  if (alphaTween_.IsActive()) alphaTween_.Kill();
  if (canvasGroup) canvasGroup->SetAlpha(0.f);
}

// Killing both tweens first lets a second spend during a running play start the floater again from
// the beginning, without the old tweens pulling on it.
void ConsumeSkipAdsAnim::ResetForPlay() {
  moveTween_.Kill();
  alphaTween_.Kill();
  if (eng::RectTransform* r = Rect()) r->SetAnchoredPosition(rememberedPosition_);
  if (canvasGroup) canvasGroup->SetAlpha(1.f);
  if (skipAdsText) skipAdsText->SetActive(true);
}

void ConsumeSkipAdsAnim::FadeOut(float duration, std::function<void()> onFinish) {
  alphaTween_.Kill();
  // Shared by both ways out, so the text comes back and onFinish runs with or without a canvas
  // group.
  auto finish = [this, onFinish = std::move(onFinish)] {
    if (skipAdsText) skipAdsText->SetActive(true);
    if (onFinish) onFinish();
  };
  if (!canvasGroup) {
    finish();
    return;
  }
  alphaTween_ = eng::UiTween::Fade(canvasGroup.Get(), 0.f, duration).SetEase(eng::Ease::OutCubic).SetLink(this).OnComplete(finish);
}

void ConsumeSkipAdsAnim::PlayAnim() { PlayAnim(nullptr); }

void ConsumeSkipAdsAnim::PlayAnim(std::function<void()> onFinish) {
  eng::RectTransform* r = Rect();
  if (!r) return;
  ResetForPlay();
  // The height is read from skipAdsItem at each play, so the floater follows an item that has
  // moved; x stays the remembered one. From y = 100 a flyDistance of 50 ends the rise at 150.
  const float y = skipAdsItem ? skipAdsItem->anchoredPosition().y : rememberedPosition_.y;
  r->SetAnchoredPosition({rememberedPosition_.x, y});
  moveTween_ = eng::UiTween::AnchorPos(r, {rememberedPosition_.x, y + flyDistance}, flyUpDuration)
                   .SetEase(eng::Ease::OutCubic)
                   .SetLink(this)
                   .OnComplete([this, onFinish = std::move(onFinish)] { FadeOut(fadeOutDuration, onFinish); });
}
