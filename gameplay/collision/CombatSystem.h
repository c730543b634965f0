#pragma once
// Moves every launched actor (crowd units and heroes) along its straight line, sweeps its
// cylinder against the sorted hit targets in one parallel job, then dispatches on the main
// thread, in actor order: a jump, a hit, a hero skill or the end of the movement. Actors that
// are done leave at the end of the same call.
//
// A record whose unit was destroyed, despawned or taken again from its pool since it was
// registered is stale: it is marked dead before the job, so it neither moves nor hits.
#include <cstdint>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/jobs/NativeList.h"
#include "engine/jobs/TransformAccessArray.h"
#include "framework/core/MonoSingleton.h"
#include "gameplay/collision/ActorSweepOrder.h"
#include "gameplay/collision/CollisionLib.h"
#include "gameplay/collision/CollisionResultInfo.h"
#include "gameplay/collision/CombatActorData.h"
#include "gameplay/collision/ManagedActorRefs.h"
#include "gameplay/components/CapabilityPack.h"

class CollisionSystem;

// The per-actor work of the combat step: writes its actor's transform and result slot only.
struct UnifiedCombatJob {
  float CurrentTime = 0.f;
  float LastTime = 0.f;
  std::span<const CombatActorData> ActorData;
  SortedTargets Targets;
  std::span<CollisionResultInfo> Results;

  void Execute(int i, eng::TransformAccess& transform) const;
};

class CombatSystem : public MonoSingleton<CombatSystem> {
 public:
  static constexpr int kInitialCapacity = 1000;
  static constexpr int kBatchSize = 16;

  // Adds one actor on the live instance; nothing without one.
  static void Register(eng::Transform* transform, const CapabilityPack& pack, CapabilityFlags flags);
  void AddActor(eng::Transform* transform, const CapabilityPack& pack, CapabilityFlags flags);

  void ManualUpdate();

  // Schedules `job` over every live transform of `transforms`, visiting the actors in
  // `order` (a permutation of their indices, from ActorSweepOrder::Build over the same actors;
  // index order when it is not one of that length). The order must hold until the job completes.
  static eng::JobHandle ScheduleSweep(const UnifiedCombatJob& job, eng::TransformAccessArray& transforms,
                                      std::span<const std::int32_t> order);

  int ActorCount() const { return actorData_.length(); }
  const CombatActorData& ActorData(int i) const { return actorData_[i]; }
  eng::Transform* ActorTransform(int i) const { return actorTransforms_[i]; }

  // Where the last step spent its time, in microseconds.
  struct StepTimings {
    double Sync = 0, Stale = 0, Job = 0, Dispatch = 0, Removal = 0;
  };
  const StepTimings& LastTimings() const { return timings_; }

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  void MarkStale();
  void Dispatch(std::span<const CollisionResultInfo> results, CollisionSystem& collision);
  void RemoveDead();

  std::vector<ManagedActorRefs> actorRefs_;
  eng::TransformAccessArray actorTransforms_{0};
  eng::NativeList<CombatActorData> actorData_;
  ActorSweepOrder sweepOrder_;
  eng::Ref<CollisionSystem> collisionSystem_;
  std::uint64_t checkedAtVersion_ = 0;
  std::uint64_t checkedInWorld_ = 0;
  StepTimings timings_;
};
