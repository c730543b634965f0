/*
 * Retargets one label's scale tween, killing the running one first so two never drive the same
 * transform.
 */
#include "ui/screens/endgame/ItemChooseBonus.h"

#include "engine/core/Transform.h"
#include "engine/tween/Ease.h"

void ItemChooseBonus::ScaleText(bool isOn) {
  scaleMotion.Kill();
  eng::Transform* t = transform();
  const float end = isOn ? kOnScale : 1.f;
  scaleMotion = eng::Tween::Scale(t, eng::Vector3(end), kScaleSeconds).SetEase(eng::Ease::OutBack).SetLink(this);
}
