/*
 * Indexes the configured records by reward kind, registers one channel handler per kind, and
 * answers each call by moving a pooled icon from the start rectangle to the record's end
 * rectangle. Other screens supply the end and the canvas through the setters, and without an end
 * nothing flies. The index stores positions in RewardEffectDataList, so that list must not be
 * reordered or shortened once it is built.
 */
#include "ui/screens/currency/RewardEffectManager.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/reflect/FieldCodecs.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "framework/core/ObjectActionManager.h"

namespace {
constexpr float kRestoreDelay = 1.f;
}

void RewardFlyEffectData::Fields(eng::FieldTable<RewardFlyEffectData>& t) {
  ENG_FIELD_LIST(t, RewardType, canvasParent, iconTemplate, endRectTransform, duration, scaleStart, scaleEnd);
}

void RewardEffectManager::Fields(eng::FieldTable<RewardEffectManager>& t) { ENG_FIELD_LIST(t, RewardEffectDataList); }

void RewardEffectManager::Awake() {
  MonoSingleton::Awake();
  BuildMap();
}

// Runs once, from Awake or from a setter that is called earlier, whichever comes first. Records
// added to the list afterwards are not indexed.
void RewardEffectManager::BuildMap() {
  if (built_) return;
  built_ = true;
  for (std::size_t i = 0; i < RewardEffectDataList.size(); ++i) {
    const std::int32_t type = RewardEffectDataList[i].RewardType;
    effectsByType_[type] = i;
    // One handler per kind: a repeated record replaces the earlier, it does not fly twice.
    if (std::find(appendedKeys_.begin(), appendedKeys_.end(), type) != appendedKeys_.end()) continue;
    // Grows in step with handles_, so the same position in both names one registration; OnDestroy
    // depends on that pairing.
    appendedKeys_.push_back(type);
    handles_.push_back(ObjectActionManager<eng::RectTransform*>::Instance().Append(
        type, this, [this](int key, eng::RectTransform* start) { Fly(key, start); }));
  }
}

// The handlers capture this, so they must leave the channel before the object is gone.
void RewardEffectManager::OnDestroy() {
  for (std::size_t i = 0; i < appendedKeys_.size(); ++i)
    ObjectActionManager<eng::RectTransform*>::Instance().Remove(appendedKeys_[i], handles_[i]);
  appendedKeys_.clear();
  handles_.clear();
}

// The pointer leads into the list and is valid only until the list is resized. Null for a kind
// that is not indexed.
const RewardFlyEffectData* RewardEffectManager::GetData(RewardType type) const {
  auto it = effectsByType_.find(static_cast<std::int32_t>(type));
  return it == effectsByType_.end() ? nullptr : &RewardEffectDataList[it->second];
}

void RewardEffectManager::SetEndKey(RewardType type, eng::RectTransform* end) {
  if (effectsByType_.empty()) BuildMap();
  auto it = effectsByType_.find(static_cast<std::int32_t>(type));
  if (it != effectsByType_.end()) RewardEffectDataList[it->second].endRectTransform = eng::Ref<eng::RectTransform>(end);
}

void RewardEffectManager::SetCanvasParent(RewardType type, eng::Canvas* canvas) {
  if (effectsByType_.empty()) BuildMap();
  auto it = effectsByType_.find(static_cast<std::int32_t>(type));
  if (it != effectsByType_.end()) RewardEffectDataList[it->second].canvasParent = eng::Ref<eng::Canvas>(canvas);
}

void RewardEffectManager::Fly(std::int32_t type, eng::RectTransform* start) {
  auto it = effectsByType_.find(type);
  if (it == effectsByType_.end() || start == nullptr) return;
  const std::size_t index = it->second;
  RewardFlyEffectData& data = RewardEffectDataList[index];
  eng::RectTransform* end = data.endRectTransform.Get();
  if (end == nullptr || !data.iconTemplate) return;
  // Made on the kind's first flight and kept in the record, so later flights reuse it.
  if (!data._objectPool) data._objectPool = std::make_shared<MonoPool<eng::RectTransform>>(data.iconTemplate.Get(), transform());
  data._objectPool->BeginSetup();

  const eng::Vector3 startWorld = start->position();
  data._startPos = {startWorld.x, startWorld.y};
  std::int32_t savedOrder = 0;
  // A copy, so the delayed restore reaches the canvas raised here even if SetCanvasParent names
  // another one meanwhile.
  eng::Ref<eng::Canvas> canvas = data.canvasParent;
  if (eng::Canvas* c = canvas.Get()) {
    savedOrder = c->sortingOrder();
    c->SetSortingOrder(kRaisedOrder);
  }
  eng::RectTransform* icon = data._objectPool->Get(true);
  data._objectPool->EndSetup();
  if (icon == nullptr) return;
  // Only x and y come from the start; depth runs from 0 to that of the end rectangle.
  const eng::Vector3 from{startWorld.x, startWorld.y, 0.f};
  const eng::Vector3 to = end->position();
  const float s0 = data.scaleStart, s1 = data.scaleEnd;
  icon->SetPosition(from);
  icon->SetLocalScale(eng::Vector3(s0));
  eng::Ref<eng::RectTransform> iconRef(icon);
  eng::Ref<RewardEffectManager> self(this);
  eng::Tween::FromTo<float>(this, 0.f, 1.f, data.duration,
                            [iconRef, from, to, s0, s1](float p) {
                              eng::RectTransform* r = iconRef.Get();
                              if (r == nullptr) return;
                              const float k = std::clamp(p, 0.f, 1.f);
                              r->SetPosition(from + (to - from) * k);
                              // With the default scales 1.2 and 0.7, halfway (k = 0.5) gives 1.2 -
                              // 0.5 * 0.5 = 0.95.
                              r->SetLocalScale(eng::Vector3(s0 + (s1 - s0) * k));
                            })
      .SetEase(eng::Ease::InOutCubic)
      .OnComplete([self, iconRef, canvas, savedOrder] {
        if (eng::RectTransform* r = iconRef.Get()) r->gameObject()->SetActive(false);
        RewardEffectManager* m = self.Get();
        if (m == nullptr || !canvas) return;
        // The canvas keeps its raised order for kRestoreDelay after the landing, so with the
        // default duration it drops back 1.8 after the start.
        eng::Tween::Timer(m, kRestoreDelay).OnComplete([canvas, savedOrder] {
          if (eng::Canvas* c = canvas.Get()) c->SetSortingOrder(savedOrder);
        });
      });
}
