/*
 * Builds the pack views named in the layer data, places them on a fixed grid of item width plus
 * spacing, and scrolls between them from polled mouse input. InitData builds the packs first, then
 * measures, then computes the snap positions, because those depend on the pack count and the
 * stride. After that, entry i of activeSupportPacks and of itemPositions belong to the same pack,
 * and currentIndex points into both. Update turns a press and release into a drag, which ends in a
 * tween to a snap position.
 */
#include "ui/screens/shop/UISupportPackLayer.h"

#include <algorithm>
#include <cmath>

#include "data/config/ConfigHolder.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/reflect/FieldCodecs.h"
#include "engine/reflect/Template.h"
#include "engine/tween/Tween.h"

void UISupportPackLayer::Fields(eng::FieldTable<UISupportPackLayer>& t) {
  t.Base<LayerBase>();
  ENG_FIELD_LIST(t, supportPackConfig, supportPackContainer, tabContainer, tabElement, scrollRect, snapDuration, spacing,
                 itemWidth, fadeDistance, threshold);
}

// The span is the full content width, with no gap after the last item. Three items of 720 with
// spacing 20 give a stride of 740, a span of 2200 and positions 0, 0.336 and 0.673.
std::vector<float> UISupportPackLayer::ItemPositions(std::size_t n, float stride, float gap) {
  std::vector<float> out(n, 0.f);
  const float span = stride * static_cast<float>(n) - gap;
  if (span <= 0.f) return out;
  for (std::size_t i = 0; i < n; ++i) out[i] = stride * static_cast<float>(i) / span;
  return out;
}

// Inverts ItemPositions: with the same three items, position 0.5 gives 0.5 * 2200 / 740 = 1.49, so
// index 1.
std::int32_t UISupportPackLayer::NearestIndex(float position, std::size_t n, float stride, float gap) {
  if (n == 0 || stride <= 0.f) return 0;
  const float raw = position * (stride * static_cast<float>(n) - gap) / stride;
  const auto nearest = static_cast<std::int32_t>(std::nearbyint(raw));  // the default mode: ties to even
  // Keeps overscroll inside the list: position 1 in that example gives 2.97, which rounds to 3 and
  // is clamped to 2.
  return std::clamp(nearest, 0, static_cast<std::int32_t>(n) - 1);
}

// A smoothstep falloff with a floor of 0.2. Half the span away gives 0.5; three quarters away
// gives 0.156, raised to 0.2. A span of zero counts as fully faded.
float UISupportPackLayer::AlphaAt(float distance, float span) {
  const float t = span > 0.f ? std::clamp(std::fabs(distance) / span, 0.f, 1.f) : 1.f;
  const float s = 3.f * t * t - 2.f * t * t * t;
  return std::max(0.2f, 1.f - s);
}

void UISupportPackLayer::InitData(SupportPackLayerData data) {
  LayerBase::InitData();
  if (!supportPackConfig) supportPackConfig = eng::World::Current().Service<ConfigService>().FirstLoaded<SupportPackConfigSO>();
  BuildPacks(data);
  Measure();
  const std::size_t n = activeSupportPacks.size();
  // Without a scroll rect on the first call Measure leaves the stride at 0, and ItemPositions then
  // returns zeros instead of dividing by a span that is not positive.
  if (n > 0) itemPositions = ItemPositions(n, itemStride, spacing);
  else itemPositions.clear();
  ShowPack(0, true);
  isClosed = false;
  if (scrollRect) {
    scrollRect->horizontal = n > 1;
    scrollRect->gameObject()->SetActive(n > 0);
  }
}

// Views are kept per category and reused by later calls. The previous selection is hidden first,
// because a pack missing from the new data is not visited by the loop below.
void UISupportPackLayer::BuildPacks(const SupportPackLayerData& data) {
  for (SupportPackBase* pack : activeSupportPacks) {
    pack->gameObject()->SetActive(false);
    if (pack->TabElement) pack->TabElement->gameObject()->SetActive(false);
  }
  activeSupportPacks.clear();
  for (IAPCategory category : data.SupportPacks) {
    SupportPackBase* pack = nullptr;
    if (auto it = supportPackInstances.find(category); it != supportPackInstances.end()) pack = it->second.Get();
    // Reached for a category seen for the first time or whose cached reference no longer resolves.
    // A failure here skips this one category and the rest are still built.
    if (!pack) {
      const AssetAddress* address = supportPackConfig ? supportPackConfig->GetSupportPack(category) : nullptr;
      if (!address || !supportPackContainer) continue;
      std::string error;
      auto t = eng::Template::Load((eng::Application::assetsPath() / (address->Address + ".json")).string(), &error);
      if (!t) {
        eng::Log::Error("support pack {}: {}", eng::EnumToString(category), error);
        continue;
      }
      eng::GameObject* go = eng::Instantiate(*t, supportPackContainer.Get()).Get();
      pack = go ? go->GetComponent<SupportPackBase>() : nullptr;
      if (!pack) {
        // Without the view component the new object could not be tracked or hidden later, so it is
        // removed from the container at once.
        if (go) eng::Object::DestroyImmediate(go);
        eng::Log::Error("support pack {}: its template has no support pack view", eng::EnumToString(category));
        continue;
      }
      supportPackInstances[category] = pack;
      if (tabElement && tabContainer) pack->TabElement = eng::Instantiate(tabElement.Get(), tabContainer.Get());
    }
    // A pack that may not show stays cached with its tab hidden, and is asked again on the next
    // build.
    const bool shown = pack->CheckShow();
    if (shown) activeSupportPacks.push_back(pack);
    if (pack->TabElement) pack->TabElement->gameObject()->SetActive(shown);
  }
}

