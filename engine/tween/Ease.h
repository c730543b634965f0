#pragma once
// Easing curves. The integer values are stored in data and compared by the game: keep them.
#include <functional>

namespace eng {

enum class Ease : int {
  Linear = 0,
  InSine = 1,
  OutSine = 2,
  InOutSine = 3,
  InQuad = 4,
  OutQuad = 5,
  InOutQuad = 6,
  InCubic = 7,
  OutCubic = 8,
  InOutCubic = 9,
  InQuart = 10,
  OutQuart = 11,
  InOutQuart = 12,
  InQuint = 13,
  OutQuint = 14,
  InOutQuint = 15,
  InExpo = 16,
  OutExpo = 17,
  InOutExpo = 18,
  InCirc = 19,
  OutCirc = 20,
  InOutCirc = 21,
  InElastic = 22,
  OutElastic = 23,
  InOutElastic = 24,
  InBack = 25,
  OutBack = 26,
  InOutBack = 27,
  InBounce = 28,
  OutBounce = 29,
  InOutBounce = 30,
  // A curve given as a function (Tween::SetEase(curve)).
  Custom = 31,
};

inline constexpr float kDefaultBackOvershoot = 1.70158f;

// The eased value of t in [0, 1] (t is clamped). Back kinds overshoot by `overshoot`;
// elastic kinds swing with a period of 0.3 (0.45 for in-out). Custom and unknown values
// are linear.
float EaseEvaluate(Ease ease, float t, float overshoot = kDefaultBackOvershoot);

// A designer's curve: any function of t in [0, 1].
using EaseCurve = std::function<float(float)>;

}  // namespace eng
