/*
 * Turns a list of rewards into concurrent icon flights and waits for them together. Both public
 * entry points hand FlyAll rewards with start positions; it takes cells from the pool and starts
 * one task per icon, DropFlight for a kind with a live target and PopAndFade otherwise. Blocker,
 * pool cycle and highlight belong to scope objects inside the coroutines, so leaving by any path
 * runs their destructors. Cells and targets may be destroyed during a wait, which is why they are
 * held as Refs and tested again afterwards.
 */
#include "ui/screens/currency/RewardFlyManager.h"

#include <algorithm>
#include <cmath>

#include "engine/async/StartTask.h"
#include "engine/async/Waits.h"
#include "engine/async/WhenAll.h"
#include "engine/core/GameObject.h"
#include "engine/reflect/FieldCodecs.h"
#include "engine/ui/RectTransform.h"
#include "engine/platform/Screen.h"
#include "framework/shell/GameEventBus.h"
#include "ui/framework/FullScreenBlockerHold.h"
#include "ui/screens/currency/RewardFlyTarget.h"
#include "ui/screens/currency/TweenAwait.h"
#include "ui/screens/currency/UIRewardItem.h"

namespace {
// kDip is a distance and kPulseUp a scale; the others are durations.
constexpr float kAppear = 0.3f;
constexpr float kStagger = 0.1f;
constexpr float kDip = 50.f;
constexpr float kDipDuration = 0.15f;
constexpr float kVanish = 0.15f;
constexpr float kFade = 0.3f;
constexpr float kPulseUp = 1.15f;
constexpr float kPulseStep = 0.1f;
}  // namespace

// Ends the highlight its flight began on every way out of the flight.
class HighlightScope {
 public:
  HighlightScope(RewardFlyManager* m, HighLightElementType type) : manager_(m), type_(type) {
    // If this throws, the scope was never completed and its destructor does not run, so
    // BeginHighlight has to take back its own count.
    m->BeginHighlight(type);
  }
  // A failing listener of the highlight must not escape a destructor: the count is already
  // returned when the event is raised, so only the failure is reported.
  ~HighlightScope() {
    RewardFlyManager* m = manager_.Get();
    if (m == nullptr) return;
    try {
      m->EndHighlight(type_);
    } catch (...) {
      eng::ReportUnobservedFailure(std::current_exception());
    }
  }
  HighlightScope(const HighlightScope&) = delete;
  HighlightScope& operator=(const HighlightScope&) = delete;

 private:
  // A Ref, because the coroutine frame holding this scope can be destroyed after the manager.
  eng::Ref<RewardFlyManager> manager_;
  HighLightElementType type_;
};

namespace {
// Ends the pool cycle of a flight however the flight ends.
class PoolCycle {
 public:
  explicit PoolCycle(RewardFlyManager* owner, MonoPool<UIRewardItem>* pool) : owner_(owner), pool_(pool) {
    if (pool_) pool_->BeginSetup();
  }
  ~PoolCycle() {
    // The pool belongs to the manager, so the raw pointer may be used only while the owner is
    // alive.
    if (pool_ && owner_.Get()) pool_->EndSetup();
  }
  PoolCycle(const PoolCycle&) = delete;
  PoolCycle& operator=(const PoolCycle&) = delete;

 private:
  eng::Ref<RewardFlyManager> owner_;
  MonoPool<UIRewardItem>* pool_;
};
}  // namespace

void RewardFlyManager::Fields(eng::FieldTable<RewardFlyManager>& t) {
  ENG_FIELD_LIST(t, rewardItemTemplate, container, itemSpacing, flyDuration, flyEase);
}

void RewardFlyManager::Awake() {
  MonoSingleton::Awake();
  EnsurePool();
}

// Called from Awake and again by each flight, so a template assigned after Awake still gets its
// pool. Without a container the cells hang under the manager itself.
void RewardFlyManager::EnsurePool() {
  if (itemPool_ || !rewardItemTemplate) return;
  eng::Transform* parent = container ? static_cast<eng::Transform*>(container.Get()) : transform();
  itemPool_ = std::make_unique<MonoPool<UIRewardItem>>(rewardItemTemplate.Get(), parent);
}

void RewardFlyManager::RegisterTarget(RewardType type, RewardFlyTarget* target) {
  if (target == nullptr) return;
  targetsByType_[type] = eng::Ref<RewardFlyTarget>(target);
}

void RewardFlyManager::UnregisterTarget(RewardType type, RewardFlyTarget* target) {
  auto it = targetsByType_.find(type);
  // Only the current holder can withdraw. If A registers, B replaces it and A is then disabled, B
  // stays registered.
  if (it != targetsByType_.end() && it->second.Get() == target) targetsByType_.erase(it);
}

RewardFlyTarget* RewardFlyManager::GetTarget(RewardType type) const {
  auto it = targetsByType_.find(type);
  return it == targetsByType_.end() ? nullptr : it->second.Get();
}

