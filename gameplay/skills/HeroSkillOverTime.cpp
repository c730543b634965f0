// The skills that keep working on a target: poison nova, deadly tornado and chainsaw bleed.
#include <algorithm>

#include "engine/async/StartTask.h"
#include "engine/async/Waits.h"
#include "engine/core/GameObject.h"
#include "engine/math/QuaternionMath.h"
#include "framework/core/PoolExtensions.h"
#include "gameplay/skills/ChainsawChopSkill.h"
#include "gameplay/skills/DeadlyTornadoSkill.h"
#include "gameplay/skills/HeroSkillSystem.h"
#include "gameplay/skills/PoisonNovaSkill.h"

namespace {
// Leaves the linked source's parents when the routine ends, however it ends.
struct DisposeOnExit {
  eng::CancellationTokenSource source;
  // Runs on each way out of the coroutine, be it a normal end, an early co_return or a cancelled
  // wait, because the guard is a local built before anything else.
  ~DisposeOnExit() { source.Dispose(); }
};
}  // namespace

// ---------------------------------------------------------------- poison nova

void HeroSkillSystem::HandlePoisonNova(const Caster& caster, IHitable* hitTarget, const PoisonNovaSkill& skill) {
  const InterfaceRef<IHitable> target(hitTarget);
  // A GateNewEra target is turned away before anything happens: no hit, no sound and no record.
  if (!IsAlive(target) || hitTarget->EntityType() == EntityType::GateNewEra) return;
  const std::optional<TargetKey> key = KeyOf(hitTarget);
  if (!key) return;
  if (auto it = poisonByTarget.find(*key); it != poisonByTarget.end()) {
    // A new nova replaces the running one. The old routine is cancelled first, so two debuffs
    // never tick on one target, and its effect is faded out instead of being carried over.
    it->second.source.Cancel();
    it->second.source.Dispose();
    // Only the spawn this record made; one back in its pool since belongs to someone else.
    if (IsLive(it->second.effect)) it->second.effect->StopAnDie(1.f);
    poisonByTarget.erase(it);
  }
  Hit(hitTarget, caster.Get());
  PlaySound(skill.NovaSfxName);
  VisualEffect* fx = SpawnEffect(skill.NovaActiveVfxPrefab.Get(), hitTarget->Position());
  // One number scales all three axes: a collider 3 wide gives a scale of 1.5.
  if (fx != nullptr) fx->transform()->SetLocalScale(eng::Vector3(hitTarget->GetColliderData().Size.x / 2.f));

  PoisonRecord record;
  record.target = target;
  record.effect = fx;
  // Two things can end the debuff: a new nova on this target, through the record's own source, or
  // the run token. The token must be read here, before the record is moved into the table.
  eng::CancellationTokenSource linked =
      eng::CancellationTokenSource::CreateLinkedTokenSource(record.source.Token(), RunToken());
  // Copied out first because record is moved from on the next line. The entry stays in the table
  // after the routine ends, until another nova hits this target or ClearRecords runs.
  const eng::Ref<VisualEffect> effect = record.effect;
  poisonByTarget[*key] = std::move(record);
  eng::Task<void> t =
      eng::StartTask(this, PoisonDebuff(caster, target, effect, skill.Duration, skill.TickInterval, std::move(linked)));
  (void)t;
}

eng::Task<void> HeroSkillSystem::PoisonDebuff(Caster caster, InterfaceRef<IHitable> target, eng::Ref<VisualEffect> effect,
                                              float duration, float tickInterval, eng::CancellationTokenSource linked) {
  // Built before the tick length is tested, so that early exit also disposes the linked source.
  DisposeOnExit guard{linked};
  const eng::CancellationToken token = linked.Token();
  // A tick of no length would strike for ever within one frame.
  if (tickInterval <= 0.f) co_return;
  float elapsed = 0.f;
  // The wait comes first because HandlePoisonNova has already dealt the opening hit. Elapsed time
  // is counted in whole ticks: duration 3 with interval 1 hits at 1, 2 and 3, and duration 2.5
  // also gives three hits, since 2 is still below 2.5.
  while (elapsed < duration) {
    auto wait = eng::Delay(tickInterval, token);
    co_await wait;
    // Both can end during the wait. The debuff is tied to its effect as well as to its target, so
    // it stops ticking once either is gone.
    if (!IsAlive(target) || !IsLive(effect)) break;
    IHitable* t = target.Get();
    Hit(t, caster.Get());
    elapsed += tickInterval;
    // The effect is not parented to the target, so it catches up with a moving one once per tick.
    effect->transform()->SetPosition(t->Position());
  }
}

// ---------------------------------------------------------------- deadly tornado

