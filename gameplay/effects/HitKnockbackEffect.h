#pragma once
// A tilt on a hit: the target's local rotation punched by `_tiltAngle` degrees about x and
// swinging back. Hits closer than `_hitDelay` seconds of game time to the last accepted one
// are ignored, so a burst of hits reads as one.
#include <cstdint>

#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/reflect/FieldTable.h"
#include "engine/tween/Tween.h"
#include "gameplay/effects/EffectMarkers.h"
#include "gameplay/effects/TweenEffect.h"
#include "gameplay/effects/HitDelayGate.h"

class HitKnockbackEffect : public TweenEffect<IHitEffect> {
 public:
  eng::Ref<eng::Transform> _targetTransform;
  float _tiltAngle = 30.f;
  float _duration = 0.2f;
  std::int32_t _vibrato = 1;
  float _elasticity = 1.f;
  float _hitDelay = 0.1f;

  static void Fields(eng::FieldTable<HitKnockbackEffect>& t) {
    ENG_FIELD_LIST(t, _targetTransform, _tiltAngle, _duration, _vibrato, _elasticity, _hitDelay);
  }

  void Initialize(eng::Transform* ownerTransform) override;
  void Apply() override;
  void Cancel() override;

 private:
  eng::Quaternion _initialLocalRotation = eng::kIdentityRotation;
  bool _isInitialized = false;
  HitDelayGate _lastHitTime;
};
