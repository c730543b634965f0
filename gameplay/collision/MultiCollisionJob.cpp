/*
 * Schedule queues a swept-cylinder query over the system's sorted targets; Execute later fills the
 * caller's hit list.
 */
#include "gameplay/collision/MultiCollisionJob.h"

#include "engine/jobs/JobSystem.h"
#include "gameplay/collision/CollisionSystem.h"

void MultiCollisionJob::Execute() const {
  if (HitIndices == nullptr) return;
  CollisionLib::QueryAllSweptCollisions(TargetMaskBits, Targets, StartPos, EndPos, Size, *HitIndices);
}

eng::JobHandle MultiCollisionJob::Schedule(CollisionSystem& system, eng::JobHandle dependsOn) {
  system.EnsureDataIsReady();
  Targets = system.Sorted();
  // The worker uses this copy, so the struct may go, but the vector behind HitIndices must last.
  const MultiCollisionJob job = *this;
  eng::JobHandle h = eng::JobSystem::Schedule([job] { job.Execute(); }, dependsOn);
  system.AddSortedReader(h);
  return h;
}
