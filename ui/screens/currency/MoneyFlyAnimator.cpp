/*
 * Plays the coin flight for one reward type and keeps the currency bar on top meanwhile. Awake
 * connects the component to the two source channels and, where one exists, to its bus query. Play
 * picks the target, raises the canvas and hands the icons to IconFlight, whose landings come back
 * through OnIconLanded. The last landing starts the timer that puts the saved order back.
 */
#include "ui/screens/currency/MoneyFlyAnimator.h"

#include "engine/core/GameObject.h"
#include "engine/reflect/FieldCodecs.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "framework/core/ObjectActionManager.h"
#include "framework/shell/GameEventBus.h"
#include "framework/shell/SoundManager.h"
#include "ui/framework/LayerManager.h"
#include "ui/framework/LayerType.h"
#include "ui/screens/currency/GainGoldEffector.h"
#include "ui/screens/currency/UICurrencyLayer.h"
#include "ui/screens/menu/HeroToggle.h"

namespace {
constexpr std::int32_t kRaisedOrder = 900;
constexpr float kRestoreDelay = 1.f;

// Types without a query of their own, such as PetFeed, give null, and Awake then registers no
// answer.
BusQuery<MoneyFlyAnimator*>* QueryOf(RewardType type) {
  switch (type) {
    case RewardType::Cash: return &GameEventBus::GetCashMoneyFlyAnimator;
    case RewardType::Gem: return &GameEventBus::GetGemMoneyFlyAnimator;
    case RewardType::Trophy: return &GameEventBus::GetTrophyMoneyFlyAnimator;
    case RewardType::BPKey: return &GameEventBus::GetBPKeyMoneyFlyAnimator;
    case RewardType::SkipAds: return &GameEventBus::GetSkipAdsMoneyFlyAnimator;
    case RewardType::ChallengeToken: return &GameEventBus::GetChallengeTokenMoneyFlyAnimator;
    default: return nullptr;
  }
}
}  // namespace

void MoneyFlyAnimator::Fields(eng::FieldTable<MoneyFlyAnimator>& t) {
  ENG_FIELD_LIST(t, RewardType, canvasParent, iconTemplate, startRectTransform, endRect, squadTabRect, coinCount,
                 duration, randomDelay, scaleStart, scaleEnd, gainGoldEffector, flyingSound, dropDistance,
                 dropDuration, fadeStartProgress, fadeEndAlpha, delayBetweenCoins, uiCurrencyLayer, spreadRadius);
}

void MoneyFlyAnimator::Awake() {
  const int key = static_cast<int>(RewardType);
  // The handles are kept because OnDestroy needs them, together with the same key, to remove the
  // handlers.
  rectHandle_ = ObjectActionManager<eng::RectTransform*>::Instance().Append(
      key, this, [this](int, eng::RectTransform* source) { PlayFromRect(source); });
  objectHandle_ = ObjectActionManager<eng::Transform*>::Instance().Append(
      key, this, [this](int, eng::Transform* source) { PlayFromObject(source); });
  if (auto* query = QueryOf(RewardType)) query->Add(this, [this] { return this; });
  if (UICurrencyLayer* bar = uiCurrencyLayer.Get()) barShownHandle_ = bar->OnShowLayer.Add(this, [this] { SaveBarOrder(); });
}

void MoneyFlyAnimator::OnDestroy() {
  // The key is computed again from RewardType, so that field must not change after Awake or the
  // removal would look under another key.
  const int key = static_cast<int>(RewardType);
  ObjectActionManager<eng::RectTransform*>::Instance().Remove(key, rectHandle_);
  ObjectActionManager<eng::Transform*>::Instance().Remove(key, objectHandle_);
}

void MoneyFlyAnimator::SaveBarOrder() {
  // The stack has just written the bar's order: that is what a restore must return to.
  if (eng::Canvas* c = canvasParent.Get()) savedSortingOrder = c->sortingOrder();
}

