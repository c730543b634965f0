#pragma once
// The horizontal shake of counters: `count` swings of `intensity` over `duration`, then back
// to rest. Step = duration / (2 count); swing i goes 0 -> -I at 2i steps (OutSine) and
// -I -> +I at 2i + 1 steps (InOutSine); the last step returns +I -> 0 (OutSine). The
// tweens write nothing before their start; onDone runs when the last one completes.
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/tween/Tween.h"

std::vector<eng::Tween> StartHorizontalShake(const eng::Object* owner, float intensity, float duration,
                                             std::int32_t count, std::function<void(float offset)> apply,
                                             std::function<void()> onDone);
