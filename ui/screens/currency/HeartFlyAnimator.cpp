/*
 * Takes a heart source from either of two action channels or from a direct call, turns it into a
 * start point and launches a flight to endRect. Play raises and shows the counter and sets
 * heartsInFlight; OnIconLanded counts it down, and the last landing starts the timer that puts the
 * counter back.
 */
#include "ui/screens/currency/HeartFlyAnimator.h"

#include "engine/core/GameObject.h"
#include "engine/reflect/FieldCodecs.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "framework/core/ObjectActionManager.h"
#include "framework/shell/SoundManager.h"

namespace {
constexpr std::int32_t kRaisedOrder = 900;
constexpr float kRestoreDelay = 0.25f;
}  // namespace

void HeartFlyAnimator::Fields(eng::FieldTable<HeartFlyAnimator>& t) {
  ENG_FIELD_LIST(t, canvasParent, canvasGroup, iconTemplate, startRectTransform, endRect, heartCount, duration,
                 scaleStart, scaleEnd, clipHeartFly, dropDistance, dropDuration, fadeStartProgress, fadeEndAlpha,
                 delayBetweenHearts, spreadRadius);
}

void HeartFlyAnimator::Awake() {
  // The managers are separate for each argument type, so the same key is registered in both and
  // each needs its own handle for removal.
  rectHandle_ = ObjectActionManager<eng::RectTransform*>::Instance().Append(
      kChannelKey, this, [this](int, eng::RectTransform* source) { PlayFromRect(source); });
  objectHandle_ = ObjectActionManager<eng::Transform*>::Instance().Append(
      kChannelKey, this, [this](int, eng::Transform* source) { PlayFromObject(source); });
}

void HeartFlyAnimator::OnDestroy() {
  ObjectActionManager<eng::RectTransform*>::Instance().Remove(kChannelKey, rectHandle_);
  ObjectActionManager<eng::Transform*>::Instance().Remove(kChannelKey, objectHandle_);
}

void HeartFlyAnimator::PlayFromRect(eng::RectTransform* source) {
  if (source != nullptr) Play(StartPointOf(source), FlyMode::Spread);
}

void HeartFlyAnimator::PlayFromRect(eng::RectTransform* source, FlyMode mode) {
  if (source != nullptr) Play(StartPointOf(source), mode);
}

void HeartFlyAnimator::PlayFromObject(eng::Transform* source, FlyMode mode) {
  // When no screen point can be worked out there is no flight, and the counter is left untouched.
  if (auto p = ScreenPointOf(source, true)) Play(*p, mode);
}

void HeartFlyAnimator::Play(eng::Vector2 start, FlyMode mode) {
  if (!flight_.HasPool()) flight_.Setup(this, iconTemplate.Get(), transform());
  // A Flyup flight plays no sound here.
  if (mode == FlyMode::Spread && clipHeartFly != AudioClipName::None) {
    if (SoundManager* sound = SoundManager::Instance()) sound->PlayOneShot(clipHeartFly);
  }
  // A restore still pending from the last flight would lower the counter while the new hearts are
  // in the air.
  restoreTimer_.Kill();
  if (eng::Canvas* c = canvasParent.Get()) c->SetSortingOrder(kRaisedOrder);
  if (eng::CanvasGroup* g = canvasGroup.Get()) g->SetAlpha(1.f);
  heartsInFlight = heartCount;

  const IconFlightSettings s = CounterFlightSettings(*this, heartCount, delayBetweenHearts, false);
  flight_.Play(s, mode, start, IconFlight::RectOrStart(endRect, start), [this](std::int32_t) { OnIconLanded(); });
}

void HeartFlyAnimator::OnIconLanded() {
  // With 10 hearts the first nine landings return here, and the tenth brings the count to 0 and
  // starts the timer.
  if (--heartsInFlight > 0) return;
  restoreTimer_.Kill();
  restoreTimer_ = eng::Tween::DelayedCall(this, kRestoreDelay, [this] {
    // The saved values are read when the timer fires, not when the flight starts, so values
    // written during the flight are the ones restored.
    if (eng::Canvas* c = canvasParent.Get()) c->SetSortingOrder(SavedSortingOrder);
    if (eng::CanvasGroup* g = canvasGroup.Get()) g->SetAlpha(SavedAlpha);
  });
}
