/*
 * Chooses a hero, walks a highlight over the grid ever more slowly, then blinks the winner, plays
 * the switch animation and announces the hero. SpinWheel draws at random, while
 * SpinWheelWhenPurchaseAHero goes to the hero just bought; both end in SpinToTarget, which awaits
 * RunSelection. Finish is started from there on its own and outlives the walk. The target number
 * serves as grid cell, background index and position in the configuration list, so these must
 * share one order. When no spin can be completed, EndWithoutSpin still raises the completion
 * events.
 */
#include "ui/screens/menu/HeroSpinWheel.h"

#include <algorithm>
#include <exception>

#include "data/config/ConfigHolder.h"
#include "data/service/DataManager.h"
#include "engine/anim/Animator.h"
#include "engine/async/StartTask.h"
#include "engine/async/Waits.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/reflect/FieldCodecs.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/platform/Screen.h"
#include "framework/shell/GameEventBus.h"
#include "framework/shell/SoundManager.h"
#include "gameplay/level/GameplayManager.h"
#include "gameplay/wheel/WheelUnit.h"
#include "ui/screens/menu/HeroSpinWheelItem.h"
#include "ui/screens/menu/UIMainMenuLayer.h"

void HeroSpinWheel::Fields(eng::FieldTable<HeroSpinWheel>& t) {
  ENG_FIELD_LIST(t, _heroSpinWheelConfig, numberOfLoops, wheelAnimator, wheelSpinGO, HerosParentGO, wheelBackgroundImage,
                 HeroIcons, heroBgList, heroSpinWheelItems, switchHeroParent, switchHeroChild, originalDesignWidth,
                 originalDesignHeight, offsetMultiplier, motionBlurVfx, spinSfx, spinSfxDelay, blinkSfx);
}

// An assigned configuration is kept; otherwise the holder's is taken, and failing that the first
// one loaded.
void HeroSpinWheel::OnValidate() {
  if (_heroSpinWheelConfig) return;
  ConfigHolder* holder = ConfigHolder::Instance();
  _heroSpinWheelConfig = holder && holder->HeroSpinWheelConfig
                             ? holder->HeroSpinWheelConfig
                             : eng::World::Current().Service<ConfigService>().FirstLoaded<HeroSpinWheelConfig>();
}

void HeroSpinWheel::Awake() {
  random.seed(eng::Random::NextUInt());
  // The resting pose is remembered here because the animation moves the wheel; RestoreWheel and
  // EndWithoutSpin put it back.
  if (eng::RectTransform* w = wheelSpinGO.Get()) {
    originalAnchoredPosition = w->anchoredPosition3D();
    originalEulerAngles = w->localEulerAngles();
    originalScale = w->localScale();
  }
  GameEventBus::SpinHeroWheel.Add(this, &HeroSpinWheel::SpinWheel);
  UIMainMenuLayer::OnLayerInit.Register(this, &HeroSpinWheel::SpinWheelWhenPurchaseAHero);
  GameEventBus::OnHeroPurchased.Add(this, &HeroSpinWheel::OnPurchasedAHero);
  // A purchase whose spin has not yet played is read back, so it is still shown after an app
  // restart.
  hadJustPurchase = eng::PlayerPrefs::GetInt(HadJustPurchaseKey, 0) == 1;
  if (hadJustPurchase) targetHeroId = eng::PlayerPrefs::GetInt(PurchasedHeroKey, 0);
  // The position in the list is the hero's id; icon 0 stays hidden even though the hero may be
  // owned.
  for (std::size_t i = 0; i < HeroIcons.size(); ++i)
    if (eng::GameObject* icon = HeroIcons[i].Get()) icon->SetActive(i != 0 && DataManager::HasHero(static_cast<std::int32_t>(i)));
  ClearAllBorders();
}

void HeroSpinWheel::OnDestroy() {
  CancelSpin();
  // The sound and Finish listen to this source and not to the spin's own, so CancelSpin alone
  // would leave them running.
  destroySource_.Cancel();
  GameEventBus::SpinHeroWheel.Remove(this, &HeroSpinWheel::SpinWheel);
  UIMainMenuLayer::OnLayerInit.UnRegister(this, &HeroSpinWheel::SpinWheelWhenPurchaseAHero);
  GameEventBus::OnHeroPurchased.Remove(this, &HeroSpinWheel::OnPurchasedAHero);
}

namespace {
void ShowObject(eng::GameObject* go, bool on) {
  if (go && go->activeSelf() != on) go->SetActive(on);
}
}  // namespace

