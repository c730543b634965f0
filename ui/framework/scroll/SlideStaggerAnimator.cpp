/*
 * Animates list items with a pair of tweens, one moving the anchored position and one changing the
 * alpha of a CanvasGroup that is added when the item lacks one. The play methods cancel the item's
 * running pair, build a new one and store it under the item's instance id. CancelAnimation
 * searches by that same id, so a pair that was not stored could not be stopped later. A caller's
 * callback hangs on the fade alone, not on the slide.
 */
#include "ui/framework/scroll/SlideStaggerAnimator.h"

#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"

using eng::CanvasGroup;
using eng::RectTransform;
using eng::Tween;
using eng::Vector2;

namespace {
Tween Slide(RectTransform* item, Vector2 from, Vector2 to, float seconds) {
  return Tween::FromTo<Vector2>(item, from, to, seconds, [item](Vector2 v) { item->SetAnchoredPosition(v); });
}
Tween Fade(CanvasGroup* group, float from, float to, float seconds) {
  return Tween::FromTo<float>(group, from, to, seconds, [group](float a) { group->SetAlpha(a); });
}
}  // namespace

void SlideStaggerAnimator::Register() {
  RegisterModule<IScrollItemAnimator, SlideStaggerAnimator>("SlideStaggerAnimator");
}

CanvasGroup* SlideStaggerAnimator::GetOrAddCanvasGroup(RectTransform* item) {
  eng::GameObject* go = item->gameObject();
  if (CanvasGroup* g = go->GetComponent<CanvasGroup>()) return g;
  return go->AddComponent<CanvasGroup>().Get();
}

void SlideStaggerAnimator::Store(RectTransform* item, Group group) {
  const int id = item->gameObject()->GetInstanceID();
  // Overwriting a matching entry in place keeps one pair per item, which CancelAnimation relies
  // on: it stops at the first match.
  for (auto& [key, g] : _activeMotions)
    if (key == id) {
      g = std::move(group);
      return;
    }
  _activeMotions.emplace_back(id, std::move(group));
}

void SlideStaggerAnimator::PlaySetupAnimation(RectTransform* item, Vector2 target, int visualIndex,
                                              Callback onComplete) {
  // Cancelled before anything is written, or the old tweens would go on moving and fading the item
  // against the new ones.
  CancelAnimation(item);
  CanvasGroup* group = GetOrAddCanvasGroup(item);
  // With the default staggerDelay of 0.05, visualIndex 3 waits 0.15 s and index 0 starts at once.
  const float delay = staggerDelay * static_cast<float>(visualIndex);
  const Vector2 from = target + Vector2(offsetX, 0.f);
  // The start state is written here so that an item waiting out its delay is already offset and
  // invisible.
  item->SetAnchoredPosition(from);
  group->SetAlpha(0.f);
  Tween slide = Slide(item, from, target, duration).SetEase(easeIn).SetDelay(delay);
  // With the default duration the fade takes 0.4 s and the slide 0.5 s, so onComplete runs while
  // the item still has about 0.1 s to travel.
  Tween fade = Fade(group, 0.f, 1.f, 0.8f * duration).SetEase(eng::Ease::OutQuad).SetDelay(delay);
  if (onComplete) fade.OnComplete(std::move(onComplete));
  Store(item, {slide, fade});
}

void SlideStaggerAnimator::PlayUpdateOutAnimation(RectTransform* item, Vector2 current, int visualIndex,
                                                  Callback onComplete) {
  CancelAnimation(item);
  CanvasGroup* group = GetOrAddCanvasGroup(item);
  const float delay = staggerDelay * static_cast<float>(visualIndex);
  // Nothing is written up front: the item rests at current until its delay is over. By default it
  // then slides for 0.35 s.
  Tween slide = Slide(item, current, current - Vector2(offsetX, 0.f), 0.7f * duration).SetEase(easeOut).SetDelay(delay);
  // The fade ends before the slide: the view counts as gone once it is invisible.
  Tween fade = Fade(group, 1.f, 0.f, 0.5f * duration).SetEase(eng::Ease::InQuad).SetDelay(delay);
  if (onComplete) fade.OnComplete(std::move(onComplete));
  Store(item, {slide, fade});
}

void SlideStaggerAnimator::PlayUpdateInAnimation(RectTransform* item, Vector2 target, int visualIndex,
                                                 Callback onComplete) {
  PlaySetupAnimation(item, target, visualIndex, std::move(onComplete));
}

void SlideStaggerAnimator::PlayAppearOnScrollAnimation(RectTransform* item, Vector2 target) {
  CancelAnimation(item);
  CanvasGroup* group = GetOrAddCanvasGroup(item);
  // Starts 30 units off in y with fixed times and no delay, so duration and staggerDelay have no
  // effect here.
  const Vector2 from = target + Vector2(0.f, -30.f);
  item->SetAnchoredPosition(from);
  group->SetAlpha(0.f);
  Tween slide = Slide(item, from, target, 0.3f).SetEase(eng::Ease::OutCubic);
  Tween fade = Fade(group, 0.f, 1.f, 0.25f).SetEase(eng::Ease::Linear);
  Store(item, {slide, fade});
}

void SlideStaggerAnimator::CancelAnimation(RectTransform* item) {
  const int id = item->gameObject()->GetInstanceID();
  for (std::size_t i = 0; i < _activeMotions.size(); ++i) {
    if (_activeMotions[i].first != id) continue;
    // Taken out first because the next line reuses the slot. The last entry fills the gap, so [a,
    // b, c] without a becomes [c, b]; order is free to change since lookups go by id. The entry is
    // already gone when Kill runs.
    Group group = std::move(_activeMotions[i].second);
    _activeMotions[i] = std::move(_activeMotions.back());
    _activeMotions.pop_back();
    for (Tween& t : group) t.Kill();
    return;
  }
}

void SlideStaggerAnimator::ResetState(RectTransform* item) {
  // Restores the alpha only; the position and any running tweens are left alone, and an item
  // without a group is not given one.
  if (CanvasGroup* g = item->gameObject()->GetComponent<CanvasGroup>()) g->SetAlpha(1.f);
}
