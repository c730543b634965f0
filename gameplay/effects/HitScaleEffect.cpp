#include "gameplay/effects/HitScaleEffect.h"

void HitScaleEffect::Initialize(eng::Transform* ownerTransform) {
  _owner = ownerTransform;
  if (!_targetTransform) _targetTransform = ownerTransform;
  if (eng::Transform* t = _targetTransform.Get()) {
    _initialScale = t->localScale();
    _hasInitialScale = true;
  }
}

void HitScaleEffect::Apply() {
  // Before Initialize there is no scale to come back to; restoring a default one would
  // squash the object to nothing.
  if (!_hasInitialScale) return;
  try {
    eng::Transform* t = _targetTransform.Get();
    if (t == nullptr || !_lastHitTime.TryAccept(_hitDelay)) return;
    _handle.Kill();
    t->SetLocalScale(_initialScale);
    _handle = eng::Tween::Punch([t] { return t->localScale(); }, [t](eng::Vector3 s) { t->SetLocalScale(s); },
                                eng::Vector3(1.f) * punchStrength, duration, vibrato, elasticity)
                  .SetLink(t);
  } catch (...) {
  }
}

void HitScaleEffect::Cancel() {
  _handle.Kill();
  if (!_hasInitialScale) return;
  if (eng::Transform* t = _targetTransform.Get()) t->SetLocalScale(_initialScale);
}
