/*
 * Turns a landed hero hit into the matching skill's work and keeps the state that work shares.
 * UseSkill takes a snapshot of the hero, finds the skill's type by casting, counts the cast, then
 * calls a handler or starts a coroutine on the run token. The handlers share Hit, PlaySound and
 * SpawnEffect, and four tables keyed by KeyOf remember what was started on a target. Awake has to
 * set up the tokens before the first cast; ClearRecords cancels the running work, empties the
 * tables and prepares new tokens for the next level.
 */
#include "gameplay/skills/HeroSkillSystem.h"

#include <cmath>

#include "engine/async/StartTask.h"

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "framework/core/PoolExtensions.h"
#include "framework/shell/SoundManager.h"
#include "gameplay/collision/CollisionSystem.h"
#include "gameplay/components/IHeroAttacker.h"
#include "gameplay/skills/ChainLightningSkill.h"
#include "gameplay/skills/ChainsawChopSkill.h"
#include "gameplay/skills/DeadlyTornadoSkill.h"
#include "gameplay/skills/PoisonNovaSkill.h"
#include "gameplay/skills/SuperPunchSkill.h"
#include "gameplay/skills/TripleSlashSkill.h"
#include "gameplay/skills/WomenFavoriteSlap.h"

namespace {
// Built on first use, so Existing() can be called before any Awake has run.
eng::Ref<HeroSkillSystem>& Live() {
  static eng::Ref<HeroSkillSystem> live;
  return live;
}

// The settings as the routines keep them: sharing the hero's object, so they outlive a hero
// that is destroyed while a routine still waits.
template <typename S>
std::shared_ptr<const S> As(const std::shared_ptr<IHeroSkill>& skill) {
  // The result shares ownership with the hero's pointer and is empty when the skill is not an S,
  // which is what UseSkill tests.
  return std::dynamic_pointer_cast<const S>(std::shared_ptr<const IHeroSkill>(skill));
}
}  // namespace

void HeroSkillSystem::Awake() {
  MonoSingleton::Awake();
  // A duplicate that did not become the registered instance must not replace Live() or set up
  // tokens.
  if (!IsRegisteredInstance()) return;
  Live() = this;
  // Must come before NewRunSource, which links the run source to this token.
  destroyToken = eng::GetCancellationTokenOnDestroy(this);
  NewRunSource();
}

void HeroSkillSystem::OnDestroy() {
  if (IsRegisteredInstance()) {
    ClearRecords();
    // ClearRecords may just have made a new pair of sources, so these are cancelled too.
    levelSource_.Cancel();
    runSource_.Cancel();
  }
}

HeroSkillSystem* HeroSkillSystem::Existing() { return Live().Get(); }

std::optional<HeroSkillSystem::TargetKey> HeroSkillSystem::KeyOf(IHitable* target) {
  // The cast of a null pointer gives null, so a null target has no key either.
  const auto* c = dynamic_cast<const eng::Component*>(target);
  if (c == nullptr) return std::nullopt;
  return TargetKey{c->Slot(), c->Generation(), eng::SpawnGenerationOfComponent(c)};
}

bool HeroSkillSystem::IsAlive(const InterfaceRef<IHitable>& target) {
  // Comes first: a pooled object back in use can be active and have a transform, yet no longer be
  // the target that was hit.
  if (!target.SameLife()) return false;
  IHitable* t = target.Get();
  return t != nullptr && t->IsActive() && t->Transform() != nullptr;
}

std::int32_t HeroSkillSystem::RoundDamage(float ratio, std::int32_t damage) {
  // The product in single precision, as designers' ratios are; nearbyint rounds half to even.
  const float product = ratio * static_cast<float>(damage);
  return static_cast<std::int32_t>(std::nearbyint(product));
}

void HeroSkillSystem::NewRunSource() {
  // Made first, because the run source links to its token. Routines already started keep their old
  // tokens and are not affected by the new pair.
  levelSource_ = eng::CancellationTokenSource();
  runSource_ = eng::CancellationTokenSource::CreateLinkedTokenSource(destroyToken, levelSource_.Token());
}

void HeroSkillSystem::ClearRecords() {
  // This ends the routines only; effects already showing are not stopped here.
  for (auto& [key, r] : poisonByTarget) r.source.Cancel();
  for (auto& [key, r] : tornadoByTarget) r.source.Cancel();
  for (auto& [key, r] : bleedByTarget) r.source.Cancel();
  poisonByTarget.clear();
  punchEffectByTarget.clear();
  tornadoByTarget.clear();
  bleedByTarget.clear();
  // Ends every routine still waiting (chains, slashes, watches), then starts a fresh level.
  levelSource_.Cancel();
  runSource_.Dispose();
  // During destruction there is no next level, so no new sources are made once the object is gone
  // or its token cancelled.
  if (gameObject() != nullptr && !destroyToken.IsCancellationRequested()) NewRunSource();
}

