#pragma once
// One icon per claim for reward kinds without a counter of their own (frames, avatars): from
// the popup cell that showed it to the rectangle another screen named as its end, with that
// screen's canvas raised to 900 during the flight.
#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "data/records/RewardType.h"
#include "engine/core/Ref.h"
#include "engine/reflect/FieldTable.h"
#include "engine/tween/Tween.h"
#include "framework/core/MonoPool.h"
#include "framework/core/MonoSingleton.h"

namespace eng {
class Canvas;
class RectTransform;
}  // namespace eng

struct RewardFlyEffectData {
  std::int32_t RewardType = 0;
  eng::Ref<eng::Canvas> canvasParent;
  eng::Ref<eng::RectTransform> iconTemplate;
  eng::Ref<eng::RectTransform> endRectTransform;
  float duration = 0.8f;
  float scaleStart = 1.2f;
  float scaleEnd = 0.7f;

  // Run-time.
  eng::Vector2 _startPos{0.f};
  std::shared_ptr<MonoPool<eng::RectTransform>> _objectPool;

  static void Fields(eng::FieldTable<RewardFlyEffectData>& t);
};

class RewardEffectManager : public MonoSingleton<RewardEffectManager> {
 public:
  static constexpr std::int32_t kRaisedOrder = 900;

  std::vector<RewardFlyEffectData> RewardEffectDataList;

  static void Fields(eng::FieldTable<RewardEffectManager>& t);

  void Awake() override;
  void OnDestroy() override;
  bool WantsUpdate() const override { return false; }

  void SetEndKey(RewardType type, eng::RectTransform* end);
  void SetCanvasParent(RewardType type, eng::Canvas* canvas);

  // The flight of one kind from a start rectangle (the channel's handler).
  void Fly(std::int32_t type, eng::RectTransform* start);

  const RewardFlyEffectData* GetData(RewardType type) const;

 private:
  void BuildMap();
  std::map<std::int32_t, std::size_t> effectsByType_;
  std::vector<std::int32_t> appendedKeys_;
  std::vector<std::uint64_t> handles_;
  bool built_ = false;
};
