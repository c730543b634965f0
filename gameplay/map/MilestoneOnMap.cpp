/*
 * Swings the marker by feeding a keyed curve into a tween; the curve alone shapes the motion.
 */
#include "gameplay/map/MilestoneOnMap.h"

#include "engine/core/GameObject.h"
#include "engine/tween/Tween.h"

float MilestoneOnMap::Evaluate(const std::vector<CurveKey>& keys, float t) {
  if (keys.empty()) return 0.f;
  if (t <= keys.front().time) return keys.front().value;
  if (t >= keys.back().time) return keys.back().value;
  for (std::size_t i = 0; i + 1 < keys.size(); ++i) {
    const CurveKey& a = keys[i];
    const CurveKey& b = keys[i + 1];
    if (t > b.time) continue;
    const float span = b.time - a.time;
    if (span <= 0.f) return b.value;
    // Between keys (0, -90) and (0.4, 15), t 0.2 gives u 0.5, weight 0.5 and the value -37.5.
    const float u = (t - a.time) / span;
    // With both slopes zero only the value basis functions remain.
    const float h1 = u * u * (3.f - 2.f * u);
    return a.value + (b.value - a.value) * h1;
  }
  return keys.back().value;
}

void MilestoneOnMap::PlayAnimOpen() {
  gameObject()->SetActive(true);
  eng::Ref<eng::Transform> swing = mileStoneTrans;
  // Easing stays linear so the curve isn't bent twice. With the default keys the swing starts at
  // -135 degrees.
  eng::Tween::FromTo<float>(this, 0.f, 1.f, duration, [this, swing](float t) {
    if (eng::Transform* s = swing.Get()) s->SetLocalEulerAngles({Evaluate(bounceCurve, t) * 1.5f, 0.f, 0.f});
  }).SetEase(eng::Ease::Linear);
}