std::int32_t RewardFlyManager::HighlightCount(HighLightElementType type) const {
  auto it = highlightCounts_.find(type);
  return it == highlightCounts_.end() ? 0 : it->second;
}

std::vector<UIRewardItem*> RewardFlyManager::PooledCells() const {
  return itemPool_ ? itemPool_->Holder() : std::vector<UIRewardItem*>{};
}

// A quantity of 0 or less still flies one icon, and 12 flies five.
std::int32_t RewardFlyManager::IconCount(std::int32_t quantity) {
  return std::clamp(quantity, 1, kMaxIconsPerReward);
}

// Rows fill from the left and the top row is the highest. For 7 rewards at pitch 160 there are 5
// columns and 2 rows: index 0 sits at (-320, +80) from the centre and index 6 at (-160, -80). The
// short last row is aligned left, not centred. A count of at least 1 is expected.
eng::Vector3 RewardFlyManager::GridPosition(eng::Vector3 centre, std::int32_t index, std::int32_t count, float pitch) {
  const std::int32_t columns = std::min(count, kGridColumns);
  const std::int32_t rows = (count + kGridColumns - 1) / kGridColumns;
  const float x = centre.x - pitch * static_cast<float>(columns - 1) / 2.f + pitch * static_cast<float>(index % kGridColumns);
  const float y = centre.y + pitch * static_cast<float>(rows - 1) / 2.f - pitch * static_cast<float>(index / kGridColumns);
  return {x, y, centre.z};
}

eng::Task<void> RewardFlyManager::FlyRewardsAsync(std::vector<RewardItem> rewards, std::optional<eng::Vector3> start) {
  if (rewards.empty()) co_return;
  eng::Vector3 centre{static_cast<float>(eng::Screen::width()) / 2.f, static_cast<float>(eng::Screen::height()) / 2.f,
                      0.f};
  if (start) centre = *start;
  std::vector<RewardFlyInfo> infos;
  const auto n = static_cast<std::int32_t>(rewards.size());
  for (std::int32_t i = 0; i < n; ++i) {
    RewardFlyInfo info;
    info.Reward = rewards[static_cast<std::size_t>(i)];
    info.Position = GridPosition(centre, i, n, itemSpacing);
    infos.push_back(info);
  }
  auto run = eng::StartTask(this, FlyAll(std::move(infos)));
  co_await run;
}

eng::Task<void> RewardFlyManager::FlyRewardsFromPositionsAsync(std::vector<RewardFlyInfo> infos) {
  if (infos.empty()) co_return;
  // Bound to the manager: its death cancels the flight before the pool goes.
  auto run = eng::StartTask(this, FlyAll(std::move(infos)));
  co_await run;
}

eng::Task<void> RewardFlyManager::FlyAll(std::vector<RewardFlyInfo> infos) {
  // Locals die in reverse order, so the pool cycle closes before the blocker is released.
  FullScreenBlockerHold hold(kBlockerKey);
  EnsurePool();
  PoolCycle cycle(this, itemPool_.get());
  std::vector<eng::Task<void>> tasks;
  for (const RewardFlyInfo& info : infos) {
    const std::int32_t icons = IconCount(info.Reward.Quantity);
    for (std::int32_t k = 0; k < icons; ++k) {
      UIRewardItem* cell = itemPool_ ? itemPool_->Get(true) : nullptr;
      // Without a template there is no pool, no task is started and the flight ends at once.
      if (cell == nullptr) continue;
      cell->SetupData(info.Reward, RewardItemType::Other);
      cell->transform()->SetPosition(info.Position);
      // Starts invisible; the appear tween of either flight brings it to full size.
      cell->transform()->SetLocalScale(eng::Vector3(0.f));
      // k restarts for each reward, so different rewards leave side by side while the icons of one
      // reward follow each other: the fourth (k = 3) waits 0.3.
      const float delay = kStagger * static_cast<float>(k);
      RewardFlyTarget* target = GetTarget(info.Reward.RewardType);
      eng::Ref<UIRewardItem> cellRef(cell);
      if (target != nullptr) tasks.push_back(eng::StartTask(this, DropFlight(cellRef, eng::Ref<RewardFlyTarget>(target), delay)));
      else tasks.push_back(eng::StartTask(this, PopAndFade(cellRef, delay)));
    }
  }
  if (!tasks.empty()) {
    auto all = eng::WhenAll(tasks);
    co_await all;
  }
}

