/*
 * Compares the live capacity and points with the last shown pair and picks how the bar moves:
 * snap, tween with bursts, or level-up fill. Requests pass through a time throttle into UpdateBar,
 * which reads the live values itself, so a request carries no data. The shown pair is the memory
 * between updates; during a level-up fill it stays old until the fill completes. Waits for the
 * throttle and the bursts hang on one destroy token.
 */
#include "ui/screens/endgame/UICapacityBar.h"

#include <algorithm>
#include <cmath>

#include "data/config/ConfigHolder.h"
#include "data/config/EvolutionConfigSO.h"
#include "data/service/DataManager.h"
#include "engine/async/StartTask.h"
#include "engine/async/Waits.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/reflect/FieldCodecs.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/core/PoolExtensions.h"
#include "framework/shell/GameEventBus.h"
#include "framework/shell/SoundManager.h"
#include "framework/shell/TextUtility.h"

void UICapacityBar::Fields(eng::FieldTable<UICapacityBar>& t) {
  t.Base<LayerBase>();
  ENG_FIELD_LIST(t, capacityBarTransform, slider, currentLevel, nextLevel, vfxTemplate, xOffsetRange, yOffsetRange,
                 vfxLifetime, smoothDuration, maxVFXCount, levelUpEffect, levelUpSfx);
}

void UICapacityBar::Awake() {
  GameEventBus::UpdateCapacityBar.Set(this, &UICapacityBar::RequestUpdate);
  // The level-up effect only ever emits by hand.
  for (auto& effect : levelUpEffect)
    if (effect) effect->Stop(true, eng::ParticleStopBehavior::StopEmittingAndClear);
}

// The delayed update, the gap between bursts and the return of a burst all wait on this source's
// token, so cancelling it ends them before they touch a destroyed bar.
void UICapacityBar::OnDestroy() {
  destroySource_.Cancel();
  updateCancellation_.Cancel();
  GameEventBus::UpdateCapacityBar.Remove(this, &UICapacityBar::RequestUpdate);
}

// Order matters: the saved capacity and points are copied into the live variable first, and then
// UpdateBar, seeing isFirstUpdate, snaps to them without a tween, bursts or level-up effect.
void UICapacityBar::InitData() {
  LayerBase::InitData();
  isFirstUpdate = true;
  // A fill of an earlier run that never ended must not hold this run's level gains.
  isLevelUpFilling = false;
  // A fill of the earlier run holds the old number, so its late end callback no longer matches and
  // leaves this run's mark alone.
  ++levelUpFill_;
  Inputs in{};
  if (ReadInputs(in) && DataManager::PlayerData && DataManager::PlayerData->CapacityData) {
    const CapacityData& saved = *DataManager::PlayerData->CapacityData;
    in.variable->Capacity = saved.Capacity;
    in.variable->ProgressPoint = saved.Progress;
  }
  UpdateBar();
  GameEventBus::GetCapacityBarPosition.Set(this, &UICapacityBar::GetCapacityBarPosition);
}

// Writes out only when both the variable and the era's config exist; on false the caller must not
// read it. Callers fetch the inputs anew each time, also inside tween callbacks, because the
// holder may have changed by then.
bool UICapacityBar::ReadInputs(Inputs& out) {
  ConfigHolder* holder = ConfigHolder::Instance();
  if (holder == nullptr || !holder->GamePlayVariable || !holder->GamePlayVariable->EvolutionVariable) return false;
  auto config = holder->GetCurrentEvolutionConfig();
  if (!config) return false;
  out.variable = holder->GamePlayVariable->EvolutionVariable.get();
  // The holder keeps the era's configuration alive for the run.
  out.config = config.get();
  return true;
}

float UICapacityBar::Now() const { return static_cast<float>(eng::Time::unscaledTime()); }

// ---------------------------------------------------------------- the throttle

void UICapacityBar::RequestUpdate() {
  // Dropping the call loses nothing: the pending update reads the live values when it runs.
  if (isUpdatePending) return;
  const float now = Now();
  if (now - lastUpdateTime >= kUpdateInterval) {
    UpdateBar();
    lastUpdateTime = now;
    return;
  }
  isUpdatePending = true;
  // Waits only for the rest of the interval. With the last update at 10.000 s and a call at 10.010
  // s, that is 0.006 s.
  eng::StartTask(this, DelayedUpdate(lastUpdateTime + kUpdateInterval - now));
}

eng::Task<void> UICapacityBar::DelayedUpdate(float wait) {
  if (wait > 0.f) {
    // Real time: a paused run still gets the points it already earned on the bar.
    auto delay = eng::Delay(wait, true, eng::FramePhase::AfterUpdate, destroySource_.Token());
    co_await delay;
  }
  // Cleared before UpdateBar, so a request raised by a listener during the update is not swallowed
  // as already pending.
  isUpdatePending = false;
  UpdateBar();
  lastUpdateTime = Now();
}

// ---------------------------------------------------------------- the bar

void UICapacityBar::SetLabels(std::int32_t capacity, const std::string& next) {
  if (currentLevel) currentLevel->SetText(std::to_string(capacity));
  if (nextLevel) nextLevel->SetText(next);
}

