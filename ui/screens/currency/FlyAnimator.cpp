/*
 * Turns a request to fly icons between two UI rectangles into one run of the IconFlight member.
 * Requests arrive through a direct call to Play or through the bus event, whose handler ends in
 * Play too. Play copies the component's fields into the flight settings and passes one landing
 * callback, which fans out into the caller's first, each and all callbacks.
 */
#include "ui/screens/currency/FlyAnimator.h"

#include <algorithm>
#include <memory>

#include "engine/reflect/FieldCodecs.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "framework/shell/GameEventBus.h"
#include "framework/shell/SoundManager.h"

void FlyAnimator::Fields(eng::FieldTable<FlyAnimator>& t) {
  ENG_FIELD_LIST(t, iconTemplate, itemCount, spawnDuration, flyDuration, flyEase, spreadRadius, scaleStart, scaleEnd,
                 dropDistance, dropDuration, fadeStartProgress, fadeEndAlpha, delayBetweenItems, flyingSound);
}

void FlyAnimator::Awake() {
  GameEventBus::OnTriggerFlyAnim.Add(this, [this](eng::RectTransform* from, eng::RectTransform* to,
                                                  GameEventBus::Callback first, GameEventBus::Callback all,
                                                  std::int32_t count) {
    // A count of 40 becomes 15, while 0 stays 0 and makes Play take itemCount.
    Play(from, to, FlyMode::Spread, std::min(count, kMaxEventItems), std::move(first), std::move(all));
  });
}

void FlyAnimator::Play(eng::RectTransform* startRect, eng::RectTransform* endRect, FlyMode mode, std::int32_t count,
                       std::function<void()> onFirstComplete, std::function<void()> onAllComplete,
                       std::function<void(std::int32_t)> onEachComplete) {
  // Without a source nothing starts, and none of the three callbacks runs.
  if (startRect == nullptr) return;
  // The pool is set up by the first flight and reused by later ones.
  if (!flight_.HasPool()) flight_.Setup(this, iconTemplate.Get(), transform());
  if (flyingSound != AudioClipName::None) {
    if (SoundManager* sound = SoundManager::Instance()) sound->PlayOneShot(flyingSound);
  }
  IconFlightSettings s;
  s.count = count > 0 ? count : itemCount;
  s.spawnDuration = spawnDuration;
  s.dropDistance = dropDistance;
  s.dropDuration = dropDuration;
  s.flyDuration = flyDuration;
  s.ease = flyEase;
  s.scaleStart = scaleStart;
  s.scaleEnd = scaleEnd;
  s.fadeStartProgress = fadeStartProgress;
  s.fadeEndAlpha = fadeEndAlpha;
  s.delayBetween = delayBetweenItems;
  s.spreadRadius = spreadRadius;
  s.followTarget = true;
  const eng::Vector2 start = StartPointOf(startRect);
  // Copies of the callback share this one flag through the pointer, and each call to Play makes
  // its own, so every flight reports its own first landing.
  auto firstDone = std::make_shared<bool>(false);
  flight_.Play(
      s, mode, start, IconFlight::RectOrStart(eng::Ref<eng::RectTransform>(endRect), start),
      [firstDone, onFirstComplete, onAllComplete, onEachComplete](std::int32_t remaining) {
        // With three icons and remaining going 2, 1, 0, the calls are first, each(2), each(1),
        // each(0), all. A single icon gives first, each(0), all in one landing.
        if (!*firstDone) {
          *firstDone = true;
          if (onFirstComplete) onFirstComplete();
        }
        if (onEachComplete) onEachComplete(remaining);
        if (remaining <= 0 && onAllComplete) onAllComplete();
      });
}