eng::Task<void> RewardFlyManager::DropFlight(eng::Ref<UIRewardItem> cell, eng::Ref<RewardFlyTarget> target, float delay) {
  // Tested before the highlight begins, so a flight with nowhere to land raises none.
  if (!cell || !target || target->TargetRect() == nullptr) co_return;
  HighlightScope highlight(this, target->HighlightType());

  eng::Tween appear = eng::Tween::Scale(cell->transform(), 1.f, kAppear).SetEase(eng::Ease::OutBack)
      .SetIgnoreTimeScale(true);
  co_await AwaitTween(appear);
  // The wait follows the appearance: the icons of one reward pop up together and then leave one by
  // one.
  if (delay > 0.f) {
    auto wait = eng::Delay(delay, true);
    co_await wait;
  }
  if (!cell || !target) co_return;
  eng::RectTransform* targetRect = target->TargetRect();
  if (targetRect == nullptr) co_return;
  // An icon that starts below its target first sinks by kDip, then flies up; one at the same
  // height or above goes straight there.
  if (cell->transform()->position().y < targetRect->position().y) {
    eng::Vector3 below = cell->transform()->position();
    below.y -= kDip;
    eng::Tween dip = eng::Tween::Move(cell->transform(), below, kDipDuration).SetEase(eng::Ease::OutQuad)
        .SetIgnoreTimeScale(true);
    co_await AwaitTween(dip);
    if (!cell || !target || target->TargetRect() == nullptr) co_return;
    targetRect = target->TargetRect();
  }
  // The destination is read once, here, so a target that moves during the flight is not followed.
  eng::Tween fly = eng::Tween::Move(cell->transform(), targetRect->position(), flyDuration).SetEase(flyEase)
      .SetIgnoreTimeScale(true);
  co_await AwaitTween(fly);
  // The counter pulses on arrival, before the icon shrinks, and does so even if the cell was
  // destroyed on the way.
  if (target) Pulse(target->PulseRect());
  if (!cell) co_return;
  eng::Tween vanish = eng::Tween::Scale(cell->transform(), 0.f, kVanish).SetEase(eng::Ease::Linear)
      .SetIgnoreTimeScale(true);
  co_await AwaitTween(vanish);
  if (cell) cell->gameObject()->SetActive(false);
}

// The fade is a shrink to zero scale, not a change of opacity. The icon with k = 2 takes 0.3 to
// appear, waits 0.2 and fades for 0.3, so 0.8 in all.
eng::Task<void> RewardFlyManager::PopAndFade(eng::Ref<UIRewardItem> cell, float delay) {
  if (!cell) co_return;
  eng::Tween appear = eng::Tween::Scale(cell->transform(), 1.f, kAppear).SetEase(eng::Ease::OutBack)
      .SetIgnoreTimeScale(true);
  co_await AwaitTween(appear);
  if (delay > 0.f) {
    auto wait = eng::Delay(delay, true);
    co_await wait;
  }
  if (!cell) co_return;
  eng::Tween fade = eng::Tween::Scale(cell->transform(), 0.f, kFade).SetEase(eng::Ease::Linear)
      .SetIgnoreTimeScale(true);
  co_await AwaitTween(fade);
  if (cell) cell->gameObject()->SetActive(false);
}

void RewardFlyManager::Pulse(eng::RectTransform* rect) {
  if (rect == nullptr) return;
  auto it = pulseMotions_.find(rect);
  // Icons of one reward can land 0.1 apart while a pulse lasts 0.2, so the running half is stopped
  // before it competes for the same scale. The new pulse starts from the current scale and settles
  // at 1.
  if (it != pulseMotions_.end()) it->second.Kill();
  // Both halves are bound to the rect; the second is filed under it only while the manager lives.
  eng::Ref<eng::RectTransform> ref(rect);
  eng::Ref<RewardFlyManager> self(this);
  // Serves only as the map key and is never dereferenced; access goes through the Ref.
  const eng::RectTransform* key = rect;
  eng::Tween up = eng::Tween::Scale(rect, kPulseUp, kPulseStep).SetEase(eng::Ease::OutQuad).SetIgnoreTimeScale(true);
  up.OnComplete([self, ref, key] {
    eng::RectTransform* r = ref.Get();
    if (r == nullptr) return;
    eng::Tween down = eng::Tween::Scale(r, 1.f, kPulseStep).SetEase(eng::Ease::InQuad).SetIgnoreTimeScale(true);
    if (RewardFlyManager* m = self.Get()) m->pulseMotions_[key] = down;
  });
  pulseMotions_[key] = up;
}

// Counts the flights per element, so the bus hears only the first begin and the last end: three
// icons bound for one counter raise it once. None is not counted, and EndHighlight then finds no
// entry and returns.
void RewardFlyManager::BeginHighlight(HighLightElementType type) {
  if (type == HighLightElementType::None) return;
  if (highlightCounts_[type]++ > 0) return;
  try {
    GameEventBus::HighLightElement.Invoke(type, true);
  } catch (...) {
    // The flight that asked fails here and will never end its highlight: take the count back.
    if (--highlightCounts_[type] <= 0) highlightCounts_.erase(type);
    throw;
  }
}

void RewardFlyManager::EndHighlight(HighLightElementType type) {
  auto it = highlightCounts_.find(type);
  if (it == highlightCounts_.end() || it->second <= 0) return;
  if (--it->second > 0) return;
  // Erased before the event, so a listener that asks for the count or starts a new highlight finds
  // the element already released.
  highlightCounts_.erase(it);
  GameEventBus::HighLightElement.Invoke(type, false);
}
