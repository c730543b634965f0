#pragma once
// The main menu's hero wheel: a highlight runs round the grid of hero portraits, slows down
// and stops on one owned hero, which a short finish then makes the run wheel's hero. It spins
// for the automatic queue (a weighted pick with the new-hero boost), to a hero just bought
// (at the next main-menu initialisation, also after a restart) and for the switch-hero button.
// While a spin and its finish run, the play button stays locked; every spin, also one that
// cannot start, ends by raising the completion events, so nothing waits on it for ever.
#include <cstdint>
#include <memory>
#include <optional>
#include <random>
#include <vector>

#include "data/config/RewardItemSO.h"
#include "engine/async/CancellationToken.h"
#include "engine/async/Task.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/MathTypes.h"
#include "engine/reflect/FieldTable.h"
#include "framework/shell/AudioClipName.h"
#include "framework/shell/BusEvent.h"

namespace eng {
class Animator;
class GameObject;
class Image;
class RectTransform;
}  // namespace eng
class HeroSpinWheelItem;

class HeroSpinWheel : public eng::Component {
 public:
  static constexpr const char* HadJustPurchaseKey = "HeroSpinWheel_HadJustPurchase";
  // The hero of a pending purchase spin, kept beside the mark so the spin survives a restart.
  static constexpr const char* PurchasedHeroKey = "HeroSpinWheel_PurchasedHeroId";

  std::shared_ptr<HeroSpinWheelConfig> _heroSpinWheelConfig;
  std::int32_t numberOfLoops = 3;
  eng::Ref<eng::Animator> wheelAnimator;
  eng::Ref<eng::RectTransform> wheelSpinGO;
  eng::Ref<eng::GameObject> HerosParentGO;
  eng::Ref<eng::Image> wheelBackgroundImage;
  std::vector<eng::Ref<eng::GameObject>> HeroIcons;
  std::vector<eng::Ref<eng::Image>> heroBgList;
  std::vector<eng::Ref<HeroSpinWheelItem>> heroSpinWheelItems;
  eng::Ref<eng::RectTransform> switchHeroParent;
  eng::Ref<eng::RectTransform> switchHeroChild;
  float originalDesignWidth = 1080.f;
  float originalDesignHeight = 1920.f;
  float offsetMultiplier = 0.5f;
  eng::Ref<eng::GameObject> motionBlurVfx;
  AudioClipName spinSfx = AudioClipName::SFX_SpinHero;
  float spinSfxDelay = 0.5f;
  AudioClipName blinkSfx = AudioClipName::SFX_HeroSelected;

  // Run-time state.
  std::mt19937 random;
  eng::Vector3 originalAnchoredPosition{0.f};
  eng::Vector3 originalEulerAngles{0.f};
  eng::Vector3 originalScale{1.f};
  std::int32_t targetHeroId = 0;
  bool hadJustPurchase = false;
  bool isSpinning = false;
  eng::Vector2 switchHeroParentOriginalPosition{0.f};
  eng::Vector2 switchHeroChildOriginalPosition{0.f};

  // A spin has started (the play button locks).
  BusEvent<> OnSpinStarted;
  // The highlight stopped on this target.
  BusEvent<std::int32_t> OnSpinCompleted;
  BusEvent<> OnSegmentCrossed;
  // The finish is over (or the spin ended without one).
  BusEvent<> OnWheelAnimationCompleted;
  // Class-wide: a spin of any wheel has ended, whichever way.
  static inline BusEvent<> OnWheelSpinCompleted;

  static void Fields(eng::FieldTable<HeroSpinWheel>& t);
  // Load-time default: the loaded wheel configuration.
  void OnValidate() override;
  void Awake() override;
  void OnDestroy() override;
  bool WantsUpdate() const override { return false; }

  // The automatic queue's spin.
  void SpinWheel();
  void OnPurchasedAHero(std::int32_t id);
  void SpinWheelWhenPurchaseAHero();
  eng::Task<void> SpinToTargetWithRandomOffset(bool excludeCurrentHeroFromBoost);
  eng::Task<void> SpinToTarget(std::int32_t targetIndex);
  void CancelSpin();
  void StopWheel() { CancelSpin(); }
  bool IsSpinning() const { return isSpinning; }
  static std::int32_t HeroIdToWheelIndex(std::int32_t id) { return id; }

  // The weighted pick for a roll in [0, 1), or none when no hero can be picked.
  std::optional<std::int32_t> PickTarget(bool excludeCurrentHeroFromBoost, double roll) const;
  // Whether a pick can find a hero at all (tested before anything is paid for a spin).
  bool CanPickTarget(bool excludeCurrentHeroFromBoost) const { return PickTarget(excludeCurrentHeroFromBoost, 0.0).has_value(); }
  // The highlight's steps for a target index on a grid of `items` slots.
  static std::int32_t TotalSteps(std::int32_t targetIndex, std::int32_t items, std::int32_t loops) {
    return targetIndex + items * loops + 1;
  }
  // The wait after a step, in scaled seconds.
  static float StepDelay(std::int32_t step, std::int32_t totalSteps);
  void ClearAllBorders();

 private:
  // What a spin that will not run leaves behind: the wheel hidden and restored, and the
  // completion events, so the queue and the play button are freed.
  void EndWithoutSpin(bool spinHeroWheelRaised, const char* why);
  void RestoreWheel();
  eng::Task<void> RunSelection(std::int32_t targetIndex, eng::CancellationToken token);
  eng::Task<void> Finish(std::int32_t targetIndex, eng::CancellationToken token);
  eng::Task<void> PlaySpinSound(float delay, eng::CancellationToken token);
  std::int32_t CurrentHeroId() const;

  eng::CancellationTokenSource destroySource_;
  std::optional<eng::CancellationTokenSource> spinCancellation_;
  std::uint64_t spinSerial_ = 0;
};