std::string HeroSkillSystem::Summary() const {
  // Indexed by HeroSkillKind, so the names must stay in that order, and a new kind needs a name
  // here.
  static constexpr const char* kNames[] = {"ChainLightning", "TripleSlash", "SuperPunch", "PoisonNova",
                                           "Slap",           "DeadlyTornado", "ChainsawChop"};
  std::int64_t total = 0;
  std::string kinds;
  for (std::size_t i = 0; i < stats_.Casts.size(); ++i) {
    total += stats_.Casts[i];
    if (stats_.Casts[i] == 0) continue;
    if (!kinds.empty()) kinds += ", ";
    kinds += std::string(kNames[i]) + " " + std::to_string(stats_.Casts[i]);
  }
  // Two triple slashes and one slap with five hits read "3 casts (TripleSlash 2, Slap 1), 5 hits";
  // with nothing cast it is "0 casts, 0 hits".
  std::string s = std::to_string(total) + " casts";
  if (!kinds.empty()) s += " (" + kinds + ")";
  return s + ", " + std::to_string(stats_.Hits) + " hits";
}

// ---------------------------------------------------------------- the caster

HeroSkillSystem::Caster HeroSkillSystem::MakeCaster(IHeroAttacker* attackHero) {
  Caster c;
  c.hero = InterfaceRef<IAttacker>(attackHero);
  c.copy = std::make_shared<VirtualAttacker>();
  // Without a hero the copy keeps the default values of VirtualAttacker.
  if (attackHero != nullptr) {
    c.copy->damage = attackHero->Damage();
    c.copy->fatal = attackHero->Fatal();
    c.copy->entityType = attackHero->EntityType();
    c.copy->targetMask = attackHero->TargetMask();
    c.copy->enableStyle = attackHero->EnableStyle();
    if (const ::HitTextStyle* s = attackHero->HitTextStyle()) {
      // The style is copied as well, since the hero's own may not last as long as the skill. The
      // raw pointer set below stays valid while some copy of this Caster holds the shared style.
      c.style = std::make_shared<::HitTextStyle>(*s);
      c.copy->hitTextStyle = c.style.get();
    }
  }
  return c;
}

// Reads the copy even while the hero lives, so damage stays what it was at the hit.
std::int32_t HeroSkillSystem::Caster::Damage() const { return copy ? copy->damage : 0; }

IAttacker* HeroSkillSystem::Caster::Get() const {
  // The hero itself is preferred as the source of a hit; the copy stands in once its life has
  // ended.
  if (hero.SameLife()) return hero.Get();
  return copy.get();
}

// The result borrows the style pointer, so it must not outlive the Caster that made it or a copy
// of that Caster.
VirtualAttacker HeroSkillSystem::Caster::With(std::int32_t damage, std::int32_t fatal) const {
  VirtualAttacker a;
  if (copy) {
    a.entityType = copy->entityType;
    a.targetMask = copy->targetMask;
    a.enableStyle = copy->enableStyle;
    a.hitTextStyle = copy->hitTextStyle;
  }
  a.damage = damage;
  a.fatal = fatal;
  return a;
}

// ---------------------------------------------------------------- shared steps

void HeroSkillSystem::Hit(IHitable* target, IAttacker* source) {
  if (target == nullptr) return;
  // Counted before OnHit runs, whatever the target makes of the hit; a null target is not counted.
  ++stats_.Hits;
  target->OnHit(source);
}

void HeroSkillSystem::Count(HeroSkillKind kind) { ++stats_.Casts[static_cast<std::size_t>(kind)]; }

void HeroSkillSystem::PlaySound(AudioClipName clip) {
  if (clip == AudioClipName::None) return;
  if (SoundManager* sound = SoundManager::Instance()) sound->PlayOneShot(clip);
}

namespace {
VisualEffect* Shown(VisualEffect* fx) {
  // A spawn may come back inactive, and IsLive would then take it for ended.
  if (fx != nullptr && !fx->gameObject()->activeSelf()) fx->gameObject()->SetActive(true);
  return fx;
}
}  // namespace

VisualEffect* HeroSkillSystem::SpawnEffect(const VisualEffect* prefab, eng::Vector3 position) {
  if (prefab == nullptr) return nullptr;
  return Shown(Pools::PoolExtensions::Spawn(prefab, position, eng::kIdentityRotation));
}