eng::Task<void> HeroSkillSystem::HandleDeadlyTornadoSkillAsync(Caster caster, InterfaceRef<IHitable> hitTarget,
                                                               std::shared_ptr<const DeadlyTornadoSkill> skill,
                                                               eng::Vector3 heroPosition, eng::CancellationToken token) {
  auto wait = eng::Delay(kTornadoDelay, token);
  co_await wait;
  // The target may have died or been reused during the delay. Null is passed then, which
  // ApplyTornadoVFXToTarget ignores, and the projectiles are still fired.
  ApplyTornadoVFXToTarget(hitTarget.Get() != nullptr && hitTarget.SameLife() ? hitTarget.Get() : nullptr, skill, true);
  const ProjectileUnit* prefab = skill->ProjectilePrefab.Get();
  if (prefab == nullptr) co_return;
  // The fan opens about the road's forward, whichever way the hero flew.
  const float yaws[3] = {-skill->SpreadAngle, 0.f, skill->SpreadAngle};
  // The target of the hero's own hit is handed to each shot as the one to ignore.
  IHitable* ignored = hitTarget.SameLife() ? hitTarget.Get() : nullptr;
  const eng::Ref<HeroSkillSystem> self(this);
  for (const float yaw : yaws) {
    const eng::Quaternion rotation = glm::angleAxis(glm::radians(yaw), eng::Vec3::up);
    const eng::Vector3 direction = rotation * eng::Vec3::forward;
    ProjectileUnit* shot = Pools::PoolExtensions::Spawn(prefab, heroPosition, rotation);
    if (shot == nullptr) continue;
    shot->FireToDestination(caster.Damage(), heroPosition, heroPosition + direction * skill->ProjectileMaxRange,
                            skill->ProjectileSpeed, ignored);
    // A shot can outlast this routine and even the system. The callback therefore shares the skill
    // settings and holds the system through a Ref, doing nothing once that is gone.
    shot->OnHitCustomCallback = [self, skill](IHitable* struck, eng::Vector3) {
      if (HeroSkillSystem* system = self.Get()) system->ApplyTornadoVFXToTarget(struck, skill, false);
    };
  }
}

// Gives a target the tornado's sound and effects for a time and deals no damage itself. It serves
// both the main target and whatever the projectiles strike.
void HeroSkillSystem::ApplyTornadoVFXToTarget(IHitable* hitTarget, const std::shared_ptr<const DeadlyTornadoSkill>& skill,
                                              bool isMain) {
  const InterfaceRef<IHitable> target(hitTarget);
  if (!IsAlive(target)) return;
  const std::optional<TargetKey> key = KeyOf(hitTarget);
  if (!key) return;
  PlaySound(skill->ImpactSfx);
  TornadoRecord record;
  record.target = target;
  if (auto it = tornadoByTarget.find(*key); it != tornadoByTarget.end()) {
    // A repeated hit restarts the duration: the old timer is cancelled, while its effects move to
    // the new record and are spawned again only if they have ended.
    it->second.source.Cancel();
    it->second.source.Dispose();
    record.vortex = it->second.vortex;
    record.windWall = it->second.windWall;
  }
  const eng::Vector3 at = hitTarget->Position();
  if (!IsLive(record.vortex)) record.vortex = SpawnEffect(skill->VortexPrefab.Get(), at);
  // Only the main target gets a wind wall of its own, but a projectile striking it later keeps the
  // wall that was carried over above.
  if (isMain && !IsLive(record.windWall)) record.windWall = SpawnEffect(skill->WindWallPrefab.Get(), at);
  eng::CancellationTokenSource linked =
      eng::CancellationTokenSource::CreateLinkedTokenSource(record.source.Token(), RunToken());
  // Taken before the move; TornadoDuration uses this source to tell its own record from a later
  // one under the same key.
  const eng::CancellationTokenSource source = record.source;
  tornadoByTarget[*key] = std::move(record);
  eng::Task<void> t = eng::StartTask(this, TornadoDuration(*key, source, skill->Duration, std::move(linked)));
  (void)t;
}

eng::Task<void> HeroSkillSystem::TornadoDuration(TargetKey key, eng::CancellationTokenSource source, float duration,
                                                 eng::CancellationTokenSource linked) {
  DisposeOnExit guard{linked};
  auto wait = eng::Delay(duration, linked.Token());
  co_await wait;
  auto it = tornadoByTarget.find(key);
  // A level clear may have removed the record, or a repeated hit replaced it. Comparing tokens
  // keeps this timer from ending effects that now belong to a newer one.
  if (it == tornadoByTarget.end() || !(it->second.source.Token() == source.Token())) co_return;
  if (IsLive(it->second.vortex)) it->second.vortex->StopAnDie(0.5f);
  if (IsLive(it->second.windWall)) it->second.windWall->StopAnDie(0.5f);
  tornadoByTarget.erase(it);
  source.Dispose();
}