void HeroSpinWheel::SpinWheel() {
  if (wheelSpinGO) ShowObject(wheelSpinGO->gameObject(), true);
  GameEventBus::OnSpinWheelNotFromButton.Invoke();
  eng::StartTask(this, SpinToTargetWithRandomOffset(false));
}

void HeroSpinWheel::OnPurchasedAHero(std::int32_t id) {
  // The purchase is only noted and saved here; the spin waits for the next menu initialisation.
  targetHeroId = id;
  hadJustPurchase = true;
  eng::PlayerPrefs::SetInt(HadJustPurchaseKey, 1);
  eng::PlayerPrefs::SetInt(PurchasedHeroKey, id);
  eng::PlayerPrefs::Save();
  if (id > 0 && id < static_cast<std::int32_t>(HeroIcons.size()))
    if (eng::GameObject* icon = HeroIcons[static_cast<std::size_t>(id)].Get()) icon->SetActive(true);
}

void HeroSpinWheel::SpinWheelWhenPurchaseAHero() {
  if (!hadJustPurchase) return;
  // Cleared and saved before the spin starts, so one purchase gives one spin and later menu
  // initialisations return at the check above.
  hadJustPurchase = false;
  eng::PlayerPrefs::SetInt(HadJustPurchaseKey, 0);
  eng::PlayerPrefs::Save();
  if (wheelSpinGO) ShowObject(wheelSpinGO->gameObject(), true);
  GameEventBus::OnSpinWheelNotFromButton.Invoke();
  eng::StartTask(this, SpinToTarget(targetHeroId));
}

std::int32_t HeroSpinWheel::CurrentHeroId() const {
  GameplayManager* level = GameplayManager::Instance();
  WheelUnit* wheel = level ? level->Turnable.Get() : nullptr;
  // With no level or no wheel, -1 stands for no current hero.
  return wheel ? wheel->CurrentHeroId() : -1;
}

// Returns the id of the hero to spin to, or nothing when the configuration is empty or no hero
// qualifies. A roll from 0 up to but not including 1 is expected; passing it in keeps the choice
// repeatable for a given roll.
std::optional<std::int32_t> HeroSpinWheel::PickTarget(bool excludeCurrentHeroFromBoost, double roll) const {
  const HeroSpinWheelConfig* config = _heroSpinWheelConfig.get();
  if (config == nullptr || config->HeroSpinWheelDataList.empty()) return std::nullopt;
  const auto& entries = config->HeroSpinWheelDataList;
  const std::int32_t current = CurrentHeroId();
  const auto& player = DataManager::PlayerData;
  const std::int32_t boostId = player ? player->NewHeroBoostId : -1;
  // The boost needs a hero other than 0, owned, with boosted games left. The current hero may be
  // boosted unless the caller excludes it.
  const bool boost = boostId >= 1 && player && player->NewHeroBoostRemainingGames >= 1 && DataManager::HasHero(boostId) &&
                     !(excludeCurrentHeroFromBoost && current == boostId);
  // Hero 0 and the hero now in play are never drawn by the ordinary rules.
  const auto owned = [current](const HeroSpinWheelData& e) {
    return e.HeroID != 0 && e.HeroID != current && DataManager::HasHero(e.HeroID);
  };
  if (boost) {
    const auto other = [&](const HeroSpinWheelData& e) { return e.HeroID != boostId && owned(e); };
    const int count = static_cast<int>(std::count_if(entries.begin(), entries.end(), other));
    const float chance = config->NewHeroBoostChance;
    // The boosted hero gets its fixed chance and the others split the rest equally, their weights
    // unused. With chance 0.4 and two others each share is 0.3; a roll of 0.8 lies 0.4 past the
    // chance, the sums run 0.3 then 0.6, and the second hero is taken. With no others the range
    // shrinks to the chance itself, so the boosted hero wins.
    const float share = count > 0 ? (1.f - chance) / static_cast<float>(count) : 0.f;
    const double r = roll * static_cast<double>(chance + share * static_cast<float>(count));
    if (r < static_cast<double>(chance)) return boostId;
    // If rounding leaves the sum just short of the roll, the boosted hero is the answer.
    std::int32_t target = boostId;
    float sum = 0.f;
    for (const auto& e : entries) {
      if (!other(e)) continue;
      sum += share;
      if (static_cast<double>(sum) >= r - static_cast<double>(chance)) {
        target = e.HeroID;
        break;
      }
    }
    return target;
  }
  // One is added to each weight so that an entry of weight 0 can still be drawn. Weights 0 and 2
  // count as 1 and 3, total 4: a roll of 0.5 gives 2, the first sum of 1 falls short and the
  // second of 4 takes it.
  float total = 0.f;
  for (const auto& e : entries)
    if (owned(e)) total += static_cast<float>(e.Weight + 1);
  if (total <= 0.f) return std::nullopt;
  const double r = roll * static_cast<double>(total);
  std::int32_t target = 0;
  // Summed in the same order as the total, so the last sum equals it and a roll below 1 finds an
  // entry.
  float sum = 0.f;
  for (const auto& e : entries) {
    if (!owned(e)) continue;
    sum += static_cast<float>(e.Weight + 1);
    if (static_cast<double>(sum) >= r) {
      target = e.HeroID;
      break;
    }
  }
  return target;
}