VisualEffect* HeroSkillSystem::SpawnEffectUnder(const VisualEffect* prefab, eng::Transform* parent) {
  if (prefab == nullptr || parent == nullptr) return nullptr;
  return Shown(Pools::PoolExtensions::Spawn(prefab, std::nullopt, std::nullopt, parent));
}

bool HeroSkillSystem::IsLive(const eng::Ref<VisualEffect>& effect) {
  // An effect that has gone back to its pool and been spawned again belongs to another user, so
  // being active is not enough.
  if (!effect.SameLife()) return false;
  const VisualEffect* fx = effect.Get();
  return fx != nullptr && fx->gameObject()->activeInHierarchy();
}

template <typename R>
const R* HeroSkillSystem::Find(const Table<R>& table, IHitable* target) {
  const std::optional<TargetKey> key = KeyOf(target);
  if (!key) return nullptr;
  auto it = table.find(*key);
  // Points into the table, so it is valid only until that entry is erased.
  return it == table.end() ? nullptr : &it->second;
}

VisualEffect* HeroSkillSystem::PoisonEffectOf(IHitable* target) const {
  const PoisonRecord* r = Find(poisonByTarget, target);
  // The recorded effect is returned without an IsLive test, so it may already have ended; the
  // getters below do the same.
  return r ? r->effect.Get() : nullptr;
}
VisualEffect* HeroSkillSystem::PunchEffectOf(IHitable* target) const {
  const PunchRecord* r = Find(punchEffectByTarget, target);
  return r ? r->effect.Get() : nullptr;
}
VisualEffect* HeroSkillSystem::VortexOf(IHitable* target) const {
  const TornadoRecord* r = Find(tornadoByTarget, target);
  return r ? r->vortex.Get() : nullptr;
}
VisualEffect* HeroSkillSystem::WindWallOf(IHitable* target) const {
  const TornadoRecord* r = Find(tornadoByTarget, target);
  return r ? r->windWall.Get() : nullptr;
}
VisualEffect* HeroSkillSystem::BleedEffectOf(IHitable* target) const {
  const BleedRecord* r = Find(bleedByTarget, target);
  return r ? r->effect.Get() : nullptr;
}

// ---------------------------------------------------------------- dispatch

void HeroSkillSystem::UseSkill(IHeroAttacker* attackHero, IHitable* hitTarget, const std::shared_ptr<IHeroSkill>& skill,
                               eng::Vector3 heroPosition, eng::Vector3 heroForward) {
  if (!collisionSystem) collisionSystem = CollisionSystem::Instance();
  if (!skill) return;
  // Taken once, before any handler runs, so each later hit of this cast works from the same
  // values.
  const Caster caster = MakeCaster(attackHero);
  const InterfaceRef<IHitable> target(hitTarget);
  // The first matching type wins. A skill of no known type is neither counted nor run.
  if (auto chain = As<ChainLightningSkill>(skill)) {
    Count(HeroSkillKind::ChainLightning);
    HandleChainLightning(caster, hitTarget, std::move(chain), heroPosition, heroForward);
  } else if (auto slash = As<TripleSlashSkill>(skill)) {
    Count(HeroSkillKind::TripleSlash);
    // The coroutine gets the InterfaceRef and not the raw pointer, because the target can die or
    // be reused between slashes.
    eng::Task<void> t = eng::StartTask(this, HandleTripleSlash(caster, target, std::move(slash), RunToken()));
    (void)t;
  } else if (auto punch = As<SuperPunchSkill>(skill)) {
    Count(HeroSkillKind::SuperPunch);
    HandleSuperPunch(caster, hitTarget, *punch);
  } else if (auto nova = As<PoisonNovaSkill>(skill)) {
    Count(HeroSkillKind::PoisonNova);
    HandlePoisonNova(caster, hitTarget, *nova);
  } else if (auto slap = As<WomenFavoriteSlap>(skill)) {
    Count(HeroSkillKind::Slap);
    HandleWomenFavoriteSlap(caster, hitTarget, *slap);
  } else if (auto tornado = As<DeadlyTornadoSkill>(skill)) {
    Count(HeroSkillKind::DeadlyTornado);
    eng::Task<void> t =
        eng::StartTask(this, HandleDeadlyTornadoSkillAsync(caster, target, std::move(tornado), heroPosition, RunToken()));
    (void)t;
  } else if (auto saw = As<ChainsawChopSkill>(skill)) {
    Count(HeroSkillKind::ChainsawChop);
    HandleChainsawChopSkill(caster, hitTarget, saw);
  }
}