// ---------------------------------------------------------------- chainsaw chop

void HeroSkillSystem::HandleChainsawChopSkill(const Caster& caster, IHitable* hitTarget,
                                              const std::shared_ptr<const ChainsawChopSkill>& skill) {
  const InterfaceRef<IHitable> target(hitTarget);
  if (!IsAlive(target)) return;
  // The chop deals no hit of its own here; damage comes from the bleed ticks. Position and
  // collider are captured now so the delayed impact can still be placed if the target dies first.
  eng::Task<void> impact = eng::StartTask(
      this, ChainsawImpact(target, hitTarget->Position(), hitTarget->GetColliderData(), skill, RunToken()));
  (void)impact;
  if (!IsAlive(target)) return;
  const auto& ignored = skill->IgnoreBleedEntityTypes;
  // Listed entity types still get the impact sound and effect, but no bleed.
  if (std::find(ignored.begin(), ignored.end(), hitTarget->EntityType()) != ignored.end()) return;
  // Half goes to the even number: ratio 0.25 of damage 30 is 7.5 and gives 8, of damage 26 is 6.5
  // and gives 6.
  ApplyChainsawBleed(caster, hitTarget, *skill, RoundDamage(skill->BleedDamageRatio, caster.Damage()));
}

eng::Task<void> HeroSkillSystem::ChainsawImpact(InterfaceRef<IHitable> target, eng::Vector3 position,
                                                ColliderData collider, std::shared_ptr<const ChainsawChopSkill> skill,
                                                eng::CancellationToken token) {
  auto wait = eng::Delay(kChainsawImpactDelay, token);
  co_await wait;
  PlaySound(skill->ImpactSfx);
  // Where the target stands now while it is in the life that was chopped, else where it stood.
  if (IsAlive(target)) {
    position = target.Get()->Position();
    collider = target.Get()->GetColliderData();
  }
  // A box has its own depth in z; for other shapes x is used instead.
  const float depth = collider.Type == ShapeType::Box ? collider.Size.z : collider.Size.x;
  // For a box sized (2, 4, 1) standing at the origin the effect appears at (0, 6, -2).
  const eng::Vector3 at(position.x, position.y + 1.5f * collider.Size.y, position.z - 2.f * depth);
  SpawnEffect(skill->ImpactVfxPrefab.Get(), at);
}

void HeroSkillSystem::ApplyChainsawBleed(const Caster& caster, IHitable* hitTarget, const ChainsawChopSkill& skill,
                                         std::int32_t damage) {
  const std::optional<TargetKey> key = KeyOf(hitTarget);
  if (!key) return;
  BleedRecord record;
  record.target = InterfaceRef<IHitable>(hitTarget);
  if (auto it = bleedByTarget.find(*key); it != bleedByTarget.end()) {
    it->second.source.Cancel();
    it->second.source.Dispose();
    // Unlike the poison nova, a repeated bleed keeps the effect already showing and restarts only
    // the routine and its duration.
    record.effect = it->second.effect;
  }
  // A kept effect that has ended on its own is shown again.
  if (!IsLive(record.effect)) record.effect = SpawnEffect(skill.BleedVfxPrefab.Get(), hitTarget->Position());
  eng::CancellationTokenSource linked =
      eng::CancellationTokenSource::CreateLinkedTokenSource(record.source.Token(), RunToken());
  const InterfaceRef<IHitable> target = record.target;
  bleedByTarget[*key] = std::move(record);
  eng::Task<void> t = eng::StartTask(this, BleedRoutine(caster, target, damage, skill.BleedDuration,
                                                        skill.BleedTickInterval, skill.BleedTickSfx, std::move(linked)));
  (void)t;
}

eng::Task<void> HeroSkillSystem::BleedRoutine(Caster caster, InterfaceRef<IHitable> target, std::int32_t damage,
                                              float duration, float tickInterval, AudioClipName tickSfx,
                                              eng::CancellationTokenSource linked) {
  DisposeOnExit guard{linked};
  const eng::CancellationToken token = linked.Token();
  if (tickInterval <= 0.f) co_return;
  // Damage was fixed when the chop landed, so later changes to the hero do not alter the ticks.
  const VirtualAttacker bleed = caster.With(damage, 1);
  float elapsed = 0.f;
  // Ticks are counted as in PoisonDebuff: duration 2 with interval 0.5 hits four times, the first
  // after half a second.
  while (elapsed < duration) {
    auto wait = eng::Delay(tickInterval, token);
    co_await wait;
    // Only the target is tested, so the bleed goes on even if its effect has ended.
    if (!IsAlive(target)) break;
    VirtualAttacker copy = bleed;
    Hit(target.Get(), &copy);
    PlaySound(tickSfx);
    elapsed += tickInterval;
  }
}
