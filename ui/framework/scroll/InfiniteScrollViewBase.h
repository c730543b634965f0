#pragma once
// A scroll rect showing an array of records while only the views of the visible range
// exist: views come from a pool, are bound with Setup and go back when they leave the
// range. A data change can play in two phases (the shown views slide out, the new ones in)
// through an item animator.
//
// A concrete list fixes the two type arguments and registers as an ordinary component:
//   class FundScrollView : public InfiniteScrollViewBase<FundItemView, FundRecord> {
//    public: static void Fields(eng::FieldTable<FundScrollView>& t) { t.Base<InfiniteScrollViewBase>(); }
//   };
//
// Coordinates: content anchored position (0, 0) shows the list's start; a vertical list
// scrolls down by a positive y, a horizontal one right by a negative x. Views are placed by
// their top-left corner (pivot and anchors forced to (0, 1)).
#include <algorithm>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/ObjectPool.h"
#include "engine/core/OrderedMap.h"
#include "engine/core/Ref.h"
#include "engine/reflect/FieldTable.h"
#include "engine/reflect/Template.h"
#include "engine/tween/Tween.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/widgets/ScrollRect.h"
#include "ui/framework/scroll/GridLayout.h"
#include "ui/framework/scroll/SlideStaggerAnimator.h"
#include "ui/framework/views/IPayloadReceiver.h"

template <typename TView, typename TPayload>
class InfiniteScrollViewBase : public eng::Component {
  static_assert(std::is_base_of_v<IPayloadReceiver<TPayload>, TView>, "item views take their record through Setup");

 public:
  using View = eng::Ref<TView>;

  // ---- settings
  eng::Ref<TView> itemTemplate;
  eng::Ref<eng::RectTransform> content;
  eng::Ref<eng::RectTransform> viewport;
  GridLayout layoutMath;
  std::shared_ptr<IScrollItemAnimator> itemAnimator;  // empty: views are placed directly

  InfiniteScrollViewBase() {
    activeItems.reserve(50);
    indexScratch.reserve(50);
  }

  ~InfiniteScrollViewBase() override { destroyed = true; }  // the pool's views stay with the content

  void Awake() override { EnsureInitialized(); }
  bool WantsUpdate() const override { return false; }

  // Shows `data` from its start, rebinding every view. Ignored while an out phase runs.
  void SetData(std::vector<TPayload> data) {
    EnsureInitialized();
    if (isAnimating) return;
    scrollMotion.Kill();
    items = std::move(data);
    ClearAllActiveItems();
    if (items.empty()) return;
    const int n = Count();
    const eng::Vector2 view = ViewportSize();
    SetContentSize(layoutMath.CalculateContentSize(n, view));
    if (content) content->SetAnchoredPosition({0.f, 0.f});
    int start, end;
    layoutMath.GetVisibleRange({0.f, 0.f}, view, n, start, end);
    if (start == -1) return;
    BindRange(start, end, /*updateIn=*/false);
  }

  // Shows `newData` at the current scroll position: animated when an animator is set and
  // views are shown, instant otherwise.
  void UpdateData(std::vector<TPayload> newData) {
    EnsureInitialized();
    if (itemAnimator && !activeItems.empty())
      UpdateDataAnimated(std::move(newData));
    else
      UpdateDataInstant(std::move(newData));
  }

  // Brings item `index` to the start of the viewport. Ignored while an out phase runs: the
  // jump would release views whose out animation then never reports, and the phase would
  // never end.
  void ScrollToIndex(int index, bool animate = false, float duration = 0.3f) {
    if (index < 0 || index >= Count()) return;
    if (isAnimating) {
      eng::Log::Warning("{}: ScrollToIndex({}) ignored while the list's items slide out", DebugName(), index);
      return;
    }
    const eng::Vector2 target = layoutMath.GetSnapPosition(index, Count(), ViewportSize());
    scrollMotion.Kill();
    if (!content) return;
    if (!animate) {
      content->SetAnchoredPosition(target);
      UpdateVisibleItems();
      return;
    }
    eng::RectTransform* c = content.Get();
    scrollMotion = eng::Tween::FromTo<eng::Vector2>(this, c->anchoredPosition(), target, duration,
                                                    [c](eng::Vector2 p) { c->SetAnchoredPosition(p); })
                       .SetEase(eng::Ease::OutExpo)
                       .SetTargetLink(c);
  }