// With level 3 and 80 points shown, live values of 3 and 95 tween up with bursts, 3 and 20 snap
// down, 3 and 80 change nothing, and 4 and 10 start the level-up fill. At the top level the bar is
// simply full, whatever the points.
void UICapacityBar::UpdateBar() {
  updateCancellation_.Cancel();
  updateCancellation_ = eng::CancellationTokenSource();
  Inputs in{};
  if (!ReadInputs(in) || !slider) return;
  const std::int32_t capacity = in.variable->Capacity;
  const std::int32_t points = in.variable->ProgressPoint;
  const std::int32_t maxLevel = in.config->GetMaxLevel();
  if (capacity < maxLevel) {
    const std::int32_t next = capacity + 1;
    const float max = static_cast<float>(in.config->GetPointsRequiredForLevel(next));
    if (isFirstUpdate) {
      SetLabels(capacity, std::to_string(next));
      slider->SetValue(static_cast<float>(points), max);
    } else if (shownCapacity < capacity) {
      // Returns without touching the shown pair, since the fill needs the old level for its
      // maximum and writes the pair itself on completion. Updates arriving meanwhile land here
      // again and only refresh the pending points.
      StartLevelUpFill(capacity, points, max);
      isFirstUpdate = false;
      return;
    } else if (points < shownPoints) {
      SetLabels(capacity, std::to_string(next));
      slider->SetValue(static_cast<float>(points), max);
    } else if (points == shownPoints) {
      isFirstUpdate = false;
      return;
    } else {
      SetLabels(capacity, std::to_string(next));
      slider->SetMaxValue(max);
      slider->SetValueSmooth(static_cast<float>(points), smoothDuration, eng::Ease::Linear);
      SpawnBursts(shownPoints, points, max);
    }
    shownCapacity = capacity;
    shownPoints = points;
  } else {
    SetLabels(capacity, TextUtility::GetI2("max"));
    const float full = static_cast<float>(in.config->GetPointsRequiredForLevel(maxLevel));
    if (isFirstUpdate) {
      slider->SetValue(full, full);
    } else {
      // Taken before shownCapacity is overwritten below and captured by value, because the
      // callback runs later. Going from 9 to a top level of 10 gives true once; the next update
      // sees 10 and 10 and gives false. The -1 of a bar that has shown nothing does not count as a
      // gain.
      const bool justReachedMax = shownCapacity < capacity && shownCapacity >= 0;
      slider->SetMaxValue(full);
      slider->SetValueSmooth(full, smoothDuration, eng::Ease::Linear, [this, justReachedMax] {
        if (justReachedMax) PlayLevelUpEffect();
        Inputs now{};
        if (ReadInputs(now)) GameEventBus::UpgradeCapacity.Invoke(now.variable->Capacity);
      });
      if (shownPoints < points) SpawnBursts(shownPoints, points, full);
    }
    shownCapacity = capacity;
    shownPoints = points;
  }
  isFirstUpdate = false;
}

void UICapacityBar::StartLevelUpFill(std::int32_t capacity, std::int32_t points, float max) {
  Inputs in{};
  if (!ReadInputs(in)) return;
  // The level being finished, not the one just reached.
  if (shownCapacity > 0) max = static_cast<float>(in.config->GetPointsRequiredForLevel(shownCapacity + 1));
  slider->SetMaxValue(max);
  // Stored even while a fill is running; the completion reads this field, so the refill aims at
  // the newest points.
  pendingLevelUpPoints = points;
  if (!isLevelUpFilling) {
    isLevelUpFilling = true;
    // The number marks this fill; the end callback clears the running mark only while it is still
    // the current one.
    const std::uint32_t fill = ++levelUpFill_;
    // A later change of the bar (the last level reached meanwhile) cuts the fill short: its
    // completion never runs, so the mark is cleared on every end of this fill.
    auto ended = [this, fill] {
      if (fill == levelUpFill_) isLevelUpFilling = false;
    };
    slider->SetValueSmooth(max, smoothDuration, eng::Ease::Linear, [this, capacity, points] {
      PlayLevelUpEffect();
      isLevelUpFilling = false;
      Inputs now{};
      // Back at the level shown (a new run reset it): nothing more to fill. The running mark
      // is cleared on this path too, or the bar would never move again.
      if (!ReadInputs(now) || now.variable->Capacity == shownCapacity) return;
      slider->SetValue(0.f, 0.f);
      slider->SetValueSmooth(static_cast<float>(pendingLevelUpPoints), smoothDuration, eng::Ease::Linear);
      SetLabels(capacity, std::to_string(capacity + 1));
      shownCapacity = capacity;
      shownPoints = points;
    }, ended);
  }
  // Announced at once, without waiting for the fill. On reaching the top level UpdateBar instead
  // announces it when its tween completes.
  GameEventBus::UpgradeCapacity.Invoke(in.variable->Capacity);
}