// The pause grows with the square of the progress, from 0.05 to 0.35 seconds. With 11 steps, step
// 5 is halfway: 0.05 + 0.3 * 0.25 = 0.125. Fewer than two steps take the longest pause, which also
// avoids dividing by zero.
float HeroSpinWheel::StepDelay(std::int32_t step, std::int32_t totalSteps) {
  const float t = totalSteps < 2 ? 1.f : static_cast<float>(step) / static_cast<float>(totalSteps - 1);
  return 0.05f + 0.3f * std::min(t * t, 1.f);
}

void HeroSpinWheel::ClearAllBorders() {
  for (auto& item : heroSpinWheelItems)
    if (item) item->EnableSelectionBorder(false);
}

eng::Task<void> HeroSpinWheel::SpinToTargetWithRandomOffset(bool excludeCurrentHeroFromBoost) {
  std::optional<std::int32_t> target;
  try {
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    target = PickTarget(excludeCurrentHeroFromBoost, unit(random));
  } catch (const std::exception& e) {
    // A failed pick is treated like an empty one, so the listeners are still told that it ended.
    eng::Log::Warning("hero wheel: the pick failed: {}", e.what());
  }
  if (!target) {
    // False because OnSpinHeroWheel has not been raised yet, so its completed counterpart must
    // stay silent too.
    EndWithoutSpin(false, "no hero can be picked");
    co_return;
  }
  auto spin = SpinToTarget(*target);
  co_await spin;
}

eng::Task<void> HeroSpinWheel::SpinToTarget(std::int32_t targetIndex) {
  if (heroSpinWheelItems.empty()) {
    EndWithoutSpin(false, "the wheel has no grid");
    co_return;
  }
  // Must come before the new source, serial and flag are set: if the old spin resumes inside this
  // call, its clean-up runs first and cannot wipe the new state. If it resumes later, the raised
  // serial makes it leave.
  CancelSpin();
  // Linked to the destroy source, so destroying the wheel stops the walk as well.
  spinCancellation_ = eng::CancellationTokenSource::CreateLinkedTokenSource(destroySource_.Token(), eng::CancellationToken());
  const eng::CancellationToken token = spinCancellation_->Token();
  const std::uint64_t serial = ++spinSerial_;
  isSpinning = true;
  targetHeroId = targetIndex;
  eng::Log::Info("hero wheel: spin to hero {}", targetIndex);
  // Once the start events are out, every failure has to report with true so that the completed
  // event follows.
  OnSpinStarted.Invoke();
  GameEventBus::OnSpinHeroWheel.Invoke();
  ClearAllBorders();
  bool cancelled = false;
  bool failed = false;
  try {
    auto selection = RunSelection(targetIndex, token);
    co_await selection;
  } catch (const eng::OperationCanceled&) {
    cancelled = true;
  } catch (const std::exception& e) {
    eng::Log::Warning("hero wheel: the spin failed: {}", e.what());
    failed = true;
  }
  // A spin that a newer one replaced leaves the wheel to it.
  if (serial != spinSerial_) co_return;
  // After a normal end the winner's border stays lit until Finish has restored the wheel.
  if (cancelled) ClearAllBorders();
  // The flag covers the walk only; the blink and the switch animation go on in Finish after it is
  // false.
  isSpinning = false;
  if (spinCancellation_) spinCancellation_->Dispose();
  spinCancellation_.reset();
  // Cancellation is not a failure and raises no completion events here; a destroyed wheel raises
  // none either.
  if (failed && !destroySource_.IsCancellationRequested()) EndWithoutSpin(true, "the spin failed");
}

