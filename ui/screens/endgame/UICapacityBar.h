#pragma once
// The run's capacity bar: the wheel's capacity level and the points toward the next one on a
// vertical fill. Point changes arrive through a bus hook that may be called many times a
// frame; the bar takes one update at once and at most one more a short moment later. New
// points tween the fill and spray small bursts where they land; a gained level fills the
// bar, plays the level-up effect and starts again from the bottom. It also answers where its
// fill edge is, for the bricks that fly to it.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/async/CancellationToken.h"
#include "engine/async/Task.h"
#include "engine/core/Ref.h"
#include "engine/math/MathTypes.h"
#include "framework/shell/AudioClipName.h"
#include "ui/framework/ImageSlider.h"
#include "ui/framework/LayerBase.h"

namespace eng {
class ParticleSystem;
class RectTransform;
class Text;
}  // namespace eng
struct EvolutionVariable;
struct EvolutionConfigSO;

class UICapacityBar : public LayerBase {
 public:
  // Calls closer together than this share one delayed update.
  static constexpr float kUpdateInterval = 0.016f;

  eng::Ref<eng::RectTransform> capacityBarTransform;
  eng::Ref<ImageSlider> slider;
  eng::Ref<eng::Text> currentLevel;
  eng::Ref<eng::Text> nextLevel;
  eng::Ref<eng::ParticleSystem> vfxTemplate;
  eng::Vector2 xOffsetRange{-50.f, 50.f};
  eng::Vector2 yOffsetRange{-20.f, 20.f};
  float vfxLifetime = 0.5f;
  float smoothDuration = 0.15f;
  std::int32_t maxVFXCount = 5;
  std::vector<eng::Ref<eng::ParticleSystem>> levelUpEffect;
  AudioClipName levelUpSfx = AudioClipName::SFX_Ingame_Capacity_LevelUp;

  bool isFirstUpdate = true;
  std::int32_t shownCapacity = -1;
  std::int32_t shownPoints = -1;
  bool isUpdatePending = false;
  float lastUpdateTime = 0.f;
  std::int32_t activeVfxCount = 0;
  std::int32_t pendingLevelUpPoints = 0;
  bool isLevelUpFilling = false;

  static void Fields(eng::FieldTable<UICapacityBar>& t);
  void Awake() override;
  void OnDestroy() override;

  using LayerBase::InitData;
  void InitData() override;

  // The hook: throttled bar update.
  void RequestUpdate();
  void UpdateBar();
  // The fill edge in screen space (the canvas's world space): the bottom edge's middle, raised
  // by the fill; the origin without a slider.
  eng::Vector3 GetCapacityBarPosition();

  // Bursts placed by the last spawn, by their point (tests and the benchmark read them).
  struct Burst {
    std::int32_t point;
    eng::Vector2 position;
  };
  const std::vector<Burst>& LastBursts() const { return lastBursts_; }
  // What one spawn of bursts from `previous` to `current` does: the offsets above `previous`
  // in drawing order and the wait between two bursts.
  struct BurstPlan {
    std::vector<std::int32_t> offsets;
    float delay = 0.f;
  };
  static BurstPlan PlanBursts(std::int32_t gained, std::int32_t freeSlots, float smoothDuration);

 private:
  struct Inputs {
    EvolutionVariable* variable;
    const EvolutionConfigSO* config;
  };
  static bool ReadInputs(Inputs& out);
  float Now() const;
  eng::Task<void> DelayedUpdate(float wait);
  void SetLabels(std::int32_t capacity, const std::string& next);
  void StartLevelUpFill(std::int32_t capacity, std::int32_t points, float max);
  void PlayLevelUpEffect();
  void SpawnBursts(std::int32_t previous, std::int32_t current, float max);
  eng::Task<void> RunBursts(std::int32_t previous, std::int32_t current, float max);
  eng::Task<void> ReturnBurst(eng::Ref<eng::ParticleSystem> burst, eng::CancellationToken token);

  eng::CancellationTokenSource destroySource_;
  eng::CancellationTokenSource updateCancellation_;
  std::array<eng::Vector3, 4> cornerBuffer_{};
  std::vector<Burst> lastBursts_;
  // Which level-up fill is the current one: only its end clears the running mark.
  std::uint32_t levelUpFill_ = 0;
};
