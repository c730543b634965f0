/*
 * Advances every registered actor and turns its collisions into calls on the gameplay interfaces.
 * An update syncs the targets, kills stale records, runs the parallel sweep, completes it,
 * dispatches results on the calling thread and then compacts. That order matters: the sweep writes
 * results by actor index, so no record may move until dispatch has read them. References,
 * transforms and plain data sit in three parallel arrays sharing one index, and each addition or
 * removal must touch all three. Clearing a record's flags is the one way to end an actor; only the
 * final pass removes it.
 */
#include "gameplay/collision/CombatSystem.h"

#include <chrono>

#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/jobs/JobSystem.h"
#include "engine/jobs/NativeArray.h"
#include "gameplay/collision/CollisionSystem.h"
#include "gameplay/components/IHeroAttacker.h"
#include "gameplay/components/IHitable.h"

namespace {

using Clock = std::chrono::steady_clock;
// Records per block of the staleness check.
constexpr int kStaleBatch = 128;

double Micros(Clock::time_point from, Clock::time_point to) {
  return std::chrono::duration<double, std::micro>(to - from).count();
}

}  // namespace

// Position is computed from the launch values, not accumulated, so frame times add no drift. With
// StartTime 10, Duration 2 and CurrentTime 12.5, elapsed is 2.5, t is capped at 2 and the actor
// lands exactly on its end point, finished.
void UnifiedCombatJob::Execute(int i, eng::TransformAccess& transform) const {
  const CombatActorData& a = ActorData[static_cast<std::size_t>(i)];
  // The result slot stays unwritten here; Dispatch tests the flags before it looks at the slot's
  // contents.
  if (a.Flags == CapabilityFlags::None) return;
  const float elapsed = CurrentTime - a.StartTime;
  const float t = CollisionLib::Min(elapsed, a.Duration);
  const eng::Vector3 end = a.StartPosition + a.Direction * a.Speed * t;
  transform.SetPosition(end);
  const bool finished = a.Duration <= elapsed;
  CollisionResultInfo r;
  r.MovementFinished = finished;
  // The sweep needs an unfinished movement, so a result never carries both a hit and a finish.
  if (HasFlag(a.Flags, CapabilityFlags::Attack) && !finished) {
    // The segment starts where the previous frame ended. For an actor launched since then the
    // difference is negative (LastTime 4.9, StartTime 5.0), and the clamp to 0 starts the sweep at
    // the launch point instead of behind it.
    const float t0 = CollisionLib::Min(CollisionLib::Max(0.f, LastTime - a.StartTime), a.Duration);
    const eng::Vector3 start = a.StartPosition + a.Direction * a.Speed * t0;
    const int hit = CollisionLib::QueryBestSweptCollision(start, end, a.Size, a.TargetMaskBits, Targets);
    if (hit != -1) {
      r.HasHit = true;
      r.TargetIndex = hit;
      r.Damage = a.Damage;
    }
  }
  Results[static_cast<std::size_t>(i)] = r;
}

eng::JobHandle CombatSystem::ScheduleSweep(const UnifiedCombatJob& job, eng::TransformAccessArray& transforms,
                                           std::span<const std::int32_t> order) {
  // ManualUpdate passes an empty order for short loops, which lands here and visits actors by
  // index.
  if (order.size() != static_cast<std::size_t>(transforms.length()))
    return eng::JobSystem::ScheduleParallel(transforms, kBatchSize, [job](int i, eng::TransformAccess& t) { job.Execute(i, t); });
  // As JobSystem::ScheduleParallel over the transforms, with item k standing for actor order[k].
  std::span<eng::TransformSlot> slots = transforms.BeginJob();
  eng::JobHandle h = eng::JobSystem::ScheduleParallel(static_cast<int>(order.size()), kBatchSize, [slots, order, job](int k) {
    const auto i = static_cast<std::size_t>(order[static_cast<std::size_t>(k)]);
    // A negative order entry becomes a huge unsigned value, so this one test rejects both ends of
    // the range.
    if (i >= slots.size()) return;
    const eng::TransformSlot& s = slots[i];
    if (s.target == nullptr) return;
    eng::TransformAccess access(s);
    job.Execute(static_cast<int>(i), access);
  });
  transforms.EndSchedule(h);
  return h;
}

void CombatSystem::Register(eng::Transform* transform, const CapabilityPack& pack, CapabilityFlags flags) {
  if (CombatSystem* s = Instance()) s->AddActor(transform, pack, flags);
}