eng::RectTransform* MoneyFlyAnimator::ResolveTarget() const {
  if (RewardType == ::RewardType::PetFeed) {
    LayerManager* layers = LayerManager::Instance();
    // With no layer manager the squad screen counts as closed, so the feed goes to the tab.
    const bool squadShowing = layers && layers->GetShowingLayerTypes().count(LayerType::SquadLayer) != 0;
    // While the squad screen is closed the feed lands on the bar's hero tab.
    eng::RectTransform* tab = squadTabRect ? squadTabRect.Get() : HeroToggle::RectTransform.Get();
    if (!squadShowing && tab) return tab;
  }
  // Also the fallback for PetFeed when neither the scene nor HeroToggle supplies a tab.
  return endRect.Get();
}

void MoneyFlyAnimator::PlayFromRect(eng::RectTransform* source) {
  if (source == nullptr) return;
  Play(StartPointOf(source));
}

void MoneyFlyAnimator::PlayFromRect(eng::RectTransform* source, FlyMode mode) {
  if (source == nullptr) return;
  Play(StartPointOf(source), mode);
}

void MoneyFlyAnimator::PlayFromObject(eng::Transform* source, FlyMode mode) {
  // Passing false means no flight at all without a gameplay camera, since a raw world position
  // would not be a screen point.
  if (auto p = ScreenPointOf(source, false)) Play(*p, mode);
}

void MoneyFlyAnimator::Play(eng::Vector2 start, FlyMode mode) {
  // The pool is made on the first flight; while the template is missing, each later flight tries
  // again.
  if (!flight_.HasPool()) flight_.Setup(this, iconTemplate.Get(), transform());
  // Resolved for each flight, because the PetFeed target depends on whether the squad screen is
  // showing now.
  targetRect = eng::Ref<eng::RectTransform>(ResolveTarget());
  startPosition = start;
  if (flyingSound != AudioClipName::None) {
    if (SoundManager* sound = SoundManager::Instance()) sound->PlayOneShot(flyingSound);
  }
  if (eng::Canvas* c = canvasParent.Get()) {
    // Saved only when not raised already: a second flight must not save 900 as the order.
    if (!raised_) savedSortingOrder = c->sortingOrder();
    raised_ = true;
    // A restore still pending from an earlier flight would lower the canvas while the new coins
    // are in the air.
    restoreTimer_.Kill();
    c->SetSortingOrder(kRaisedOrder);
  }
  gainEffectPlayed = false;
  // Set before the flight starts, as OnIconLanded counts down from it. A second flight resets it
  // to the full count, matching IconFlight, which drops the earlier icons.
  coinsInFlight = coinCount;

  const IconFlightSettings s = CounterFlightSettings(*this, coinCount, delayBetweenCoins, true);
  // The remaining count is ignored because coinsInFlight tracks the landings here.
  flight_.Play(s, mode, start, IconFlight::RectOrStart(targetRect, start), [this](std::int32_t) { OnIconLanded(); });
}

void MoneyFlyAnimator::OnIconLanded() {
  // The gain effect plays on the first landing only; Play clears the flag for the next flight.
  if (!gainEffectPlayed) {
    gainEffectPlayed = true;
    if (GainGoldEffector* effect = gainGoldEffector.Get()) effect->PlayAnim();
  }
  // With ten coins the ninth landing leaves 1 and returns; the tenth reaches 0 and starts the
  // restore delay.
  if (--coinsInFlight > 0) return;
  restoreTimer_.Kill();
  restoreTimer_ = eng::Tween::DelayedCall(this, kRestoreDelay, [this] {
    // The order is read when the timer fires, so a value that SaveBarOrder stores during the delay
    // is the one restored.
    if (eng::Canvas* c = canvasParent.Get()) c->SetSortingOrder(savedSortingOrder);
    // Cleared only after the restore, so that the next Play may again take the canvas order as the
    // one to save.
    raised_ = false;
  });
}
