#pragma once
// Lets a hit reaction through at most once per delay of game time, so a burst of hits reads
// as one. Each module keeps its own gate.
#include <limits>

#include "engine/core/Time.h"

class HitDelayGate {
 public:
  // True (and the hit recorded) when `delay` seconds have passed since the last accepted hit.
  bool TryAccept(float delay) {
    const double now = eng::Time::time();
    if (now - last_ < static_cast<double>(delay)) return false;
    last_ = now;
    return true;
  }

 private:
  double last_ = -std::numeric_limits<double>::infinity();
};
