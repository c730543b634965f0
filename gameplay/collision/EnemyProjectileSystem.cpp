/*
 * Simulates thrown projectiles held in four parallel arrays, where one index names the same
 * projectile in all of them. RegisterProjectile appends an entry; Update snapshots the player,
 * runs Step for the entries in a parallel job, and acts on the results once that job is complete.
 * An entry goes from Active to Waiting when it lands and to None when it is retired; a hit skips
 * Waiting. RemoveDead takes the None entries out last, so indices stay fixed while results are
 * read.
 */
#include "gameplay/collision/EnemyProjectileSystem.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/jobs/JobSystem.h"
#include "engine/math/QuaternionMath.h"
#include "gameplay/collision/CollisionLib.h"

namespace {

eng::Vector3 Bezier(const ProjectileData& d, float s) {
  // Expands to (1-s)^2 P0 + 2s(1-s) P1 + s^2 P2, so the curve starts at P0 and ends at P2 but is
  // only pulled towards P1.
  return glm::mix(glm::mix(d.P0, d.P1, s), glm::mix(d.P1, d.P2, s), s);
}

// Each distinct component once: a weapon may be its own attacker and mover.
void DisposeBoth(InterfaceRef<IAttacker>& attacker, InterfaceRef<IMover>& mover) {
  IAttacker* a = attacker.Get();
  IMover* m = mover.Get();
  if (m) m->Dispose();
  // Both sides are cast to IComponent because pointers to two different interfaces of one object
  // cannot be compared directly; without the check a shared component would be disposed twice.
  if (a && static_cast<IComponent*>(a) != static_cast<IComponent*>(m)) a->Dispose();
  attacker.Reset();
  mover.Reset();
}

}  // namespace

void EnemyProjectileSystem::OnDestroy() {
  // The job reads the data array through a raw pointer, so it must end before that array is freed.
  projectileTransforms_.CompleteJob();
  projectileData_.Dispose();
  projectileTransforms_.Clear();
  projectileAttackers_.clear();
  projectileMovers_.clear();
}

void EnemyProjectileSystem::Grow() {
  // The next power of two above the current capacity.
  int next = 1;
  while (next <= projectileData_.capacity()) next *= 2;
  projectileData_.SetCapacity(next);
  projectileAttackers_.reserve(static_cast<std::size_t>(next));
  projectileMovers_.reserve(static_cast<std::size_t>(next));
}

void EnemyProjectileSystem::RegisterProjectile(eng::Transform* projectile, IAttacker* attacker, IMover* mover,
                                               eng::Vector3 start, float groundHeight, eng::Vector3 direction,
                                               float distance, float duration, float arcHeight, float rotationSpeed) {
  if (!projectile || !projectileData_.IsCreated()) return;
  projectile->SetParent(nullptr);
  if (projectileData_.length() == projectileData_.capacity()) Grow();

  ProjectileData d;
  d.P0 = start;
  eng::Vector3 flat(direction.x, 0.f, direction.z);
  // A throw straight up or down has no way ahead: it lands where it started.
  const float len = glm::length(flat);
  flat = len > 0.f ? flat / len : eng::Vector3(0.f);
  d.P2 = {start.x + flat.x * distance, groundHeight, start.z + flat.z * distance};
  // The arc's top stays below this control point: with start height 2, ground 0 and arcHeight 3 it
  // sits at 5, while the curve at s = 0.5 is at 0.25 * 2 + 0.5 * 5 + 0 = 3.
  d.P1 = {(d.P0.x + d.P2.x) * 0.5f, std::max(start.y, groundHeight) + arcHeight, (d.P0.z + d.P2.z) * 0.5f};
  d.StartTime = static_cast<float>(eng::Time::time());
  d.Duration = duration;
  d.RotationSpeed = rotationSpeed;
  d.WaitEndTime = 0.f;
  d.Flags = ProjectileFlags::Active;
  // These values are copied at launch, so later changes to the attacker do not reach this flight.
  // Without an attacker they stay zero.
  if (attacker) {
    d.Size = attacker->Size();
    d.Damage = attacker->Damage();
    d.TargetMaskBits = attacker->TargetMask();
  }
  // All four arrays must grow together here, as RemoveDead shrinks them together; one missed
  // append would pair projectiles with the wrong attacker or mover.
  projectileTransforms_.Add(projectile);
  projectileData_.Add(d);
  projectileAttackers_.emplace_back(attacker);
  projectileMovers_.emplace_back(mover);
}