  // ---- reading the state (tests, tools, the screens that own a list)
  bool IsAnimating() const { return isAnimating; }
  bool IsInitialized() const { return isInitialized; }
  const std::vector<TPayload>& Items() const { return items; }
  const eng::OrderedMap<int, View>& ActiveItems() const { return activeItems; }
  const eng::ObjectPool<View>* ItemPool() const { return itemPool.get(); }
  eng::Vector2 ContentSize() const { return contentSize; }
  bool IsScrollMotionRunning() const { return scrollMotion.IsActive(); }

  static void Fields(eng::FieldTable<InfiniteScrollViewBase>& t) {
    ENG_FIELD_LIST(t, itemTemplate, content, viewport, layoutMath, itemAnimator);
  }

  void OnDisable() override {
    // Switched off while its views slide out: their tweens stop with them and no
    // completion would come, so the new data is shown at once instead.
    if (isAnimating && outPhase) FinishOutPhaseNow();
  }

  void OnDestroy() override {
    scrollMotion.Kill();
    if (scrollRect && scrollListener != 0) scrollRect->onValueChanged.RemoveListener(scrollListener);
    scrollListener = 0;
    destroyed = true;  // the pool and its views stay with the content
  }

  void EnsureInitialized() {
    if (isInitialized) return;
    isInitialized = true;
    scrollRect = gameObject()->template GetComponent<eng::ScrollRect>();
    if (scrollRect)
      scrollListener = scrollRect->onValueChanged.AddListener(this, [this](eng::Vector2 p) { OnScroll(p); });
    if (content) {
      for (int i = content->childCount() - 1; i >= 0; --i)
        eng::Object::DestroyImmediate(content->GetChild(i)->gameObject());
    }
    itemPool = std::make_unique<eng::ObjectPool<View>>(
        [this] { return CreateView(); },
        [](View& v) {
          if (v) v->gameObject()->SetActive(true);
        },
        [this](View& v) {
          if (!v) return;
          if (itemAnimator) {
            itemAnimator->CancelAnimation(RectOf(v));
            itemAnimator->ResetState(RectOf(v));
          }
          v->gameObject()->SetActive(false);
        },
        [this](View& v) {
          if (!destroyed && v) eng::Object::Destroy(v->gameObject());
        },
        /*collectionCheck=*/true, /*defaultCapacity=*/30, /*maxSize=*/10000);
  }

  // Moves a position inside the content along the main axis.
  eng::Vector2 ClampContentPosition(eng::Vector2 p) const {
    const eng::Vector2 view = ViewportSize();
    if (layoutMath.Direction == ScrollDirection::Horizontal) {
      const float lower = std::min(0.f, view.x - contentSize.x);
      if (p.x < lower) p.x = lower;
      if (p.x > 0.f) p.x = 0.f;
    } else {
      if (p.y < 0.f) p.y = 0.f;
      const float upper = std::max(0.f, contentSize.y - view.y);
      if (p.y > upper) p.y = upper;
    }
    return p;
  }

  void UpdateVisibleItems() {
    if (!content) return;
    const int n = Count();
    const eng::Vector2 view = ViewportSize();
    int start, end;
    layoutMath.GetVisibleRange(content->anchoredPosition(), view, n, start, end);
    if (start == -1) return;
    indexScratch.clear();
    for (auto& [index, v] : activeItems)
      if (index < start || index > end) {
        ReleaseView(v);
        indexScratch.push_back(index);
      }
    for (int index : indexScratch) activeItems.erase(index);
    for (int index = start; index <= end; ++index) {
      if (activeItems.contains(index)) continue;
      View v = TakeView();
      if (!v) continue;
      v->Setup(items[static_cast<std::size_t>(index)]);
      const eng::Vector2 target = layoutMath.GetItemPosition(index, n, view);
      if (itemAnimator)
        itemAnimator->PlayAppearOnScrollAnimation(RectOf(v), target);
      else
        RectOf(v)->SetAnchoredPosition(target);
      activeItems.insert(index, v);
    }
  }