void UICapacityBar::PlayLevelUpEffect() {
  if (SoundManager* sound = SoundManager::Instance()) sound->PlayOneShot(levelUpSfx);
  for (auto& effect : levelUpEffect) {
    if (!effect) continue;
    const auto& bursts = effect->emission.bursts;
    // Awake stopped these effects, so particles come only from this call: as many as the first
    // authored burst's maximum, or 5 without one.
    effect->Emit(bursts.empty() ? 5 : bursts.front().maxCount);
  }
}

// ---------------------------------------------------------------- bursts

UICapacityBar::BurstPlan UICapacityBar::PlanBursts(std::int32_t gained, std::int32_t freeSlots, float smoothDuration) {
  BurstPlan plan;
  if (gained <= 0 || freeSlots <= 0) return plan;
  const std::int32_t n = std::min(gained, freeSlots);
  const float step = gained > freeSlots ? static_cast<float>(gained) / static_cast<float>(n) : 1.f;
  plan.delay = smoothDuration / static_cast<float>(n < 2 ? 1 : n);
  // nearbyint rounds halves to even in the default rounding mode.
  for (std::int32_t i = 0; i < n; ++i)
    plan.offsets.push_back(static_cast<std::int32_t>(std::nearbyint(step * static_cast<float>(i + 1))));
  return plan;
}

void UICapacityBar::SpawnBursts(std::int32_t previous, std::int32_t current, float max) {
  if (!vfxTemplate || !slider || !capacityBarTransform) return;
  // A maximum of zero or less must stop here, as RunBursts divides by it.
  if (current - previous <= 0 || max <= 0.f || activeVfxCount >= maxVFXCount) return;
  lastBursts_.clear();
  eng::StartTask(this, RunBursts(previous, current, max));
}

eng::Task<void> UICapacityBar::RunBursts(std::int32_t previous, std::int32_t current, float max) {
  // The free slots are counted once, at the start; each spawn below then takes one and ReturnBurst
  // gives it back.
  const BurstPlan plan = PlanBursts(current - previous, maxVFXCount - activeVfxCount, smoothDuration);
  const eng::CancellationToken destroyToken = destroySource_.Token();
  for (std::size_t i = 0; i < plan.offsets.size(); ++i) {
    const float dy = eng::Random::Range(yOffsetRange.x, yOffsetRange.y);
    const float dx = eng::Random::Range(xOffsetRange.x, xOffsetRange.y);
    // Checked for every burst, since the wait at the end of the loop lets frames pass in which
    // either object may go.
    if (!vfxTemplate || !capacityBarTransform) co_return;
    eng::ParticleSystem* burst = Pools::PoolExtensions::Spawn(vfxTemplate.Get(), std::nullopt, std::nullopt,
                                                               capacityBarTransform.Get());
    if (burst == nullptr) co_return;
    ++activeVfxCount;
    const std::int32_t p = std::clamp(previous + plan.offsets[i], previous + 1, current);
    const eng::Rect r = capacityBarTransform->rect();
    // The height follows the point's share of the maximum: point 12 of 40 sits at 0.3 of the
    // rect's height, before the random offset.
    const eng::Vector2 at{r.center().x + dx, r.yMin() + r.height * std::clamp(p / max, 0.f, 1.f) + dy};
    if (auto* rect = dynamic_cast<eng::RectTransform*>(burst->transform())) rect->SetAnchoredPosition(at);
    burst->transform()->SetLocalScale(eng::Vector3(1.f));
    burst->Play();
    lastBursts_.push_back({p, at});
    eng::StartTask(this, ReturnBurst(eng::Ref<eng::ParticleSystem>(burst), destroyToken));
    if (i + 1 < plan.offsets.size()) {
      auto between = eng::Delay(plan.delay, destroyToken);
      co_await between;
    }
  }
}

eng::Task<void> UICapacityBar::ReturnBurst(eng::Ref<eng::ParticleSystem> burst, eng::CancellationToken token) {
  auto life = eng::Delay(vfxLifetime, token);
  co_await life;
  // The slot is freed before the checks below, so a burst that vanished or was hidden still gives
  // it back.
  activeVfxCount = std::max(0, activeVfxCount - 1);
  if (!burst || !burst->gameObject()->activeInHierarchy()) co_return;
  burst->Stop();
  burst->Clear();
  Pools::PoolExtensions::Despawn(burst.Get());
}

// ---------------------------------------------------------------- the fill edge

eng::Vector3 UICapacityBar::GetCapacityBarPosition() {
  if (!slider || !capacityBarTransform) return eng::Vector3(0.f);
  capacityBarTransform->GetWorldCorners(cornerBuffer_.data());
  // Corners: bottom-left, top-left, top-right, bottom-right.
  const eng::Vector3& bl = cornerBuffer_[0];
  const eng::Vector3& tl = cornerBuffer_[1];
  const eng::Vector3& br = cornerBuffer_[3];
  const float height = tl.y - bl.y;
  // Linear between the bottom and top corners: with the bottom at 100, the top at 500 and progress
  // 0.25, y is 200.
  return eng::Vector3((bl.x + br.x) * 0.5f, bl.y + slider->GetProgress() * height, bl.z);
}