// Derives the geometry that snapping and fading share. A viewport 720 wide gives a centre of 360
// and a fade span of 288. The stride comes from the configured item width, not from the
// instantiated views.
void UISupportPackLayer::Measure() {
  if (!scrollRect) return;
  scrollRect->SetHorizontalNormalizedPosition(0.f);
  content = scrollRect->content;
  eng::RectTransform* viewport = scrollRect->viewRect();
  viewportWidth = viewport ? viewport->rect().width : 0.f;
  contentWidth = content ? content->rect().width : 0.f;
  viewportCenterX = 0.5f * viewportWidth;
  fadeSpan = 0.4f * viewportWidth;
  halfItemWidth = 0.5f * itemWidth;
  itemStride = itemWidth + spacing;
}

void UISupportPackLayer::ShowPack(std::int32_t index, bool immediately) {
  const auto n = static_cast<std::int32_t>(activeSupportPacks.size());
  if (n == 0) return;
  // Clamping lets OnRelease ask for one step past either end: index -1 becomes 0, so the first
  // pack simply snaps back.
  currentIndex = std::clamp(index, 0, n - 1);
  if (!immediately && scrollRect) {
    SnapToItem(currentIndex);
    return;
  }
  if (scrollRect && static_cast<std::size_t>(currentIndex) < itemPositions.size())
    scrollRect->SetHorizontalNormalizedPosition(itemPositions[static_cast<std::size_t>(currentIndex)]);
  UpdatePackVisibility();
}

void UISupportPackLayer::UpdatePackVisibility() {
  for (std::size_t i = 0; i < activeSupportPacks.size(); ++i)
    activeSupportPacks[i]->UpdateVisible(static_cast<std::int32_t>(i) == currentIndex);
}

// Tweens the scroll to the pack's position. The index and visibility change at once, while the
// fade is recomputed when the tween completes.
void UISupportPackLayer::SnapToItem(std::int32_t index) {
  if (index < 0 || static_cast<std::size_t>(index) >= itemPositions.size() || !scrollRect) return;
  currentIndex = index;
  // The tween's callbacks hold this reference and test it, so a scroll rect that goes away
  // mid-tween is skipped.
  eng::Ref<eng::ScrollRect> scroll(scrollRect.Get());
  eng::Tween::To<float>(
      this, [scroll] { return scroll ? scroll->horizontalNormalizedPosition() : 0.f; },
      [scroll](float v) {
        if (scroll) scroll->SetHorizontalNormalizedPosition(v);
      },
      itemPositions[static_cast<std::size_t>(index)], snapDuration)
      .OnComplete([this] { UpdateItemsAlpha(); });
  UpdatePackVisibility();
}

void UISupportPackLayer::SnapToNearestItem() {
  if (!scrollRect || itemPositions.empty()) return;
  SnapToItem(NearestIndex(scrollRect->horizontalNormalizedPosition(), itemPositions.size(), itemStride, spacing));
}

void UISupportPackLayer::UpdateItemsAlpha() {
  if (activeSupportPacks.empty() || !content) return;
  const float x = content->anchoredPosition().x;
  for (std::size_t i = 0; i < activeSupportPacks.size(); ++i) {
    // With the content at x = 0 and a viewport of 720, pack 0 is centred at 360 (distance 0, alpha
    // 1) and pack 1 at 1100 (distance 740, alpha 0.2).
    const float centre = x + itemStride * static_cast<float>(i) + halfItemWidth;
    activeSupportPacks[i]->UpdateAlpha(AlphaAt(centre - viewportCenterX, fadeSpan), true);
  }
}

void UISupportPackLayer::OnRelease(float pointerX) {
  isDragging = false;
  const float d = pointerX - dragStartX;
  // With the threshold at 20, a drag of 15 pixels snaps to the nearest pack, +50 goes to the
  // previous one and -50 to the next.
  if (std::fabs(d) < threshold) SnapToNearestItem();
  else ShowPack(d > 0.f ? currentIndex - 1 : currentIndex + 1, false);
}

void UISupportPackLayer::Update() {
  if (isClosed) return;
  // Input is ignored for the first half second after showing; the frame that completes the delay
  // still returns.
  if (timeSinceShow < InputDelay) {
    timeSinceShow += eng::Time::deltaTime();
    return;
  }
  if (eng::Input::GetMouseButtonDown(0)) {
    OnPress(eng::Input::mousePosition().x);
  } else if (isDragging && eng::Input::GetMouseButton(0)) {
    const auto now = static_cast<float>(eng::Time::unscaledTime());
    // Limits the fade update to about 30 times a second while dragging.
    if (now - lastDragSampleTime >= DragSampleInterval) {
      UpdateItemsAlpha();
      lastDragSampleTime = now;
    }
  } else if (isDragging && eng::Input::GetMouseButtonUp(0)) {
    OnRelease(eng::Input::mousePosition().x);
  }
}

void UISupportPackLayer::ShowLayerAsync() {
  LayerBase::ShowLayerAsync();
  timeSinceShow = 0.f;
  isClosed = false;
}

void UISupportPackLayer::CloseLayerAsync(bool force) {
  LayerBase::CloseLayerAsync(force);
  isClosed = true;
}
