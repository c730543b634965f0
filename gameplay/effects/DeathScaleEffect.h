#pragma once
// A pop on death: the target swells to `_targetScaleMultiplier` of its size, then shrinks to
// nothing. Applied again it starts over from the original size.
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/reflect/FieldTable.h"
#include "engine/tween/Tween.h"
#include "gameplay/effects/EffectMarkers.h"
#include "gameplay/effects/TweenEffect.h"

class DeathScaleEffect : public TweenEffect<IDeathEffect> {
 public:
  eng::Ref<eng::Transform> _targetTransform;
  float _targetScaleMultiplier = 1.05f;
  float _expandDuration = 0.1f;
  float _shrinkDuration = 0.2f;

  static void Fields(eng::FieldTable<DeathScaleEffect>& t) {
    ENG_FIELD_LIST(t, _targetTransform, _targetScaleMultiplier, _expandDuration, _shrinkDuration);
  }

  void Initialize(eng::Transform* ownerTransform) override;
  void Apply() override;
  void Cancel() override;

 private:
  eng::Vector3 _originalScale{1.f};
  bool _isInitialized = false;
};