void CombatSystem::Awake() {
  MonoSingleton::Awake();
  // An instance that is not the registered one allocates nothing; AddActor's IsCreated test then
  // turns registrations on it away.
  if (!IsRegisteredInstance()) return;
  actorTransforms_.SetCapacity(kInitialCapacity);
  actorData_ = eng::NativeList<CombatActorData>(kInitialCapacity, eng::Allocator::Persistent, "CombatSystem.actorData");
}

void CombatSystem::OnDestroy() {
  actorRefs_.clear();
  actorTransforms_.Clear();
  actorData_.Dispose();
}

// Copies the mover's and attacker's values at launch: a later change of speed, direction, size or
// damage does not reach the record. A reference is stored only when its flag is set, and Dispatch
// takes an empty one to mean the actor lacks that capability.
void CombatSystem::AddActor(eng::Transform* transform, const CapabilityPack& pack, CapabilityFlags flags) {
  if (transform == nullptr || !actorData_.IsCreated()) return;
  CombatActorData d;
  ManagedActorRefs refs;
  d.Flags = flags;
  refs.Unit = transform->gameObject();
  refs.Spawn = transform->gameObject()->SpawnGeneration();
  if (HasFlag(flags, CapabilityFlags::Move)) {
    if (IMover* mover = pack.Mover.Get()) {
      d.StartTime = static_cast<float>(eng::Time::time());
      d.StartPosition = transform->position();
      // Distance over speed gives seconds: 12 units at speed 4 last 3.
      d.Duration = mover->MaxDistance() / mover->Speed();
      d.Direction = mover->MoveDirection();
      d.Speed = mover->Speed();
      refs.Mover = pack.Mover;
    }
  }
  if (HasFlag(flags, CapabilityFlags::Attack)) {
    if (IAttacker* attacker = pack.Attacker.Get()) {
      d.Size = attacker->Size();
      d.Damage = attacker->Damage();
      d.TargetMaskBits = attacker->TargetMask();
      refs.Attacker = pack.Attacker;
    }
  }
  if (HasFlag(flags, CapabilityFlags::Jump) && pack.Jumper) refs.Jumper = pack.Jumper;
  actorRefs_.push_back(refs);
  actorTransforms_.Add(transform);
  actorData_.Add(d);
}

void CombatSystem::MarkStale() {
  // Only a change of the World's objects (a destroy, an activation) can make a record stale.
  const eng::World& w = eng::World::Current();
  // The version is compared together with the world's serial, since a matching number from another
  // world proves nothing.
  if (checkedInWorld_ == w.serial() && checkedAtVersion_ == w.objectsVersion()) return;
  std::span<CombatActorData> data = actorData_.AsArray();
  // Each record is checked on its own, reading objects nothing writes while the loop runs (this
  // thread waits in Complete): the same records go stale on any number of workers.
  CombatActorData* records = data.data();
  // The raw pointers hold because nothing is added or removed before Complete returns.
  const ManagedActorRefs* refs = actorRefs_.data();
  eng::JobHandle h = eng::JobSystem::ScheduleBatch(static_cast<int>(data.size()), kStaleBatch, [records, refs](int begin, int end) {
    for (int i = begin; i < end; ++i)
      if (records[i].Flags != CapabilityFlags::None && !refs[i].UnitInPlay()) records[i].Flags = CapabilityFlags::None;
  });
  eng::JobSystem::Complete(h);
  checkedInWorld_ = w.serial();
  checkedAtVersion_ = w.objectsVersion();
}

void CombatSystem::ManualUpdate() {
  CollisionSystem* collision = collisionSystem_.Get();
  if (collision == nullptr) {
    collision = CollisionSystem::Instance();
    collisionSystem_ = collision;
  }
  if (collision == nullptr) return;
  const auto t0 = Clock::now();
  // Woken before the sync, the workers are spinning when the sweep comes after it.
  if (actorData_.length() >= eng::JobSystem::InlineBelow()) eng::JobSystem::WakeWorkers();
  collision->EnsureDataIsReady();
  // Reset after the sync, so an update without actors reports its sync time and zeros for the
  // rest.
  timings_ = {};
  const auto t1 = Clock::now();
  timings_.Sync = Micros(t0, t1);
  const int n = actorData_.length();
  if (n == 0) return;
  MarkStale();
  const auto t2 = Clock::now();

  eng::NativeArray<CollisionResultInfo> results(n, eng::Allocator::Temp);
  {
    UnifiedCombatJob job;
    job.CurrentTime = static_cast<float>(eng::Time::time());
    job.LastTime = job.CurrentTime - eng::Time::deltaTime();
    job.ActorData = actorData_.AsReadOnly();
    job.Targets = collision->Sorted();
    job.Results = results.AsSpan();
    // A loop short enough to run inline on this thread gains nothing from the road order.
    const bool ordered = n >= eng::JobSystem::InlineBelow();
    if (ordered) sweepOrder_.Build(job.ActorData, job.CurrentTime);
    eng::JobHandle h = ScheduleSweep(job, actorTransforms_, ordered ? sweepOrder_.Order() : std::span<const std::int32_t>{});
    // Both the actor data and the sorted targets learn of the job, so a writer of either waits for
    // it.
    actorData_.fence().AddReader(h);
    collision->AddSortedReader(h);
    eng::JobSystem::Complete(h);
    actorTransforms_.CompleteJob();
  }
  const auto t3 = Clock::now();
  Dispatch(results.AsReadOnly(), *collision);
  const auto t4 = Clock::now();
  RemoveDead();
  const auto t5 = Clock::now();
  timings_.Stale = Micros(t1, t2);
  timings_.Job = Micros(t2, t3);
  timings_.Dispatch = Micros(t3, t4);
  timings_.Removal = Micros(t4, t5);
}

