/*
 * Plays a swell and then a shrink through one tween handle, which Apply restarts and Cancel stops
 * before putting the size back. Apply does nothing until Initialize has run.
 */
#include "gameplay/effects/DeathScaleEffect.h"

void DeathScaleEffect::Initialize(eng::Transform* ownerTransform) {
  _owner = ownerTransform;
  if (!_targetTransform) _targetTransform = ownerTransform;
  // Call this while the target has its normal size: in mid-tween it would store the swollen or
  // shrunken scale as the original.
  if (eng::Transform* t = _targetTransform.Get()) _originalScale = t->localScale();
  _isInitialized = true;
}

void DeathScaleEffect::Apply() {
  if (!_isInitialized) return;
  try {
    eng::Transform* t = _targetTransform.Get();
    if (t == nullptr) return;
    _handle.Kill();
    // An interrupted run may have left the target half shrunk.
    t->SetLocalScale(_originalScale);
    const float shrink = _shrinkDuration;
    _handle = eng::Tween::Scale(t, _originalScale * _targetScaleMultiplier, _expandDuration).SetEase(eng::Ease::OutBack);
    // The handle moves on to the shrink, so a cancel stops whichever part is running.
    _handle.OnComplete([this, t, shrink] {
      _handle = eng::Tween::Scale(t, eng::Vector3(0.f), shrink).SetEase(eng::Ease::InQuad);
    });
  } catch (...) {
  }
}

void DeathScaleEffect::Cancel() {
  _handle.Kill();
  if (!_isInitialized) return;
  if (eng::Transform* t = _targetTransform.Get()) t->SetLocalScale(_originalScale);
}