// Walks the highlight from cell 0 and lights one cell per step. Cancelling the token throws out of
// the loop to SpinToTarget, which sorts cancellation from failure.
eng::Task<void> HeroSpinWheel::RunSelection(std::int32_t targetIndex, eng::CancellationToken token) {
  const std::int32_t n = static_cast<std::int32_t>(heroSpinWheelItems.size());
  if (targetIndex < 0 || targetIndex >= n) {
    EndWithoutSpin(true, "the target is not on the grid");
    co_return;
  }
  const std::int32_t totalSteps = TotalSteps(targetIndex, n, numberOfLoops);
  // Runs beside the walk, so its delay does not hold up the first step.
  eng::StartTask(this, PlaySpinSound(spinSfxDelay, destroySource_.Token()));
  for (std::int32_t step = 0; step < totalSteps; ++step) {
    token.ThrowIfCancellationRequested();
    ClearAllBorders();
    // The remainder wraps the walk round the grid: with 8 cells, step 10 lights cell 2.
    if (HeroSpinWheelItem* item = heroSpinWheelItems[static_cast<std::size_t>(step % n)].Get()) item->EnableSelectionBorder(true);
    OnSegmentCrossed.Invoke();
    auto wait = eng::Delay(StepDelay(step, totalSteps), token);
    co_await wait;
  }
  ClearAllBorders();
  // Lit explicitly, so the walk ends on the target whatever cell the last step reached.
  if (HeroSpinWheelItem* item = heroSpinWheelItems[static_cast<std::size_t>(targetIndex)].Get()) item->EnableSelectionBorder(true);
  OnSpinCompleted.Invoke(targetIndex);
  // Not awaited: SpinToTarget can return while the ending plays. It gets the destroy token, so a
  // newer spin does not cut it short.
  eng::StartTask(this, Finish(targetIndex, destroySource_.Token()));
}

eng::Task<void> HeroSpinWheel::PlaySpinSound(float delay, eng::CancellationToken token) {
  if (delay > 0.f) {
    auto wait = eng::Delay(delay, token);
    co_await wait;
  }
  if (spinSfx == AudioClipName::None) co_return;
  if (SoundManager* sound = SoundManager::Instance()) sound->PlayOneShot(spinSfx);
}

eng::Task<void> HeroSpinWheel::Finish(std::int32_t targetIndex, eng::CancellationToken token) {
  // The winner blinks.
  if (targetIndex >= 0 && targetIndex < static_cast<std::int32_t>(heroBgList.size())) {
    if (wheelBackgroundImage) wheelBackgroundImage->SetEnabled(true);
    // Held as a reference and looked up on each use, since the image may be gone while the blink
    // runs.
    eng::Ref<eng::Image> background = heroBgList[static_cast<std::size_t>(targetIndex)];
    if (eng::Image* bg = background.Get()) {
      eng::Color c = bg->color();
      c.a = 1.f;
      bg->SetColor(c);
      if (blinkSfx != AudioClipName::None)
        if (SoundManager* sound = SoundManager::Instance()) sound->PlayOneShot(blinkSfx);
      // Four passes of 0.15 seconds, from full to 0.3 and back twice, so the blink ends fully
      // opaque.
      eng::Tween blink = eng::Tween::FromTo<float>(bg, 1.f, 0.3f, 0.15f,
                                                   [background](float a) {
                                                     if (eng::Image* img = background.Get()) {
                                                       eng::Color k = img->color();
                                                       k.a = a;
                                                       img->SetColor(k);
                                                     }
                                                   })
                             .SetEase(eng::Ease::InOutSine)
                             .SetLoops(4, eng::LoopType::Yoyo);
      auto blinkDone = eng::WaitWhile([blink] { return blink.IsActive(); }, token);
      co_await blinkDone;
      if (eng::Image* img = background.Get()) {
        eng::Color k = img->color();
        // Sets full opacity whatever value the tween stopped at.
        k.a = 1.f;
        img->SetColor(k);
      }
    }
  }
  // On wide screens the two halves of the switch move apart.
  if (eng::RectTransform* parent = switchHeroParent.Get()) {
    if (eng::RectTransform* child = switchHeroChild.Get()) {
      // Saved just before the move, because RestoreWheel puts both halves back to these positions.
      switchHeroParentOriginalPosition = parent->anchoredPosition();
      switchHeroChildOriginalPosition = child->anchoredPosition();
      const float h = static_cast<float>(eng::Screen::height());
      const float w = static_cast<float>(eng::Screen::width());
      // The width is scaled to the design height before comparing. For a 1920 by 1080 design and
      // multiplier 0.5, a 4800 by 2160 screen scales to 2400 wide, and 0.5 * (2400 - 1920) shifts
      // each half by 240. A screen of the design's shape gives 0, and an unknown height is kept
      // from dividing.
      const float a = h > 0.f ? offsetMultiplier * (w / (h / originalDesignHeight) - originalDesignWidth) : 0.f;
      const auto moveTo = [](eng::Ref<eng::RectTransform> r, eng::Vector2 from, eng::Vector2 to) {
        eng::Tween::FromTo<eng::Vector2>(r.Get(), from, to, 0.2f,
                                         [r](eng::Vector2 p) {
                                           if (eng::RectTransform* t = r.Get()) t->SetAnchoredPosition(p);
                                         })
            .SetEase(eng::Ease::OutQuad);
      };
      moveTo(eng::Ref<eng::RectTransform>(parent), switchHeroParentOriginalPosition,
             switchHeroParentOriginalPosition + eng::Vector2(a, 0.f));
      moveTo(eng::Ref<eng::RectTransform>(child), switchHeroChildOriginalPosition,
             switchHeroChildOriginalPosition - eng::Vector2(a, 0.f));
    }
  }
  if (wheelBackgroundImage) wheelBackgroundImage->SetEnabled(false);
  // The static heroes are hidden while the animator shows the switch; RestoreWheel brings them
  // back.
  ShowObject(HerosParentGO.Get(), false);
  if (eng::Animator* animator = wheelAnimator.Get()) {
    animator->SetEnabled(true);
    animator->Play("SwitchHero", 0.f);
  }
  ShowObject(motionBlurVfx.Get(), true);
  // The hero changes half a second into the animation, behind the motion blur.
  auto change = eng::Delay(0.5f, token);
  co_await change;
  const auto* config = _heroSpinWheelConfig.get();
  // The target is a position in the list here, and the HeroID of that entry is what gets
  // announced; out of range, no change is sent.
  if (config && targetHeroId >= 0 && targetHeroId < static_cast<std::int32_t>(config->HeroSpinWheelDataList.size()))
    GameEventBus::OnChangeNewHero.Invoke(config->HeroSpinWheelDataList[static_cast<std::size_t>(targetHeroId)].HeroID);
  // Gives the animation another 1.5 seconds before anyone is told that it ended.
  auto settle = eng::Delay(1.5f, token);
  co_await settle;
  OnWheelAnimationCompleted.Invoke();
  OnWheelSpinCompleted.Invoke();
  GameEventBus::OnSpinHeroWheelCompleted.Invoke();
  // Comes after the events, so their listeners run before the wheel is hidden and reset.
  RestoreWheel();
}