void CombatSystem::Dispatch(std::span<const CollisionResultInfo> results, CollisionSystem& collision) {
  // Handlers may register new actors (they come after `results`) or end units; each actor's
  // references are read again by index after every call.
  const int n = static_cast<int>(results.size());
  for (int i = 0; i < n; ++i) {
    const CollisionResultInfo& r = results[static_cast<std::size_t>(i)];
    if (actorData_[i].Flags == CapabilityFlags::None || (!r.HasHit && !r.MovementFinished)) continue;
    // An earlier handler may have ended this unit.
    if (!actorRefs_[static_cast<std::size_t>(i)].UnitInPlay()) {
      actorData_[i].Flags = CapabilityFlags::None;
      continue;
    }
    if (r.HasHit) {
      IHitable* target = collision.GetTargetBySortedIndex(r.TargetIndex);
      // The flags stay set, so the actor flies on and sweeps again next update.
      if (target == nullptr || !target->IsActive()) continue;
      IJumper* jumper = actorRefs_[static_cast<std::size_t>(i)].Jumper.Get();
      // One shared bit is enough: mask 0110 and category 0100 give 0100, a jump. The actor then
      // survives and its attack is skipped for this hit.
      if (jumper != nullptr && (jumper->TargetMask() & target->GetColliderData().CategoryBits) != 0) {
        jumper->OnJumpSucceed(target);
        continue;
      }
      IAttacker* attacker = actorRefs_[static_cast<std::size_t>(i)].Attacker.Get();
      if (attacker != nullptr) {
        attacker->OnAttackSucceed(target);
        // The handler may have ended the target or the attacker.
        target = collision.GetTargetBySortedIndex(r.TargetIndex);
        attacker = actorRefs_[static_cast<std::size_t>(i)].Attacker.Get();
      }
      // The cast of a null attacker yields null, so an actor without one falls through to OnHit
      // with null. A hero attacker gets the skill call instead of OnHit, and an attacker of
      // Character type gets neither.
      if (auto* hero = dynamic_cast<IHeroAttacker*>(attacker)) {
        eng::Transform* t = actorTransforms_[i];
        const eng::Vector3 heroPosition = t ? t->position() : actorData_[i].StartPosition;
        if (target != nullptr) hero->OnUseSkillSucceed(target, heroPosition, actorData_[i].Direction);
      } else if (target != nullptr && (attacker == nullptr || attacker->EntityType() != EntityType::Character)) {
        target->OnHit(attacker);
      }
      // Reached whether or not the target outlived the handler: a hit that was not a jump ends the
      // actor.
      actorData_[i].Flags = CapabilityFlags::None;
    } else if (r.MovementFinished) {
      if (IMover* mover = actorRefs_[static_cast<std::size_t>(i)].Mover.Get()) mover->OnMovementFinished();
      actorData_[i].Flags = CapabilityFlags::None;
    }
  }
}

// Swaps the last entry into each hole, identically in all three arrays. With five records and 1
// and 4 dead, 4 is popped first, then record 3 moves to index 1. Actor order therefore changes
// between updates, and an index must not be kept across this call.
void CombatSystem::RemoveDead() {
  // From the end, so the entry swapped into a freed index has been looked at already.
  for (int i = actorData_.length() - 1; i >= 0; --i) {
    if (actorData_[i].Flags != CapabilityFlags::None) continue;
    const int last = actorData_.length() - 1;
    actorRefs_[static_cast<std::size_t>(i)] = actorRefs_[static_cast<std::size_t>(last)];
    actorRefs_.pop_back();
    actorTransforms_.RemoveAtSwapBack(i);
    actorData_.RemoveAtSwapBack(i);
  }
}
