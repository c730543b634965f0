/*
 * Flies a pooled projectile along a straight line and ends it at its first hit or at its end
 * point. FireToDestination sets damage, path and speed; each Step then sweeps the ground between
 * the old and the new place, picks the nearest accepted target, and either moves on or strikes it.
 * EndFlight shows the hit effect and returns the shot to its pool, while isFlying keeps a finished
 * shot from stepping again. Hit and flash effects are instantiated rather than pooled, and a timed
 * task destroys them.
 */
#include "gameplay/pets/ProjectileUnit.h"

#include <algorithm>
#include <limits>
#include <vector>

#include "engine/async/StartTask.h"
#include "engine/async/Waits.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/jobs/JobSystem.h"
#include "engine/math/QuaternionMath.h"
#include "engine/reflect/FieldCodecs.h"
#include "engine/reflect/Template.h"
#include "engine/render/ParticleSystem.h"
#include "framework/core/PoolExtensions.h"
#include "gameplay/collision/CollisionSystem.h"
#include "gameplay/collision/MultiCollisionJob.h"
#include "gameplay/components/AttackComponent.h"
#include "gameplay/components/IHitable.h"

namespace {

constexpr float kTiny = 0.001f;

// The handle is taken by value so the coroutine owns it across the wait, and it is checked only
// afterwards because the effect may be gone by then.
eng::Task<void> DestroyAfter(eng::Ref<eng::GameObject> target, float seconds) {
  auto wait = eng::Delay(seconds);
  co_await wait;
  if (eng::GameObject* go = target.Get()) eng::Object::Destroy(go);
}

// The main duration of the effect's particle system, on itself or else on its first child.
const eng::ParticleSystem* TimingSystem(const eng::GameObject* go) {
  if (const auto* ps = go->GetComponent<eng::ParticleSystem>()) return ps;
  const eng::Transform* t = go->transform();
  if (t->childCount() == 0) return nullptr;
  return t->GetChild(0)->gameObject()->GetComponent<eng::ParticleSystem>();
}

}  // namespace

void ProjectileUnit::Fields(eng::FieldTable<ProjectileUnit>& t) {
  t.Base<PoolEntity>();
  ENG_FIELD_LIST(t, isHitEffectWhenReached, hitOffset, UseFirePointRotation, rotationOffset, hit, flash,
                 AttackComponent, effectFallbackLifetime);
}

void ProjectileUnit::FireToDestination(std::int32_t damage, eng::Vector3 startPos, eng::Vector3 endPos, float shotSpeed,
                                       IHitable* ignored) {
  if (::AttackComponent* a = AttackComponent.Get()) a->Setup(damage);
  ignoredTarget = InterfaceRef<IHitable>(ignored);
  speed = shotSpeed;
  const eng::Vector3 v = endPos - startPos;
  flightDistance = glm::length(v);
  eng::Transform* t = OwnTransform();
  // A near-zero length cannot be divided by, so such a shot takes the forward direction and keeps
  // the rotation it had.
  if (flightDistance > kTiny) {
    direction = v / flightDistance;
    t->SetRotation(eng::Quat::LookRotation(direction));
  } else {
    direction = eng::Vec3::forward;
  }
  t->SetPosition(startPos);
  travelled = 0.f;
  isFlying = true;
  // Comes after the position and rotation are set, because the flash is placed from both.
  PlayFlash();
}

void ProjectileUnit::StopFast() {
  // A shot that has already ended is back in its pool, and this keeps it from being returned
  // twice.
  if (!isFlying) return;
  isFlying = false;
  Pools::PoolExtensions::Despawn(this);
}

void ProjectileUnit::Update() {
  if (isFlying) Step(eng::Time::deltaTime());
}

