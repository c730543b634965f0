/*
 * Moves the effect's own transform and its blood marks along a quadratic Bezier curve to one
 * target. FlyToTarget stores the target and the completion, cancels the earlier tweens and starts
 * one tween per transform through Fly, each mark a little later than the one before. The last
 * mark's tween runs the completion and then switches the object off.
 */
#include "ui/screens/challenge/WaveDefenseBloodEffect.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/reflect/FieldCodecs.h"

void WaveDefenseBloodEffect::Fields(eng::FieldTable<WaveDefenseBloodEffect>& t) {
  ENG_FIELD_LIST(t, bloodTransforms, duration, curveOffset, curveCenter, bloodDelay, easeType);
}

eng::Vector3 WaveDefenseBloodEffect::EvaluateBezier(eng::Vector3 p0, eng::Vector3 p1, eng::Vector3 p2, float t) {
  // The three weights add up to 1; at t = 0.5 they are 0.25, 0.5 and 0.25. The curve starts at p0
  // and ends at p2, while p1 only bends it.
  const float u = 1.f - t;
  return u * u * p0 + 2.f * u * t * p1 + t * t * p2;
}

void WaveDefenseBloodEffect::CancelAllMotions() {
  for (eng::Tween& motion : motions)
    if (motion.IsActive()) motion.Kill();
  motions.clear();
}

void WaveDefenseBloodEffect::FlyToTarget(eng::Vector3 targetPos, eng::Transform* startPos, std::function<void()> complete) {
  targetPoint = targetPos;
  onComplete = std::move(complete);
  startTransform = startPos;
  // Must come before the transforms are placed, or the old tweens would go on moving them.
  CancelAllMotions();
  if (startPos != nullptr) {
    const eng::Vector3 start = startPos->position();
    transform()->SetPosition(start);
    for (auto& mark : bloodTransforms)
      if (mark) mark->SetPosition(start);
  }
  const eng::Vector3 origin = transform()->position();
  Fly(transform(), origin, 0.f, nullptr);
  const std::size_t last = bloodTransforms.empty() ? 0 : bloodTransforms.size() - 1;
  for (std::size_t i = 0; i < bloodTransforms.size(); ++i) {
    eng::Transform* mark = bloodTransforms[i].Get();
    if (mark == nullptr) continue;
    std::function<void()> done;
    if (i == last)
      done = [this] {
        if (onComplete) {
          auto complete = onComplete;  // the completion may start the next flight
          complete();
        }
        gameObject()->SetActive(false);
      };
    // With the default delay of 0.05 s the first mark leaves after 0.05 s and a fifth after 0.25
    // s; at the default duration that one lands at 0.75 s.
    Fly(mark, origin, bloodDelay * static_cast<float>(i + 1), std::move(done));
  }
}

void WaveDefenseBloodEffect::Fly(eng::Transform* target, eng::Vector3 from, float delay, std::function<void()> done) {
  // Fetched through the handle on each step, so a transform that has gone in mid-flight is
  // skipped.
  eng::Ref<eng::Transform> handle(target);
  eng::Tween motion = eng::Tween::FromTo<float>(this, 0.f, 1.f, duration, [this, handle, from](float s) {
    eng::Transform* t = handle.Get();
    if (t == nullptr) return;
    const eng::Vector3 end = targetPoint.value_or(from);
    // By default the control point lies 35% of the way along and 2 units up: a flight from (0, 0)
    // to (10, 0) bends towards (3.5, 2).
    const eng::Vector3 control = from + (end - from) * std::clamp(curveCenter, 0.f, 1.f) + eng::Vector3(0.f, curveOffset, 0.f);
    t->SetPosition(EvaluateBezier(from, control, end, s));
  });
  motion.SetDelay(delay).SetEase(easeType);
  if (done) motion.OnComplete(std::move(done));
  motions.push_back(motion);
}
