#pragma once
// Every target one swept cylinder meets, in sorted order (nearest z first): the wheel's sweep
// and pet projectiles. The caller clears HitIndices, schedules, completes, then resolves the
// slots with CollisionSystem::GetTargetBySortedIndex.
#include <cstdint>
#include <vector>

#include "engine/jobs/JobHandle.h"
#include "engine/math/MathTypes.h"
#include "gameplay/collision/CollisionLib.h"

class CollisionSystem;

struct MultiCollisionJob {
  eng::Vector3 StartPos{0.f};
  eng::Vector3 EndPos{0.f};
  eng::Vector2 Size{0.f};  // radius, half-height
  std::uint32_t TargetMaskBits = 0;
  SortedTargets Targets;
  std::vector<std::int32_t>* HitIndices = nullptr;

  void Execute() const;
  // Takes the collision system's sorted arrays (syncing them first) and runs on a worker as
  // their announced reader: a registration before completion waits for it.
  eng::JobHandle Schedule(CollisionSystem& system, eng::JobHandle dependsOn = {});
};
