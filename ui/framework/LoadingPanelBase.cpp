/*
 * Shows or hides the panel and runs an endless tween that turns the sign. SetActive stores the
 * flag first because OnUpdate decides by it whether to start or stop.
 */
#include "ui/framework/LoadingPanelBase.h"

void LoadingPanelBase::SetActive(bool isActive) {
  IsActive = isActive;
  PanelBase::SetActive(isActive);
  OnUpdate();
}

void LoadingPanelBase::OnUpdate() {
  if (!IsActive) {
    StopAnimations();
    return;
  }
  // A speed of zero or less starts no turn; it would give the division below a zero divisor or a
  // negative duration.
  if (spinMotion_.IsActive() || rotateSpeed <= 0.f) return;
  eng::Ref<eng::RectTransform> sign = loadingSign;
  if (!sign) return;
  // A whole number of turns per round, so each restart at 0 does not jump.
  constexpr float kRound = 360000.f;
  // At 90 degrees per second a round is 1000 turns in 4000 seconds.
  spinMotion_ = eng::Tween::FromTo<float>(this, 0.f, kRound, kRound / rotateSpeed,
                                          [sign](float z) {
                                            if (!sign) return;
                                            eng::Vector3 e = sign->localEulerAngles();
                                            sign->SetLocalEulerAngles({e.x, e.y, z});
                                          })
                    .SetEase(eng::Ease::Linear)
                    .SetLoops(-1, eng::LoopType::Restart);
}

void LoadingPanelBase::StopAnimations() { spinMotion_.Kill(); }
