/*
 * Plays the floater of a spent heart in two phases: it rises from startY to endY, then either
 * flies into the energy-jar button or fades where it is. PlayAnim links the phases through tween
 * completions and hands one finish callback along, so whichever path completes calls the caller's
 * onFinish and then raises the bus event. A play cut short by StopAnim reports neither.
 */
#include "ui/screens/currency/ConsumeHeartAnim.h"

#include "data/config/ConfigHolder.h"
#include "data/config/LockFunctionConfigSO.h"
#include "data/service/DataManager.h"
#include "engine/core/GameObject.h"
#include "engine/reflect/FieldCodecs.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectUtility.h"
#include "engine/ui/UiTweens.h"
#include "framework/shell/GameEventBus.h"
#include "ui/screens/currency/UIHeartLayer.h"

void ConsumeHeartAnim::Fields(eng::FieldTable<ConsumeHeartAnim>& t) {
  ENG_FIELD_LIST(t, startY, endY, totalDuration, phase1Ratio, phase2Ratio, canvasGroup, heartLayer, heartText, target);
}

eng::RectTransform* ConsumeHeartAnim::Rect() const { return dynamic_cast<eng::RectTransform*>(transform()); }

// The resting position is taken once, before a play moves the floater. Later plays take their x
// from it, and ResetForPlay returns to it.
void ConsumeHeartAnim::Awake() {
  if (canvasGroup) canvasGroup->SetAlpha(0.f);
  if (eng::RectTransform* r = Rect()) rememberedPosition_ = r->anchoredPosition();
}

void ConsumeHeartAnim::OnDestroy() { StopAnim(); }

void ConsumeHeartAnim::StopAnim() {
  if (moveTween_.IsActive()) moveTween_.Kill();
  if (alphaTween_.IsActive()) alphaTween_.Kill();
  if (canvasGroup) canvasGroup->SetAlpha(0.f);
}

// This target holds only until JarCanTakeMore gets a button from the bus, which replaces it.
void ConsumeHeartAnim::SetTarget(eng::RectTransform* newTarget) { target = newTarget; }

// Clears what an earlier play may have left: running tweens, a moved position, zero alpha and
// hidden text. The tweens go first so that they cannot overwrite the values set after them.
void ConsumeHeartAnim::ResetForPlay() {
  moveTween_.Kill();
  alphaTween_.Kill();
  if (eng::RectTransform* r = Rect()) r->SetAnchoredPosition(rememberedPosition_);
  if (canvasGroup) canvasGroup->SetAlpha(1.f);
  if (heartText) heartText->SetActive(true);
}

void ConsumeHeartAnim::FadeOut(float duration, std::function<void()> onFinish) {
  alphaTween_.Kill();
  // With no canvas group there is nothing to fade, so the finish runs at once and the end is still
  // reported.
  if (!canvasGroup) {
    if (heartText) heartText->SetActive(true);
    if (onFinish) onFinish();
    return;
  }
  alphaTween_ = eng::UiTween::Fade(canvasGroup.Get(), 0.f, duration)
                    .SetEase(eng::Ease::OutCubic)
                    .SetLink(this)
                    .OnComplete([this, onFinish = std::move(onFinish)] {
                      if (heartText) heartText->SetActive(true);
                      if (onFinish) onFinish();
                    });
}

void ConsumeHeartAnim::PlayAnim() { PlayAnim(nullptr); }

void ConsumeHeartAnim::PlayAnim(std::function<void()> onFinish) {
  eng::RectTransform* r = Rect();
  // Without a rectangle nothing plays and onFinish is not called.
  if (!r) return;
  ResetForPlay();
  // The limit is read once and then kept. If no configuration holder exists yet it stays -1, a
  // value at which any count from zero up reads as a full jar, and the next play tries again.
  if (jarMaxAmount < 0)
    if (ConfigHolder* holder = ConfigHolder::Instance()) jarMaxAmount = holder->GetEnergyJarMaxAmount();
  // Whoever finishes the floater tells the energy-jar button.
  std::function<void()> finish = [onFinish = std::move(onFinish)] {
    if (onFinish) onFinish();
    GameEventBus::OnConsumeHeartAnimCompleted.Invoke();
  };
  r->SetAnchoredPosition({rememberedPosition_.x, startY});
  // With the default values the rise takes 1.5 * 0.6 = 0.9 s and the flight into the jar 1.5 * 0.4
  // = 0.6 s.
  moveTween_ = eng::UiTween::AnchorPos(r, {rememberedPosition_.x, endY}, totalDuration * phase1Ratio)
                   .SetEase(eng::Ease::OutCubic)
                   .SetLink(this)
                   .OnComplete([this, finish = std::move(finish)]() mutable {
                     // Asked when the rise ends, not when it starts, so the jar's count and button
                     // are those of that moment.
                     if (JarCanTakeMore())
                       FlyToTarget(std::move(finish));
                     else
                       FadeOut(kFadeDuration, std::move(finish));
                   });
}

// Needs an unlocked jar, a count below the limit and a button to fly to: with a limit of 50, a
// count of 49 flies and 50 fades. It also sets target; if the bus gives no button, the earlier
// target is used. FlyToTarget relies on a true result, as it uses target without checking it.
bool ConsumeHeartAnim::JarCanTakeMore() {
  ConfigHolder* holder = ConfigHolder::Instance();
  if (!holder || !holder->IsUnlockFunction(FunctionLock::EnergyJar)) return false;
  if (DataManager::GetEnergyJarCount() >= jarMaxAmount) return false;
  if (eng::RectTransform* button = GameEventBus::GetEnergyJarButtonRectTransform.Ask()) target = button;
  return static_cast<bool>(target);
}

void ConsumeHeartAnim::FlyToTarget(std::function<void()> onFinish) {
  eng::RectTransform* r = Rect();
  eng::Vector2 destination;
  // Under a shared parent the button's anchored position is used as it is. Otherwise its world
  // position is converted through the screen into the local space of the floater's parent, and if
  // that fails the floater fades instead, so the finish still runs.
  if (target->parent() == r->parent()) {
    destination = target->anchoredPosition();
  } else {
    auto* parentRect = dynamic_cast<eng::RectTransform*>(r->parent());
    const eng::Vector2 screen = eng::RectTransformUtility::WorldToScreenPoint(nullptr, target->position());
    if (!parentRect || !eng::RectTransformUtility::ScreenPointToLocalPointInRectangle(parentRect, screen, nullptr, destination)) {
      FadeOut(kFadeDuration, std::move(onFinish));
      return;
    }
  }
  if (heartText) heartText->SetActive(false);
  const float flight = totalDuration * phase2Ratio;
  moveTween_ = eng::UiTween::AnchorPos(r, destination, flight)
                   .SetEase(eng::Ease::InCubic)
                   .SetLink(this)
                   .OnComplete([this, onFinish = std::move(onFinish)] {
                     if (canvasGroup) canvasGroup->SetAlpha(0.f);
                     if (heartText) heartText->SetActive(true);
                     if (onFinish) onFinish();
                   });
  // The fade fills the second half of the flight: of 0.6 s it waits 0.3 s and runs 0.3 s, ending
  // as the floater arrives. It carries no completion, because the move already reports the end.
  if (canvasGroup)
    alphaTween_ = eng::UiTween::Fade(canvasGroup.Get(), 0.f, flight * 0.5f)
                      .SetDelay(flight * 0.5f)
                      .SetEase(eng::Ease::InCubic)
                      .SetLink(this);
}
