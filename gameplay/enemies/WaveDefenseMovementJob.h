#pragma once
// One frame of challenge movement for one entity; run once per transform index of a parallel
// job, each index touching only its own transform and reading only its own record.
#include <span>

#include "engine/jobs/TransformAccessArray.h"
#include "engine/math/MathTypes.h"
#include "gameplay/enemies/WaveDefenseMovementData.h"

struct WaveDefenseMovementJob {
  float DeltaTime = 0.f;
  eng::Vector3 PlayerPos{0.f};
  std::span<const WaveDefenseMovementData> Data;

  void Execute(int index, eng::TransformAccess& transform) const;
};
