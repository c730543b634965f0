#pragma once
// What the combat job found for one actor: the sorted slot it hit (0 without a hit), whether
// its movement is over, and the damage it carries on a hit.
#include <cstdint>

struct CollisionResultInfo {
  bool HasHit = false;
  std::int32_t TargetIndex = 0;
  bool MovementFinished = false;
  std::int32_t Damage = 0;
};