 protected:
  struct OutPhase {
    int itemsToAnimate = 0;
    int itemsCompleted = 0;
    std::vector<TPayload> newData;
  };

  void UpdateDataInstant(std::vector<TPayload> newData) {
    scrollMotion.Kill();
    items = std::move(newData);
    if (items.empty()) {
      ClearAllActiveItems();
      SetContentSize({0.f, 0.f});
      return;
    }
    const int n = Count();
    const eng::Vector2 view = ViewportSize();
    SetContentSize(layoutMath.CalculateContentSize(n, view));
    indexScratch.clear();
    for (auto& [index, v] : activeItems)
      if (index >= n) {
        ReleaseView(v);
        indexScratch.push_back(index);
      }
    for (int index : indexScratch) activeItems.erase(index);
    for (auto& [index, v] : activeItems) {
      if (!v) continue;
      v->Setup(items[static_cast<std::size_t>(index)]);
      RectOf(v)->SetAnchoredPosition(layoutMath.GetItemPosition(index, n, view));
    }
    if (!content) return;
    const eng::Vector2 current = content->anchoredPosition();
    const eng::Vector2 clamped = ClampContentPosition(current);
    if (clamped != current) {
      // Glides back inside; the range follows through the scroll rect's value-changed events.
      eng::RectTransform* c = content.Get();
      scrollMotion = eng::Tween::FromTo<eng::Vector2>(this, current, clamped, 0.25f,
                                                      [c](eng::Vector2 p) { c->SetAnchoredPosition(p); })
                         .SetEase(eng::Ease::OutQuad)
                         .SetTargetLink(c);
    } else {
      UpdateVisibleItems();
    }
  }

  void UpdateDataAnimated(std::vector<TPayload> newData) {
    auto phase = std::make_shared<OutPhase>();
    phase->newData = std::move(newData);
    phase->itemsToAnimate = static_cast<int>(activeItems.size());
    scrollMotion.Kill();
    isAnimating = true;
    outPhase = phase;  // a second update replaces the phase; the first one's views are restarted
    std::weak_ptr<OutPhase> weak = phase;
    int visual = 0;
    for (auto& [index, v] : activeItems) {
      if (!v) {
        phase->itemsCompleted += 1;
        continue;
      }
      itemAnimator->PlayUpdateOutAnimation(RectOf(v), RectOf(v)->anchoredPosition(), visual++,
                                           [this, weak, life = Lifetime()] {
                                             if (life.expired()) return;
                                             OnOutCompleted(weak.lock());
                                           });
    }
    if (phase->itemsCompleted >= phase->itemsToAnimate) OnOutCompleted(phase, /*count=*/false);
  }

  void ExecuteAnimatedInPhase(std::vector<TPayload> newData) {
    outPhase.reset();
    items = std::move(newData);
    ClearAllActiveItems();
    if (items.empty()) {
      SetContentSize({0.f, 0.f});
      isAnimating = false;
      return;
    }
    const int n = Count();
    const eng::Vector2 view = ViewportSize();
    SetContentSize(layoutMath.CalculateContentSize(n, view));
    eng::Vector2 pos{0.f, 0.f};
    if (content) {
      pos = ClampContentPosition(content->anchoredPosition());
      content->SetAnchoredPosition(pos);
    }
    int start, end;
    layoutMath.GetVisibleRange(pos, view, n, start, end);
    if (start != -1) BindRange(start, end, /*updateIn=*/true);
    isAnimating = false;  // the in animations finish on their own
  }

  void OnScroll(eng::Vector2) {
    if (!items.empty() && !isAnimating) UpdateVisibleItems();
  }

