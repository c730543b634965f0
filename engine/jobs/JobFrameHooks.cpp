/*
 * Ties the job system to a World's frame through two hooks, and runs the fence once more when the
 * World's service is destroyed.
 */
#include "engine/jobs/JobFrameHooks.h"

#include "engine/jobs/JobSystem.h"
#include "engine/jobs/NativeMemory.h"
#include "engine/jobs/TransformAccessArray.h"

namespace eng {

namespace {
World* hookedWorld = nullptr;

void Fence() {
  // Jobs finish first, so the two cleanup calls find none still running.
  JobSystem::CompleteAll();
  TransformAccessArray::RetireCompleted();
  NativeMemory::CollectDeferred();
}
}  // namespace

JobFrameHooks::JobFrameHooks(World& world) : world_(world) {
  fence_ = world.AddFrameHook(FramePhase::JobsFence, &Fence);
  endOfFrame_ = world.AddFrameHook(FramePhase::EndOfFrame, [] { NativeMemory::EndFrame(); });
  hookedWorld = &world;
}

JobFrameHooks::~JobFrameHooks() {
  world_.RemoveFrameHook(fence_);
  world_.RemoveFrameHook(endOfFrame_);
  Fence();
  NativeMemory::ReportLeaks();
  // A pointer left behind could match a later World at the same address, and EnsureForCurrentWorld
  // would then skip its hooks.
  if (hookedWorld == &world_) hookedWorld = nullptr;
}

void JobFrameHooks::EnsureForCurrentWorld() {
  World* w = World::CurrentOrNull();
  if (w == hookedWorld || w == nullptr) return;
  w->Service<JobFrameHooks>();
}

}  // namespace eng
