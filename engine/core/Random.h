#pragma once
// The shared pseudo-random generator game code draws from (one per process, seedable so
// tests and replays are exact). Main thread only, as the game's code expects of it.
#include <cstdint>

#include "engine/math/MathTypes.h"

namespace eng {

class Random {
 public:
  // The generator's whole state: save it, draw, put it back to draw the same numbers again.
  struct State {
    std::uint32_t s0 = 0, s1 = 0, s2 = 0, s3 = 0;
    bool operator==(const State&) const = default;
  };

  static void InitState(std::uint32_t seed);
  static State state();
  static void SetState(const State& s);

  // A float in [min, max], both ends reachable (the ends are swapped when min > max).
  static float Range(float min, float max);
  // An int in [min, max): max is never returned; min when max == min; when max < min the
  // result lies in (max, min].
  static int Range(int min, int max);
  // A float in [0, 1], both ends reachable.
  static float value();

  static Vector2 insideUnitCircle();
  static Vector3 insideUnitSphere();
  static Vector3 onUnitSphere();
  static Quaternion rotation();

  // Raw 32 bits (the source of every draw above).
  static std::uint32_t NextUInt();
};

}  // namespace eng