  void ClearAllActiveItems() {
    for (auto& [index, v] : activeItems) ReleaseView(v);
    activeItems.clear();
  }

  static void ForceRectTransformPivot(eng::RectTransform* rt) {
    rt->SetPivot({0.f, 1.f});
    rt->SetAnchors({0.f, 1.f}, {0.f, 1.f});
  }

  // ---- state
  eng::Ref<eng::ScrollRect> scrollRect;
  std::unique_ptr<eng::ObjectPool<View>> itemPool;
  std::vector<TPayload> items;
  eng::OrderedMap<int, View> activeItems;
  std::vector<int> indexScratch;
  eng::Tween scrollMotion;
  bool isAnimating = false;
  bool isInitialized = false;

 private:
  int Count() const { return static_cast<int>(items.size()); }
  eng::Vector2 ViewportSize() const {
    if (!viewport) return {0.f, 0.f};
    return viewport->rect().size();
  }
  void SetContentSize(eng::Vector2 size) {
    contentSize = size;
    if (!content) return;
    content->SetSizeWithCurrentAnchors(eng::RectTransform::Axis::Horizontal, size.x);
    content->SetSizeWithCurrentAnchors(eng::RectTransform::Axis::Vertical, size.y);
  }
  static eng::RectTransform* RectOf(const View& v) {
    return static_cast<eng::RectTransform*>(v->gameObject()->transform());
  }
  std::string DebugName() const { return gameObject() ? gameObject()->name() : std::string("list"); }

  View CreateView() {
    if (!itemTemplate || !content) {
      eng::Log::Error("{}: no item template or content to make a view from", DebugName());
      return View();
    }
    View v = eng::Instantiate(itemTemplate.Get(), content.Get());
    if (v) ForceRectTransformPivot(RectOf(v));
    return v;
  }
  View TakeView() {
    // A view destroyed while pooled (its content went away) is dropped, not handed out.
    for (int tries = 0; tries < 4; ++tries) {
      View v = itemPool->Get();
      if (v) return v;
    }
    return View();
  }
  void ReleaseView(View& v) {
    if (v) itemPool->Release(v);
  }

  // Binds views to start..end, staggered by their place in the range (the fill's slide, or
  // the in phase's), or placed directly without an animator.
  void BindRange(int start, int end, bool updateIn) {
    const int n = Count();
    const eng::Vector2 view = ViewportSize();
    int visual = 0;
    for (int index = start; index <= end; ++index, ++visual) {
      View v = TakeView();
      if (!v) continue;
      v->Setup(items[static_cast<std::size_t>(index)]);
      const eng::Vector2 target = layoutMath.GetItemPosition(index, n, view);
      if (!itemAnimator)
        RectOf(v)->SetAnchoredPosition(target);
      else if (updateIn)
        itemAnimator->PlayUpdateInAnimation(RectOf(v), target, visual, nullptr);
      else
        itemAnimator->PlaySetupAnimation(RectOf(v), target, visual, nullptr);
      activeItems.insert(index, v);
    }
  }

  void OnOutCompleted(const std::shared_ptr<OutPhase>& phase, bool count = true) {
    if (!phase || phase != outPhase) return;  // a replaced phase never reaches its in phase
    if (count) phase->itemsCompleted += 1;
    if (phase->itemsCompleted >= phase->itemsToAnimate) ExecuteAnimatedInPhase(std::move(phase->newData));
  }

  void FinishOutPhaseNow() {
    std::shared_ptr<OutPhase> phase = std::move(outPhase);
    outPhase.reset();
    ClearAllActiveItems();  // the animator still resets each view's opacity
    std::shared_ptr<IScrollItemAnimator> animator = std::move(itemAnimator);
    ExecuteAnimatedInPhase(std::move(phase->newData));  // placed directly: no animator
    itemAnimator = std::move(animator);
  }

  std::shared_ptr<OutPhase> outPhase;
  eng::Vector2 contentSize{0.f, 0.f};
  eng::UIEvent<eng::Vector2>::Handle scrollListener = 0;
  bool destroyed = false;
};
