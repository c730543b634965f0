/*
 * Runs two effects on a counter icon: a scale pulse and a horizontal shake. PlayAnim grows the
 * icon, its completion calls StartGoldDecreaseAnimation to shrink it, and that one ends in
 * StopGoldAnimation. Each of these steps begins with Cancel, which drops the tweens of both
 * effects, so a shake under way ends when the pulse starts or changes phase.
 */
#include "ui/screens/currency/GainGoldEffector.h"

#include "engine/reflect/FieldCodecs.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/RectTransform.h"
#include "framework/shell/SoundManager.h"
#include "ui/screens/currency/HorizontalShake.h"

void GainGoldEffector::Fields(eng::FieldTable<GainGoldEffector>& t) {
  ENG_FIELD_LIST(t, CoinGainEffect, GoldIcon, GoldIncreaseEaseType, GoldDecreaseEaseType, GoldIncreaseLoopType,
                 DefaultScale, PulseScale, IncreaseDuration, DecreaseDuration, enableShake, shakeIntensity,
                 shakeDuration, shakeCount, increaseSound);
}

void GainGoldEffector::Awake() { TakeFirstPosition(); }

// Recorded once only, so a call made during a shake cannot store a shifted position as the rest
// point. ShakeIcon calls it again in case GoldIcon was not set at Awake.
void GainGoldEffector::TakeFirstPosition() {
  if (firstPositionTaken_ || !GoldIcon) return;
  firstPosition_ = GoldIcon->anchoredPosition();
  firstPositionTaken_ = true;
}

// Captures the reference rather than a raw pointer and looks it up on each step, so a null icon is
// skipped.
std::function<void(eng::Vector3)> GainGoldEffector::ScaleSetter() const {
  eng::Ref<eng::RectTransform> icon = GoldIcon;
  return [icon](eng::Vector3 v) {
    if (eng::RectTransform* r = icon.Get()) r->SetLocalScale(v);
  };
}

// Restores the position but leaves the scale alone. StartGoldDecreaseAnimation relies on this, as
// it shrinks from the icon's current scale.
void GainGoldEffector::Cancel() {
  scaleMotion_.Kill();
  for (auto& t : shakeMotions_) t.Kill();
  shakeMotions_.clear();
  if (firstPositionTaken_ && GoldIcon) GoldIcon->SetAnchoredPosition(firstPosition_);
}

void GainGoldEffector::PlayAnim() {
  Cancel();
  eng::RectTransform* icon = GoldIcon.Get();
  if (icon == nullptr) return;
  // Starting from DefaultScale keeps quick repeats from building on a half-grown icon.
  icon->SetLocalScale(DefaultScale);
  if (increaseSound != AudioClipName::None) {
    if (SoundManager* sound = SoundManager::Instance()) sound->PlayOneShot(increaseSound);
  }
  for (auto& p : CoinGainEffect)
    if (p) p->Play();
  // One loop is a single pass upwards, by default from 1 to 1.2 in 0.2 s. The way back is a
  // separate 0.5 s tween with its own ease.
  scaleMotion_ = eng::Tween::FromTo<eng::Vector3>(this, DefaultScale, PulseScale, IncreaseDuration, ScaleSetter())
                     .SetEase(GoldIncreaseEaseType)
                     .SetLoops(1, GoldIncreaseLoopType)
                     .OnComplete([this] { StartGoldDecreaseAnimation(); });
}

void GainGoldEffector::StartGoldDecreaseAnimation() {
  Cancel();
  eng::RectTransform* icon = GoldIcon.Get();
  if (icon == nullptr) return;
  scaleMotion_ = eng::Tween::FromTo<eng::Vector3>(this, icon->localScale(), DefaultScale, DecreaseDuration, ScaleSetter())
                     .SetEase(GoldDecreaseEaseType)
                     .OnComplete([this] { StopGoldAnimation(); });
}

void GainGoldEffector::StopGoldAnimation() {
  Cancel();
  if (GoldIcon) GoldIcon->SetLocalScale(DefaultScale);
}

void GainGoldEffector::ShakeIcon() {
  if (!enableShake || !GoldIcon) return;
  TakeFirstPosition();
  // Only the earlier shake is dropped here, so a running pulse goes on.
  for (auto& t : shakeMotions_) t.Kill();
  shakeMotions_.clear();
  eng::Ref<eng::RectTransform> icon = GoldIcon;
  const eng::Vector2 rest = firstPosition_;
  shakeMotions_ = StartHorizontalShake(
      this, shakeIntensity, shakeDuration, shakeCount,
      [icon, rest](float offset) {
        // The offset is added to the rest point, not to the current position, so it cannot build
        // up: with rest.x 200, an offset of -10 gives 190.
        if (eng::RectTransform* r = icon.Get()) r->SetAnchoredPosition({rest.x + offset, rest.y});
      },
      [this, icon, rest] {
        if (eng::RectTransform* r = icon.Get()) r->SetAnchoredPosition(rest);
        // IsAnimating tests whether this list is empty, so finished tweens must not stay in it.
        shakeMotions_.clear();
      });
}
