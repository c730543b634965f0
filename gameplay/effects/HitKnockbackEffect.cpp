/*
 * Punches the target's local rotation on a hit and brings it back to the rotation stored by
 * Initialize, which must run before Apply has any effect.
 */
#include "gameplay/effects/HitKnockbackEffect.h"

void HitKnockbackEffect::Initialize(eng::Transform* ownerTransform) {
  _owner = ownerTransform;
  if (!_targetTransform) _targetTransform = ownerTransform;
  if (eng::Transform* t = _targetTransform.Get()) _initialLocalRotation = t->localRotation();
  _isInitialized = true;
}

void HitKnockbackEffect::Apply() {
  if (!_isInitialized) return;
  try {
    eng::Transform* t = _targetTransform.Get();
    // The target is checked first, so a missing one does not use up the delay.
    if (t == nullptr || !_lastHitTime.TryAccept(_hitDelay)) return;
    // Ending the old punch and restoring the rest pose first keeps rapid hits from starting at a
    // half-tilted angle and adding up.
    _handle.Kill();
    t->SetLocalRotation(_initialLocalRotation);
    _handle = eng::Tween::Punch([t] { return t->localEulerAngles(); },
                                [t](eng::Vector3 e) { t->SetLocalEulerAngles(e); }, eng::Vector3(_tiltAngle, 0.f, 0.f),
                                _duration, _vibrato, _elasticity)
                  .SetLink(t);
  } catch (...) {
    // A hit reaction must never break the hit.
  }
}

void HitKnockbackEffect::Cancel() {
  _handle.Kill();
  if (eng::Transform* t = _targetTransform.Get()) t->SetLocalRotation(_initialLocalRotation);
}