ProjectileResultInfo EnemyProjectileSystem::Step(const ProjectileData& d, eng::TransformAccess& t, float now,
                                                 float last, const ProjectilePlayerSnapshot& player) {
  ProjectileResultInfo r;
  if (d.Flags == ProjectileFlags::Waiting) {
    r.IsExpired = d.WaitEndTime <= now;
    return r;
  }
  if (d.Flags != ProjectileFlags::Active) return r;

  const float elapsed = now - d.StartTime;
  // A flight of no duration is over at once (and divides by nothing).
  const float s = d.Duration > 0.f ? std::clamp(elapsed / d.Duration, 0.f, 1.f) : 1.f;
  // The previous position is recomputed from time instead of being stored. For a flight launched
  // since the last frame the clamp gives 0, so the sweep begins at P0.
  const float s0 = d.Duration > 0.f ? std::clamp((last - d.StartTime) / d.Duration, 0.f, 1.f) : 1.f;
  const eng::Vector3 pos = Bezier(d, s);
  const eng::Vector3 prev = Bezier(d, s0);
  t.SetPosition(pos);
  const eng::Vector3 step = pos - prev;
  // A step of a thousandth of a unit or less gives no usable direction to normalize, so the old
  // rotation is kept.
  if (glm::dot(step, step) > 0.000001f) {
    const eng::Quaternion look = eng::QuatLookRotation(glm::normalize(step), eng::Vector3(0.f, 1.f, 0.f));
    t.SetRotation(look * glm::angleAxis(d.RotationSpeed * elapsed, eng::Vector3(1.f, 0.f, 0.f)));
  }
  if (d.Duration <= elapsed) {
    r.MovementFinished = true;
    return r;
  }
  if (s > 0.f) {
    // Cheap rejection before the swept test: the player lies well outside the reach.
    const ColliderData& c = player.PlayerColliderData;
    const float extent = c.Type == ShapeType::Box ? std::max(c.Size.x, c.Size.z) : c.Size.x;
    // A projectile of radius 0.5 against a box sized 1 in x and 2 in z gives a reach of 0.5 + 2 +
    // 2 = 4.5 on each axis. Height is left to the swept test.
    const float reach = d.Size.x + 2.f + extent;
    if (std::abs(pos.x - player.PlayerPosition.x) <= reach && std::abs(pos.z - player.PlayerPosition.z) <= reach &&
        CollisionLib::QueryBestSweptCollisionWithSingleTarget(d.TargetMaskBits, player.PlayerMask, c, prev, pos, d.Size,
                                                              player.PlayerPosition)) {
      r.HasHit = true;
      r.TargetIndex = player.PlayerOriginalIndex;
      r.Damage = d.Damage;
    }
  }
  return r;
}

void EnemyProjectileSystem::Update() {
  // Taken once: a projectile registered from a callback below lands beyond n, where it has no
  // result until the next Update.
  const int n = projectileTransforms_.length();
  if (n == 0) return;
  IHitable* player = playerTarget_.Get();
  if (!player) {
    // Until a player is registered again, nothing moves.
    playerTarget_.Reset();
    return;
  }
  ProjectilePlayerSnapshot snap;
  // For an inactive player the mask stays 0 and the flights still advance.
  if (player->IsActive()) {
    snap.PlayerPosition = player->Position();
    snap.PlayerMask = EntityTypeBit(player->EntityType());
    snap.PlayerColliderData = player->GetColliderData();
  }
  const float now = static_cast<float>(eng::Time::time());
  const float last = now - eng::Time::deltaTime();

  std::vector<ProjectileResultInfo> results(static_cast<std::size_t>(n));
  const ProjectileData* data = projectileData_.AsReadOnly().data();
  ProjectileResultInfo* out = results.data();
  // Each call writes only its own slot of the results, so the workers need no lock. The captured
  // pointers must stay valid until Complete returns.
  eng::JobHandle job = eng::JobSystem::ScheduleParallel(
      projectileTransforms_, 16, [data, out, now, last, snap](int i, eng::TransformAccess& t) {
        out[i] = Step(data[i], t, now, last, snap);
      });
  projectileData_.fence().AddReader(job);
  eng::JobSystem::Complete(job);
  projectileTransforms_.CompleteJob();

  const float gameTime = static_cast<float>(eng::Time::time());
  for (int i = 0; i < n; ++i) {
    const ProjectileResultInfo& r = results[static_cast<std::size_t>(i)];
    // The pools were cleared under it: nothing left to fly or to tell.
    if (!projectileTransforms_.IsValid(i)) {
      Retire(i);
      continue;
    }
    if (r.IsExpired) {
      // The mover must hear this before Retire, which disposes it and drops the reference.
      if (IMover* m = projectileMovers_[static_cast<std::size_t>(i)].Get()) m->OnMovementFinished();
      Retire(i);
    } else if (projectileData_[i].Flags == ProjectileFlags::Active) {
      if (r.HasHit) {
        if (IHitable* target = playerTarget_.Get()) {
          IAttacker* a = projectileAttackers_[static_cast<std::size_t>(i)].Get();
          if (a) a->OnAttackSucceed(target);
          // The target may have gone in the attacker's callback.
          if (IHitable* still = playerTarget_.Get()) still->OnHit(projectileAttackers_[static_cast<std::size_t>(i)].Get());
        }
        Retire(i);
      } else if (r.MovementFinished) {
        projectileData_[i].Flags = ProjectileFlags::Waiting;
        // Landing at time 12 with a delay of 0.5 stores 12.5, and the first Step at or after that
        // time reports the entry expired.
        projectileData_[i].WaitEndTime = gameTime + despawnDelay;
      }
    }
  }
  RemoveDead();
}

void EnemyProjectileSystem::Retire(int i) {
  DisposeBoth(projectileAttackers_[static_cast<std::size_t>(i)], projectileMovers_[static_cast<std::size_t>(i)]);
  // Only marks the slot; removing it here would move another projectile into i while Update is
  // still matching results by index.
  projectileData_[i].Flags = ProjectileFlags::None;
}

void EnemyProjectileSystem::RemoveDead() {
  // Runs backwards so that the entry swapped into i has already been checked. With entries 0 to 4
  // and 1 and 4 dead, 4 goes first, then 3 moves into slot 1.
  for (int i = projectileData_.length() - 1; i >= 0; --i) {
    if (projectileData_[i].Flags != ProjectileFlags::None) continue;
    projectileTransforms_.RemoveAtSwapBack(i);
    projectileData_.RemoveAtSwapBack(i);
    const auto last = projectileAttackers_.size() - 1;
    projectileAttackers_[static_cast<std::size_t>(i)] = projectileAttackers_[last];
    projectileAttackers_.pop_back();
    projectileMovers_[static_cast<std::size_t>(i)] = projectileMovers_[last];
    projectileMovers_.pop_back();
  }
}