void HeroSpinWheel::RestoreWheel() {
  // The animator is switched off first, or it could overwrite the pose restored below.
  if (eng::Animator* animator = wheelAnimator.Get()) animator->SetEnabled(false);
  ShowObject(motionBlurVfx.Get(), false);
  if (switchHeroParent && switchHeroChild) {
    switchHeroParent->SetAnchoredPosition(switchHeroParentOriginalPosition);
    switchHeroChild->SetAnchoredPosition(switchHeroChildOriginalPosition);
  }
  if (eng::RectTransform* w = wheelSpinGO.Get()) {
    ShowObject(w->gameObject(), false);
    w->SetAnchoredPosition3D(originalAnchoredPosition);
    w->SetLocalEulerAngles(originalEulerAngles);
    w->SetLocalScale(originalScale);
  }
  ShowObject(HerosParentGO.Get(), true);
  ClearAllBorders();
}

// Stands in for Finish when no spin can be shown: it puts the wheel away and raises the same
// completion events, so a waiting event such as CheckShowHeroWheelSpin goes on. The flag says
// whether OnSpinHeroWheel was raised, which keeps that event and its completed counterpart in
// pairs.
void HeroSpinWheel::EndWithoutSpin(bool spinHeroWheelRaised, const char* why) {
  eng::Log::Warning("hero wheel: no spin ({}); the wheel is put away", why);
  if (eng::RectTransform* w = wheelSpinGO.Get()) {
    ShowObject(w->gameObject(), false);
    w->SetAnchoredPosition3D(originalAnchoredPosition);
    w->SetLocalEulerAngles(originalEulerAngles);
    w->SetLocalScale(originalScale);
  }
  ClearAllBorders();
  OnWheelAnimationCompleted.Invoke();
  OnWheelSpinCompleted.Invoke();
  if (spinHeroWheelRaised) GameEventBus::OnSpinHeroWheelCompleted.Invoke();
}

void HeroSpinWheel::CancelSpin() {
  // No source means no walk is under way. A Finish already running is not stopped from here.
  if (!spinCancellation_) return;
  // Cancelling resumes the spin, whose end clears the wheel's source: take it out first and
  // cancel a copy this call owns.
  eng::CancellationTokenSource source = std::move(*spinCancellation_);
  spinCancellation_.reset();
  source.Cancel();
  source.Dispose();
}
