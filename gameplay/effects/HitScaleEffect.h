#pragma once
// A squash on a hit: the target's local scale punched by `punchStrength` on every axis and
// settling back, at most once every `_hitDelay` seconds of game time.
#include <cstdint>

#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/reflect/FieldTable.h"
#include "engine/tween/Tween.h"
#include "gameplay/effects/EffectMarkers.h"
#include "gameplay/effects/TweenEffect.h"
#include "gameplay/effects/HitDelayGate.h"

class HitScaleEffect : public TweenEffect<IHitEffect> {
 public:
  eng::Ref<eng::Transform> _targetTransform;
  float punchStrength = 0.05f;
  float duration = 0.15f;
  std::int32_t vibrato = 1;
  float elasticity = 1.f;
  float _hitDelay = 0.1f;

  static void Fields(eng::FieldTable<HitScaleEffect>& t) {
    ENG_FIELD_LIST(t, _targetTransform, punchStrength, duration, vibrato, elasticity, _hitDelay);
  }

  void Initialize(eng::Transform* ownerTransform) override;
  void Apply() override;
  void Cancel() override;

 private:
  eng::Vector3 _initialScale{1.f};
  bool _hasInitialScale = false;
  HitDelayGate _lastHitTime;
};
