/*
 * Brings an entry to a set point of the viewport once scrolling has settled. A drag release or a
 * value change starts CheckScrollStop, which waits for quiet and then launches SnapToNearestItem;
 * SnapToIndex goes straight to a given entry. A completed move ends in PutOnTarget. Run counters
 * tell a coroutine that it has been replaced, and isSnapping keeps the component's own movement
 * from being taken for scrolling. Sizes come from the IFS_Data on the same object, so its layout
 * has to be done first.
 */
#include "ui/framework/placeholder/ScrollSnap.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/async/StartTask.h"
#include "engine/async/Waits.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/events/EventTrigger.h"
#include "ui/framework/placeholder/IFS_Data.h"
#include "ui/framework/placeholder/IFS_PlaceHolder.h"

namespace {
constexpr float kEaseSeconds = 0.3f;
// Starts and ends at zero slope: 0.25 gives about 0.156, and 0.5 gives 0.5.
float Smoothstep(float t) { return t * t * (3.f - 2.f * t); }
}  // namespace

void ScrollSnap::SetSnapPosition(float p) { snapPositionNormalized = std::clamp(p, 0.f, 1.f); }
void ScrollSnap::SetSnapSpeed(float s) { snapSpeed = std::max(0.1f, s); }

void ScrollSnap::OnValidate() {
  if (!listData && gameObject()) listData = gameObject()->GetComponent<IFS_Data>();
  snapSpeed = std::max(0.1f, snapSpeed);
  snapThreshold = std::max(0.01f, snapThreshold);
  snapDeceleration = std::clamp(snapDeceleration, 0.5f, 0.99f);
  velocityPredictionFactor = std::clamp(velocityPredictionFactor, 0.f, 1.f);
  snapPositionNormalized = std::clamp(snapPositionNormalized, 0.f, 1.f);
  scrollStopDelay = std::max(0.01f, scrollStopDelay);
  velocityThreshold = std::max(0.f, velocityThreshold);
}

void ScrollSnap::Awake() { listData = gameObject()->GetComponent<IFS_Data>(); }

void ScrollSnap::Start() {
  if (!listData) return;
  scrollView = listData->scrollRect;
  if (!scrollView) return;
  valueListener = scrollView->onValueChanged.AddListener(this, [this](eng::Vector2 p) { OnScrollValueChanged(p); });
  eng::GameObject* go = scrollView->gameObject();
  eng::EventTrigger* relay = go->GetComponent<eng::EventTrigger>();
  if (relay == nullptr) relay = go->AddComponent<eng::EventTrigger>().Get();
  if (relay == nullptr) return;
  // Owner-bound: the entries stay on the scroll view, but call nothing once this is gone.
  relay->triggers().emplace_back();
  relay->triggers().back().eventID = eng::EventTriggerType::BeginDrag;
  relay->triggers().back().callback.AddListener(this, [this](eng::BaseEventData&) { OnBeginDrag(); });
  relay->triggers().emplace_back();
  relay->triggers().back().eventID = eng::EventTriggerType::EndDrag;
  relay->triggers().back().callback.AddListener(this, [this](eng::BaseEventData&) { OnEndDrag(); });
}

void ScrollSnap::OnDestroy() {
  if (scrollView && valueListener != 0) scrollView->onValueChanged.RemoveListener(valueListener);
  valueListener = 0;
  StopRoutines();
}

bool ScrollSnap::Vertical() const { return listData && listData->scrollType == IFS_Axis::Vertical; }

float ScrollSnap::AxisVelocity() const {
  if (!scrollView) return 0.f;
  return Vertical() ? scrollView->velocity().y : scrollView->velocity().x;
}

eng::Vector2 ScrollSnap::ContentPosition() const {
  eng::RectTransform* c = listData ? listData->ContentRect() : nullptr;
  return c != nullptr ? c->anchoredPosition() : eng::Vector2(0.f);
}

void ScrollSnap::SetContentPosition(eng::Vector2 p) {
  if (eng::RectTransform* c = listData ? listData->ContentRect() : nullptr) c->SetAnchoredPosition(p);
}

void ScrollSnap::PutOnTarget(eng::Vector2 target) {
  SetContentPosition(target);
  if (scrollView) scrollView->StopMovement();
  // Lowered last, so a value change raised during the two calls above is still ignored.
  isSnapping = false;
}

// ---- geometry along the list's axis

float ScrollSnap::GetSnapPositionInViewport() const {
  if (!listData) return 0.f;
  return (Vertical() ? listData->ViewportHeight : listData->ViewportWidth) * snapPositionNormalized;
}

