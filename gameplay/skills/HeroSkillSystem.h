#pragma once
// Runs a hero's skill on every hit the hero lands: extra hits, hits over time, chained hits,
// projectiles, currency knocked loose, with their sounds and effects.
//
// Every routine waits on the system's run token: the destroy token linked with the current
// level's, so destroying the system or clearing the level ends every running skill silently.
// Per-target records are keyed by the target's handle and spawn generation, never by its
// address: a pooled target that comes back in a new life, or a new object in a freed slot,
// never inherits a record, and the level clear drops them all.
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/async/CancellationToken.h"
#include "engine/async/Task.h"
#include "engine/core/Ref.h"
#include "engine/math/MathTypes.h"
#include "framework/core/MonoSingleton.h"
#include "framework/shell/AudioClipName.h"
#include "gameplay/components/ColliderData.h"
#include "gameplay/components/HitTextStyle.h"
#include "gameplay/components/IHeroSkill.h"
#include "gameplay/components/IHitable.h"
#include "gameplay/components/InterfaceRef.h"
#include "gameplay/components/VirtualAttacker.h"
#include "gameplay/effects/VisualEffect.h"
#include "gameplay/skills/TargetSortInfo.h"

class CollisionSystem;
class IAttacker;
class IHeroAttacker;
class ChainLightningSkill;
class TripleSlashSkill;
class SuperPunchSkill;
class PoisonNovaSkill;
class WomenFavoriteSlap;
class DeadlyTornadoSkill;
class ChainsawChopSkill;

// The seven skills, in the order a cast tests for them.
enum class HeroSkillKind : std::int32_t {
  ChainLightning = 0,
  TripleSlash,
  SuperPunch,
  PoisonNova,
  Slap,
  DeadlyTornado,
  ChainsawChop,
  Count
};

class HeroSkillSystem : public MonoSingleton<HeroSkillSystem> {
 public:
  // Rows of a chain lie within this many units along the hero's forward.
  static constexpr float kChainRowDepth = 2.f;
  // Candidates further behind the hero than this are never chained.
  static constexpr float kChainBehindLimit = 1.f;
  static constexpr float kTornadoDelay = 0.4f;
  static constexpr float kChainsawImpactDelay = 0.4f;

  // A target's identity for the per-target records: its component's slot and generation, and
  // the spawn generation of its object at the time.
  struct TargetKey {
    std::uint32_t Slot = 0;
    std::uint32_t Generation = 0;
    std::uint32_t Spawn = 0;
    bool operator==(const TargetKey&) const = default;
  };
  struct TargetKeyHash {
    std::size_t operator()(const TargetKey& k) const noexcept {
      return (static_cast<std::size_t>(k.Slot) * 0x9E3779B1u) ^ (static_cast<std::size_t>(k.Generation) << 20) ^ k.Spawn;
    }
  };
  // None for a target that is no component.
  static std::optional<TargetKey> KeyOf(IHitable* target);

  // The live instance, if any; never creates one.
  static HeroSkillSystem* Existing();

  // heroPosition is where the hero stood at the hit, heroForward its flight direction.
  void UseSkill(IHeroAttacker* attackHero, IHitable* hitTarget, const std::shared_ptr<IHeroSkill>& skill,
                eng::Vector3 heroPosition, eng::Vector3 heroForward);

  // Cancels every running skill and forgets every per-target record (the level is cleared).
  void ClearRecords();

  // ratio × damage rounded half to even (2.5 -> 2, 3.5 -> 4).
  static std::int32_t RoundDamage(float ratio, std::int32_t damage);

  // The chain of a lightning that hit `hitTarget`, in strike order (the hit target itself not
  // included), from the collision system's sorted targets as they are now.
  std::vector<TargetSortInfo> BuildChainOrder(IHitable* hitTarget, std::uint32_t targetMask,
                                              const ChainLightningSkill& skill, eng::Vector3 heroPosition,
                                              eng::Vector3 heroForward);

  // Alive: there, active, with a transform, and still in the life the handle was taken in.
  static bool IsAlive(const InterfaceRef<IHitable>& target);

  struct Counters {
    std::array<std::int64_t, static_cast<std::size_t>(HeroSkillKind::Count)> Casts{};
    std::int64_t Hits = 0;  // every hit a skill dealt
  };
  const Counters& Stats() const { return stats_; }
  // "3 casts (SuperPunch 3), 3 hits", for run reports.
  std::string Summary() const;
  void ResetStats() { stats_ = {}; }

  int PoisonRecordCount() const { return static_cast<int>(poisonByTarget.size()); }
  int PunchRecordCount() const { return static_cast<int>(punchEffectByTarget.size()); }
  int TornadoRecordCount() const { return static_cast<int>(tornadoByTarget.size()); }
  int BleedRecordCount() const { return static_cast<int>(bleedByTarget.size()); }
  // The recorded effects of a target (tests and diagnostics); null when none.
  VisualEffect* PoisonEffectOf(IHitable* target) const;
  VisualEffect* PunchEffectOf(IHitable* target) const;
  VisualEffect* VortexOf(IHitable* target) const;
  VisualEffect* WindWallOf(IHitable* target) const;
  VisualEffect* BleedEffectOf(IHitable* target) const;

