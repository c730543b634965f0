#pragma once
// Easing curves for camera interpolation. The ease kinds are the tween library's Ease values;
// kinds without a closed form here (linear, elastic, bounce, custom) give the clamped t.
#include "engine/tween/Ease.h"

class EaseHelper {
 public:
  static float Evaluate(float t, eng::Ease ease);
  // The same by the enumeration's integer value.
  static float Evaluate(float t, int easeValue);
};
