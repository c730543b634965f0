#pragma once
// Flies granted rewards as small reward cells to the counters that registered a
// RewardFlyTarget for their kind; kinds without a target pop and fade where they start.
// While a flight runs the full-screen blocker holds key 99 and each target's highlight is
// raised on the bus; both are released on every way out, cancellation and failure included.
// Flights run on unscaled time: a reward claimed over the paused run still lands, and the
// blocker lets go.
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "data/records/RewardItem.h"
#include "engine/async/Task.h"
#include "engine/core/Ref.h"
#include "engine/reflect/FieldTable.h"
#include "engine/tween/Tween.h"
#include "framework/core/MonoPool.h"
#include "framework/core/MonoSingleton.h"
#include "ui/screens/currency/RewardFlyInfo.h"
#include "ui/screens/heroes/HighLightElementType.h"

namespace eng {
class RectTransform;
}
class RewardFlyTarget;
class UIRewardItem;

class RewardFlyManager : public MonoSingleton<RewardFlyManager> {
 public:
  static constexpr std::int32_t kBlockerKey = 99;
  static constexpr std::int32_t kMaxIconsPerReward = 5;
  static constexpr std::int32_t kGridColumns = 5;

  eng::Ref<UIRewardItem> rewardItemTemplate;
  eng::Ref<eng::RectTransform> container;
  float itemSpacing = 160.f;
  float flyDuration = 0.6f;
  eng::Ease flyEase = eng::Ease::InQuad;

  static void Fields(eng::FieldTable<RewardFlyManager>& t);

  void Awake() override;
  bool WantsUpdate() const override { return false; }

  void RegisterTarget(RewardType type, RewardFlyTarget* target);
  void UnregisterTarget(RewardType type, RewardFlyTarget* target);
  RewardFlyTarget* GetTarget(RewardType type) const;

  // Grid flight centred on `start` (the screen centre when none).
  eng::Task<void> FlyRewardsAsync(std::vector<RewardItem> rewards, std::optional<eng::Vector3> start = std::nullopt);
  // Each reward from its own position.
  eng::Task<void> FlyRewardsFromPositionsAsync(std::vector<RewardFlyInfo> infos);

  // Start of reward i of n in the grid around `centre`.
  static eng::Vector3 GridPosition(eng::Vector3 centre, std::int32_t index, std::int32_t count, float pitch);
  // Icons one reward flies: its quantity, clamped to 1..5.
  static std::int32_t IconCount(std::int32_t quantity);

  std::int32_t HighlightCount(HighLightElementType type) const;
  // Cells the pool has made, for tests and tools.
  std::vector<UIRewardItem*> PooledCells() const;

 private:
  friend class HighlightScope;
  eng::Task<void> FlyAll(std::vector<RewardFlyInfo> infos);
  eng::Task<void> DropFlight(eng::Ref<UIRewardItem> cell, eng::Ref<RewardFlyTarget> target, float delay);
  eng::Task<void> PopAndFade(eng::Ref<UIRewardItem> cell, float delay);
  void Pulse(eng::RectTransform* rect);
  void BeginHighlight(HighLightElementType type);
  void EndHighlight(HighLightElementType type);
  void EnsurePool();

  std::unique_ptr<MonoPool<UIRewardItem>> itemPool_;
  std::map<RewardType, eng::Ref<RewardFlyTarget>> targetsByType_;
  std::map<const eng::RectTransform*, eng::Tween> pulseMotions_;
  std::map<HighLightElementType, std::int32_t> highlightCounts_;
};