float ScrollSnap::GetItemPositionInViewport(const IFS_PlaceHolder& item, eng::Vector2 c) const {
  // Entry y is negative and content y rises as the list scrolls down, so both are negated to count
  // downward from the viewport's top.
  if (Vertical()) return -item.AnchoredPosition.y - c.y + item.ItemHeight / 2.f;
  return c.x + item.AnchoredPosition.x + item.ItemWidth / 2.f;
}

float ScrollSnap::GetItemPositionInViewport(const IFS_PlaceHolder& item) const {
  return GetItemPositionInViewport(item, ContentPosition());
}

// Velocity 1000, a fixed step of 0.02 and factor 0.5 give 0.5 * 1000 * 0.02 * 25 = 250 units of
// travel.
eng::Vector2 ScrollSnap::CalculatePredictedPosition() const {
  eng::Vector2 p = ContentPosition();
  // Where inertia would carry the content: the steps of a 0.96 decay summed.
  const float travel = velocityPredictionFactor * AxisVelocity() * eng::Time::fixedDeltaTime() / (1.f - 0.96f);
  if (Vertical())
    p.y += travel;
  else
    p.x += travel;
  return p;
}

// Measures from the predicted position, so leftover speed can favour an entry further along. A
// list of nothing but spacers gives null.
const IFS_PlaceHolder* ScrollSnap::FindNearestItemToSnapPosition() const {
  if (!listData || listData->_placeHolders.empty()) return nullptr;
  const float snapPoint = GetSnapPositionInViewport();
  const eng::Vector2 predicted = CalculatePredictedPosition();
  const IFS_PlaceHolder* best = nullptr;
  float bestDistance = std::numeric_limits<float>::infinity();
  for (const auto& p : listData->_placeHolders) {
    if (!p || p->IsSpacer()) continue;
    const float d = std::abs(GetItemPositionInViewport(*p, predicted) - snapPoint);
    if (d < bestDistance) {  // strictly nearer: the earlier entry wins a tie
      bestDistance = d;
      best = p.get();
    }
  }
  return best;
}

// Solves GetItemPositionInViewport for the content position that meets the snap point, then limits
// it to the scrollable range. An entry at y -400, 100 high, with snap point 300 gives 50 + 400 -
// 300 = 150; content 1000 high in a viewport of 600 allows 0 to 400, so 150 stands. Content that
// fits the viewport goes to 0, and testing for that keeps the clamp bounds in order.
eng::Vector2 ScrollSnap::CalculateSnapTargetPosition(const IFS_PlaceHolder& item) const {
  eng::Vector2 target = ContentPosition();
  if (!listData) return target;
  const eng::Vector2 content = listData->ContentSize();
  const float snapPoint = GetSnapPositionInViewport();
  if (Vertical()) {
    const float view = listData->ViewportHeight;
    target.y = content.y > view
                   ? std::clamp(item.ItemHeight / 2.f - item.AnchoredPosition.y - snapPoint, 0.f, content.y - view)
                   : 0.f;
  } else {
    const float view = listData->ViewportWidth;
    target.x = content.x > view
                   ? std::clamp(snapPoint - (item.AnchoredPosition.x + item.ItemWidth / 2.f), -(content.x - view), 0.f)
                   : 0.f;
  }
  return target;
}

// ---- states

void ScrollSnap::StopRoutines() {
  // Raised as well as cancelling, so a coroutine that still resumes sees a stale run number and
  // leaves.
  snapRun += 1;
  stopRun += 1;
  snapRoutine.Cancel();
  stopCheckRoutine.Cancel();
  snapRoutine = eng::Task<void>();
  stopCheckRoutine = eng::Task<void>();
  // A cancelled check cannot reset this itself, and left set it would block later checks.
  stopCheckRunning = false;
}

void ScrollSnap::OnBeginDrag() {
  isSnapping = false;
  isDragging = true;
  StopRoutines();
}

void ScrollSnap::OnEndDrag() {
  isDragging = false;
  // Quiet is counted from the release, not from the last movement.
  lastScrollTime = eng::Time::time();
  if (enableSnap && !stopCheckRunning) LaunchStopCheck();
}

void ScrollSnap::OnScrollValueChanged(eng::Vector2) {
  // During a drag the check waits for OnEndDrag, and a snap's own writes must not start one.
  if (isDragging || isSnapping) return;
  lastScrollTime = eng::Time::time();
  // A check already running is not restarted; it reads the lastScrollTime just moved forward.
  if (!stopCheckRunning && enableSnap) LaunchStopCheck();
}