void ProjectileUnit::Step(float deltaTime) {
  if (!isFlying) return;
  eng::Transform* t = OwnTransform();
  const float step = speed * deltaTime;
  const float remaining = flightDistance - travelled;
  // Never past the end point: at speed 40 a frame of 0.02 s allows 0.8, but with 0.5 left the shot
  // moves 0.5.
  const float move = std::min(step, remaining);
  const eng::Vector3 pos = t->position();

  // Swept at ground level, so the shot's height never makes it miss.
  eng::Vector3 from(pos.x, 0.f, pos.z);
  const eng::Vector3 to(pos.x + move * direction.x, 0.f, pos.z + move * direction.z);
  if (travelled <= kTiny) {
    const eng::Vector3 flat(direction.x, 0.f, direction.z);
    // Only the sweep starts farther back, not the shot: at z 10, heading along z with a move of
    // 0.8, it covers 7.5 to 10.8. A nearly vertical flight has no ground direction to normalize
    // and is swept without the pull-back.
    if (glm::dot(flat, flat) > kTiny) from -= glm::normalize(flat) * kFirstStepPullBack;
  }

  IHitable* target = nullptr;
  CollisionSystem* collision = CollisionSystem::Instance();
  const ::AttackComponent* attack = AttackComponent.Get();
  if (collision != nullptr && attack != nullptr) {
    std::vector<std::int32_t> hits;
    hits.reserve(16);
    MultiCollisionJob job;
    job.StartPos = from;
    job.EndPos = to;
    job.Size = eng::Vector2(attack->size.x, kSweepHalfHeight);
    job.TargetMaskBits = attack->targetMask;
    job.HitIndices = &hits;
    eng::JobHandle handle = job.Schedule(*collision);
    // The job writes into the local list through a pointer, so it must finish before the list is
    // read or goes out of scope.
    eng::JobSystem::Complete(handle);

    // Nearest to the shot in the ground plane; the first of equals wins.
    const std::span<const eng::Vector3> positions = collision->QueryPositions();
    float best = std::numeric_limits<float>::infinity();
    const IHitable* ignored = ignoredTarget.Get();
    for (const std::int32_t index : hits) {
      IHitable* candidate = collision->GetTargetBySortedIndex(index);
      // The ignored target and inactive ones are passed over, so the shot flies on through them.
      if (candidate == nullptr || candidate == ignored || !candidate->IsActive()) continue;
      const eng::Vector3 p = positions[static_cast<std::size_t>(index)];
      const float dx = p.x - pos.x;
      const float dz = p.z - pos.z;
      // Measured from the shot itself, not from the pulled-back start, and left squared since only
      // the order matters. A target 1 unit behind (1) beats one 2 units ahead (4).
      const float d = dx * dx + dz * dz;
      if (d < best) {
        best = d;
        target = candidate;
      }
    }
  }

  if (target == nullptr) {
    t->SetPosition(pos + direction * move);
    travelled += move;
    if (remaining <= step) EndFlight(false);
    return;
  }
  target->OnHit(AttackComponent.Get());
  if (OnHitCustomCallback) OnHitCustomCallback(target, t->position());
  // The callback above gets the place before this move. The shot then completes its step even
  // after a hit, so the hit effect appears at the step's end.
  t->SetPosition(t->position() + direction * move);
  travelled += move;
  EndFlight(true);
}

void ProjectileUnit::PlayFlash() {
  const eng::GameObject* f = flash.Get();
  if (f == nullptr) return;
  const eng::Transform* t = OwnTransform();
  SpawnTimedEffect(f, t->position(), eng::Quat::LookRotation(t->forward()));
}

void ProjectileUnit::EndFlight(bool didHit) {
  const eng::Transform* t = OwnTransform();
  if ((didHit || isHitEffectWhenReached) && hit.Get() != nullptr) {
    const eng::Vector3 forward = t->forward();
    // By default the effect's up axis points back against the flight. The fire point rotation
    // replaces that, and rotationOffset counts only when that flag is off.
    eng::Quaternion rotation = eng::Quat::FromToRotation(eng::Vec3::up, -forward);
    if (UseFirePointRotation)
      rotation = t->rotation() * eng::Quat::AngleAxis(180.f, eng::Vec3::up);
    else if (rotationOffset != eng::Vec3::zero)
      rotation = eng::Quat::Euler(rotationOffset);
    SpawnTimedEffect(hit.Get(), t->position() - forward * hitOffset, rotation);
  }
  // Cleared before the despawn, so a StopFast that arrives during it does nothing.
  isFlying = false;
  Pools::PoolExtensions::Despawn(this);
}

void ProjectileUnit::SpawnTimedEffect(const eng::GameObject* templateObject, eng::Vector3 position,
                                      eng::Quaternion rotation) {
  eng::Ref<eng::GameObject> effect = eng::Instantiate(templateObject, position, rotation);
  eng::GameObject* go = effect.Get();
  if (go == nullptr) return;
  go->SetActive(true);
  // Timed by its particle system; an effect without one still goes, after the fallback.
  const eng::ParticleSystem* ps = TimingSystem(go);
  const float lifetime = ps ? ps->main.duration : effectFallbackLifetime;
  eng::StartTask(go, DestroyAfter(effect, lifetime));
}