  eng::CancellationToken DestroyToken() const { return destroyToken; }

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  // The hero as it was when its hit landed: the attacker itself while it is in that life,
  // else a copy of its values (a hero leaves play right after its attack).
  struct Caster {
    InterfaceRef<IAttacker> hero;
    std::shared_ptr<VirtualAttacker> copy;
    std::shared_ptr<::HitTextStyle> style;
    std::int32_t Damage() const;
    IAttacker* Get() const;
    // A skill attacker: the hero's category, mask and style with this damage and multiplier.
    VirtualAttacker With(std::int32_t damage, std::int32_t fatal) const;
  };
  struct PoisonRecord {
    InterfaceRef<IHitable> target;
    eng::CancellationTokenSource source;
    eng::Ref<VisualEffect> effect;
  };
  struct PunchRecord {
    InterfaceRef<IHitable> target;
    eng::Ref<VisualEffect> effect;
  };
  struct TornadoRecord {
    InterfaceRef<IHitable> target;
    eng::CancellationTokenSource source;
    eng::Ref<VisualEffect> vortex;
    eng::Ref<VisualEffect> windWall;
  };
  struct BleedRecord {
    InterfaceRef<IHitable> target;
    eng::CancellationTokenSource source;
    eng::Ref<VisualEffect> effect;
  };
  template <typename R>
  using Table = std::unordered_map<TargetKey, R, TargetKeyHash>;

  static Caster MakeCaster(IHeroAttacker* attackHero);
  eng::CancellationToken RunToken() const { return runSource_.Token(); }
  void NewRunSource();
  void Hit(IHitable* target, IAttacker* source);
  void Count(HeroSkillKind kind);
  static void PlaySound(AudioClipName clip);
  // Spawned from its pool at a world position (identity rotation) and shown; null without a
  // template.
  static VisualEffect* SpawnEffect(const VisualEffect* prefab, eng::Vector3 position);
  // The same at the local origin under a parent.
  static VisualEffect* SpawnEffectUnder(const VisualEffect* prefab, eng::Transform* parent);
  static bool IsLive(const eng::Ref<VisualEffect>& effect);
  template <typename R>
  static const R* Find(const Table<R>& table, IHitable* target);

  void HandleChainLightning(const Caster& caster, IHitable* hitTarget, std::shared_ptr<const ChainLightningSkill> skill,
                            eng::Vector3 heroPosition, eng::Vector3 heroForward);
  eng::Task<void> ProcessChainLightningSequence(Caster caster, InterfaceRef<IHitable> hitTarget,
                                                std::vector<InterfaceRef<IHitable>> chain,
                                                std::shared_ptr<const ChainLightningSkill> skill,
                                                eng::CancellationToken token);
  void SpawnLightningEffect(const ChainLightningSkill& skill, eng::Vector3 source, eng::Vector3 target,
                            const InterfaceRef<IHitable>& struck);

  eng::Task<void> HandleTripleSlash(Caster caster, InterfaceRef<IHitable> target,
                                    std::shared_ptr<const TripleSlashSkill> skill, eng::CancellationToken token);
  void HandleSuperPunch(const Caster& caster, IHitable* target, const SuperPunchSkill& skill);
  eng::Task<void> WatchPunch(TargetKey key, InterfaceRef<IHitable> target, eng::Ref<VisualEffect> effect,
                             eng::CancellationToken token);
  void HandlePoisonNova(const Caster& caster, IHitable* target, const PoisonNovaSkill& skill);
  eng::Task<void> PoisonDebuff(Caster caster, InterfaceRef<IHitable> target, eng::Ref<VisualEffect> effect,
                               float duration, float tickInterval, eng::CancellationTokenSource linked);
  void HandleWomenFavoriteSlap(const Caster& caster, IHitable* target, const WomenFavoriteSlap& skill);
  void DropCurrency(const WomenFavoriteSlap& skill, std::int32_t heroDamage, eng::Vector3 position);
  eng::Task<void> HandleDeadlyTornadoSkillAsync(Caster caster, InterfaceRef<IHitable> hitTarget,
                                                std::shared_ptr<const DeadlyTornadoSkill> skill,
                                                eng::Vector3 heroPosition, eng::CancellationToken token);
  void ApplyTornadoVFXToTarget(IHitable* target, const std::shared_ptr<const DeadlyTornadoSkill>& skill, bool isMain);
  eng::Task<void> TornadoDuration(TargetKey key, eng::CancellationTokenSource source, float duration,
                                  eng::CancellationTokenSource linked);
  void HandleChainsawChopSkill(const Caster& caster, IHitable* target, const std::shared_ptr<const ChainsawChopSkill>& skill);
  eng::Task<void> ChainsawImpact(InterfaceRef<IHitable> target, eng::Vector3 position, ColliderData collider,
                                 std::shared_ptr<const ChainsawChopSkill> skill, eng::CancellationToken token);
  void ApplyChainsawBleed(const Caster& caster, IHitable* target, const ChainsawChopSkill& skill, std::int32_t damage);
  eng::Task<void> BleedRoutine(Caster caster, InterfaceRef<IHitable> target, std::int32_t damage, float duration,
                               float tickInterval, AudioClipName tickSfx, eng::CancellationTokenSource linked);

  // Taken on the first cast, and again once that instance is gone.
  eng::Ref<CollisionSystem> collisionSystem;
  Table<PoisonRecord> poisonByTarget;
  Table<PunchRecord> punchEffectByTarget;
  Table<TornadoRecord> tornadoByTarget;
  Table<BleedRecord> bleedByTarget;
  eng::CancellationToken destroyToken;
  // Cancelled by a level clear; its token is linked with destroyToken.
  eng::CancellationTokenSource levelSource_;
  eng::CancellationTokenSource runSource_;
  Counters stats_;
  // Reused by every chain lightning query.
  std::vector<std::int32_t> queryHits_;
};