void ScrollSnap::LaunchStopCheck() {
  stopCheckRunning = true;
  stopRun += 1;
  stopCheckRoutine = eng::StartTask(this, CheckScrollStop(stopRun));
}

void ScrollSnap::StartSnapping() {
  snapRun += 1;
  snapRoutine.Cancel();
  snapRoutine = eng::StartTask(this, SnapToNearestItem(snapRun));
}

void ScrollSnap::SnapToIndex(int index) {
  if (!listData || index < 0 || index >= static_cast<int>(listData->_placeHolders.size())) return;
  const IFS_PlaceHolder* item = listData->_placeHolders[static_cast<std::size_t>(index)].get();
  if (item == nullptr) return;
  // Worked out once here, so the move does not follow a later layout change.
  const eng::Vector2 target = CalculateSnapTargetPosition(*item);
  snapRun += 1;
  snapRoutine.Cancel();
  snapRoutine = eng::StartTask(this, SnapToSpecificItem(target, snapRun));
}

eng::Task<void> ScrollSnap::CheckScrollStop(int run) {
  auto settle = eng::Delay(scrollStopDelay);
  co_await settle;
  for (;;) {
    // stopCheckRunning is left alone on this path, since it now belongs to whoever raised stopRun.
    if (run != stopRun) co_return;
    const bool quiet = eng::Time::time() - lastScrollTime >= static_cast<double>(scrollStopDelay);
    // Both conditions are needed. With a delay of 0.2 and a last scroll at 5.0, the snap begins at
    // 5.2 at the earliest, and later if the speed is still too high.
    if (quiet && std::abs(AxisVelocity()) < velocityThreshold) {
      stopCheckRunning = false;
      if (enableSnap && !isSnapping) StartSnapping();
      co_return;
    }
    auto frame = eng::NextFrame();
    co_await frame;
  }
}

eng::Task<void> ScrollSnap::SnapToNearestItem(int run) {
  isSnapping = true;
  const IFS_PlaceHolder* item = FindNearestItemToSnapPosition();
  if (item == nullptr) {
    isSnapping = false;
    co_return;
  }
  const eng::Vector2 target = CalculateSnapTargetPosition(*item);
  eng::Vector2 current = ContentPosition();
  const float distance = glm::length(target - current);
  if (distance < snapThreshold) {
    PutOnTarget(target);
    co_return;
  }
  // snapSpeed 10 sets a floor of 500 units a second.
  float speed = std::max(std::abs(AxisVelocity()), snapSpeed * 50.f);
  const eng::Vector2 direction = distance > 0.00001f ? (target - current) / distance : eng::Vector2(0.f);
  float remaining = distance;
  // The speed shrinks by snapDeceleration each frame, so the glide has a limited reach: at a
  // steady frame time, a first step of 8 with 0.9 covers at most about 80 units. A nearer target
  // is closed by one last placement, a farther one by the ease.
  while (remaining > snapThreshold) {
    const float step = speed * eng::Time::deltaTime();
    if (remaining <= step) break;
    // A zero step, as with a frame time of 0, does not count as decayed.
    if (step > 0.f && step < snapThreshold) {
      // The decaying steps cannot cover what is left: ease the rest of the way.
      eng::Task<void> ease = EaseTo(target, run);
      co_await ease;
      co_return;
    }
    SetContentPosition(ContentPosition() + direction * step);
    remaining -= step;
    speed *= snapDeceleration;
    auto frame = eng::NextFrame();
    co_await frame;
    // Has to follow the wait: a replaced run must neither move the content nor touch isSnapping.
    if (run != snapRun) co_return;
  }
  PutOnTarget(target);
}

eng::Task<void> ScrollSnap::EaseTo(eng::Vector2 target, int run) {
  const eng::Vector2 start = ContentPosition();
  float elapsed = 0.f;
  for (;;) {
    elapsed += eng::Time::deltaTime();
    if (elapsed >= kEaseSeconds) break;
    const float s = Smoothstep(std::clamp(elapsed / kEaseSeconds, 0.f, 1.f));
    // Computed from the fixed start each frame, so rounding does not add up.
    SetContentPosition(start + (target - start) * s);
    auto frame = eng::NextFrame();
    co_await frame;
    if (run != snapRun) co_return;
  }
  PutOnTarget(target);
}

eng::Task<void> ScrollSnap::SnapToSpecificItem(eng::Vector2 target, int run) {
  // EaseTo lowers this through PutOnTarget on arrival; if the ease is cut short, the newer run or
  // OnBeginDrag sets it.
  isSnapping = true;
  eng::Task<void> ease = EaseTo(target, run);
  co_await ease;
}
