/*
 * Declares the component with its tunable scales, eases and durations, one tween for each of the
 * two phases, and the handles of its layer listeners.
 */
#pragma once
// Pulses a heart icon while its layer is shown: an intro squash, then an endless pulse.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/MathTypes.h"
#include "engine/reflect/FieldTable.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"

namespace eng {
class Transform;
}
class LayerBase;

class HeartAnimation : public eng::Component {
 public:
  eng::Ref<LayerBase> layerBase;
  eng::Ease HeartAnimIntroEaseType = eng::Ease::InOutBack;
  eng::Ease HeartAnimLoopEaseType = eng::Ease::InBack;
  eng::LoopType HeartAnimLoopType = eng::LoopType::Yoyo;
  eng::Ref<eng::Transform> HeartIconTransform;
  // The scale at rest, set whenever the animation stops.
  eng::Vector3 DefaultScale{1.f, 1.f, 1.f};
  // The intro runs from here to EndScale, by default from 1.15 both ways to 0.94 wide and 0.85
  // high, which flattens the icon.
  eng::Vector3 StartScale{1.15f, 1.15f, 1.f};
  eng::Vector3 EndScale{0.94f, 0.85f, 1.f};
  eng::Vector3 PulseScale{1.f, 1.f, 1.f};
  float FirstDuration = 0.75f;
  float PulseDuration = 0.35f;

  static void Fields(eng::FieldTable<HeartAnimation>& t);
  void Awake() override;
  void OnDestroy() override;
  bool WantsUpdate() const override { return false; }

  void StartHeartAnimation();
  void StopHeartAnimation();
  void RestartHeartAnimation();

  // Stays false during the intro, since only the loop tween is checked.
  bool IsPulsing() const { return loopTween_.IsActive(); }

 private:
  eng::Tween introTween_;
  eng::Tween loopTween_;
  // Filled by Awake and needed by OnDestroy to unsubscribe; both stay 0 when there is no layer.
  std::uint64_t showListener_ = 0;
  std::uint64_t hideListener_ = 0;
};
