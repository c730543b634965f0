/*
 * Builds a shake as a chain of separately delayed tweens that feed one offset callback, and
 * returns them so the caller can hold on to them.
 */
#include "ui/screens/currency/HorizontalShake.h"

std::vector<eng::Tween> StartHorizontalShake(const eng::Object* owner, float intensity, float duration,
                                             std::int32_t count, std::function<void(float)> apply,
                                             std::function<void()> onDone) {
  std::vector<eng::Tween> out;
  // Also keeps the step below from dividing by zero; the caller still gets its onDone,
  // immediately.
  if (count <= 0) {
    if (onDone) onDone();
    return out;
  }
  const float step = duration / (2.f * static_cast<float>(count));
  for (std::int32_t i = 0; i < count; ++i) {
    out.push_back(eng::Tween::FromTo<float>(owner, 0.f, -intensity, step, apply)
                      .SetEase(eng::Ease::OutSine)
                      .SetDelay(step * static_cast<float>(2 * i)));
    out.push_back(eng::Tween::FromTo<float>(owner, -intensity, intensity, step, apply)
                      .SetEase(eng::Ease::InOutSine)
                      .SetDelay(step * static_cast<float>(2 * i + 1)));
  }
  // Two swings over 0.4 seconds give a step of 0.1, so this return starts at 0.4 and ends at 0.5,
  // one step after `duration`.
  eng::Tween last = eng::Tween::FromTo<float>(owner, intensity, 0.f, step, apply)
                        .SetEase(eng::Ease::OutSine)
                        .SetDelay(step * static_cast<float>(2 * count));
  if (onDone) last.OnComplete(std::move(onDone));
  out.push_back(last);
  return out;
}
