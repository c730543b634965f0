/*
 * Readies a pet's components, works out its attack numbers and fires its shots. Awake collects the
 * animator and effector and loads the range asset; Initialize relies on that, reads the player's
 * data and registers the pet with PetSystem, which calls PerformAttack when the timer runs out.
 * The animation's callback leads to Fire, which spawns a projectile toward the end point. An
 * upgrade event refreshes damage and cooldown, and Dispose takes the pet out of the count before
 * pooling it.
 */
#include "gameplay/pets/PetUnit.h"

#include "data/config/ConfigHolder.h"
#include "data/service/DataManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/core/Time.h"
#include "engine/math/QuaternionMath.h"
#include "framework/core/PoolExtensions.h"
#include "framework/shell/GameEventBus.h"
#include "gameplay/components/IAnimator.h"
#include "gameplay/components/IEffector.h"
#include "gameplay/level/ChallengeGameplayManager.h"
#include "gameplay/level/GameplayManager.h"
#include "data/config/GameplayStatic.h"
#include "gameplay/pets/PetSystem.h"
#include "gameplay/pets/ProjectileUnit.h"
#include "gameplay/wheel/CharacterUnit.h"
#include "gameplay/wheel/WheelUnit.h"
#include "ui/screens/heroes/PetUtils.h"

namespace {

// The wheel the current kind of run plays with, if any.
WheelUnit* CurrentWheel() {
  switch (GameplayStatic::CurrentGameplayStatic) {
    case GameplayMode::Main:
      if (GameplayManager* m = GameplayManager::Instance()) return m->Turnable.Get();
      return nullptr;
    case GameplayMode::WaveDefense:
    case GameplayMode::TowerAttack:
      if (ChallengeGameplayManager* m = ChallengeGameplayManager::Instance()) return m->GetTurnable();
      return nullptr;
    default:
      return nullptr;
  }
}

// The campaign soldiers' damage at the player's card level; 0 when anything is missing.
int SoldierDamage() {
  ConfigHolder* holder = ConfigHolder::Instance();
  std::shared_ptr<EraDataSO> era = holder ? holder->GetCurrentEraConfig() : nullptr;
  if (!era || !era->CharacterList) return 0;
  const auto& pd = DataManager::PlayerData;
  // Without player or wheel data the lookup still runs, at card level 0.
  const int cardLevel = pd && pd->WheelData ? pd->WheelData->CardLevel : 0;
  const CharacterData* row = era->CharacterList->GetCharacterByIdOrLevel(cardLevel);
  return row ? row->Damage : 0;
}

}  // namespace

void PetUnit::OnValidate() {
  PoolEntity::OnValidate();
  // A list that already has entries is kept as it is; only an empty one is filled from the object.
  if (!components.empty() || gameObject() == nullptr) return;
  for (IComponent* c : gameObject()->GetComponents<IComponent>()) components.emplace_back(c);
}

void PetUnit::Awake() {
  PoolEntity::Awake();
  GatherComponents();
  ResolveMoveVariable();
}

void PetUnit::ResolveMoveVariable() {
  if (MoveVariable || moveVariableId.empty()) return;
  // A missing asset leaves the pet without range: its shots end where they start.
  try {
    MoveVariable = eng::World::Current().Service<ConfigService>().Content().Load<::MoveVariable>(moveVariableId);
  } catch (const std::exception& e) {
    eng::Log::Warning("PetUnit '{}': no move variable '{}': {}", gameObject()->name(), moveVariableId, e.what());
  }
}

void PetUnit::GatherComponents() {
  // Both are cleared first, so gathering again leaves nothing behind from an earlier list.
  Pack = CapabilityPack{};
  ActiveFlags = CapabilityFlags::None;
  for (const auto& entry : components) {
    IComponent* c = entry.Get();
    // An entry that is both kinds counts as an animator only, and of several animators the last
    // one wins. A null entry fails both casts and is skipped.
    if (auto* animator = dynamic_cast<IAnimator*>(c)) {
      Pack.Animator = animator;
      ActiveFlags |= CapabilityFlags::Animator;
    } else if (auto* effector = dynamic_cast<IEffector*>(c)) {
      Pack.Effector = effector;
      ActiveFlags |= CapabilityFlags::Effector;
    }
  }
}

void PetUnit::Initialize(std::int32_t id) {
  petId = id;
  WheelUnit* wheel = CurrentWheel();
  // May be null when no wheel exists yet; CastTransform looks again when the aim is needed.
  castTransform = wheel ? wheel->fullBody.Get() : nullptr;
  const AttackData data = GetAttackData();
  AttackDamage = data.Damage;
  AttackCooldown = data.Cooldown;
  if (IAnimator* a = Pack.Animator.Get()) a->Initialize();
  if (IEffector* e = Pack.Effector.Get()) e->Initialize();
  ListenToUpgrades(true);
  PetSystem::RegisterPet(this);
}

PetUnit::AttackData PetUnit::GetAttackData() const {
  const int soldier = SoldierDamage();
  const PetUpgradeData* row = PetUtils::GetPetCurrentLevelData(petId);
  // No data for this pet's level gives the defaults, 1 damage every second, not a pet that cannot
  // attack.
  if (row == nullptr) return AttackData{};
  const int shot = CharacterUnit::WithPercent(soldier, row->Damage);
  int bonus = 0;
  const PetUtils::PetEffectMap equipped = PetUtils::GetEquippedPetsEffectMap();
  if (const EquippedEffectData* mine = equipped.TryGet(petId))
    if (mine->EquippedEffect == PassiveEffectType::DamagePercentPet) bonus += mine->Value;
  const PetUtils::EffectMap owned = PetUtils::GetTotalOwnedEffects();
  if (const std::int32_t* v = owned.TryGet(PassiveEffectType::DamagePercentPet)) bonus += *v;
  if (const std::int32_t* v = owned.TryGet(PassiveEffectType::DamagePercentAll)) bonus += *v;
  AttackData data;
  // The percentages are summed and applied in one step, so they do not compound: 10 from this
  // pet's own equipped effect, 5 for pets and 20 for all make a single 35.
  data.Damage = CharacterUnit::WithPercent(shot, bonus);
  data.Cooldown = row->Cooldown;
  return data;
}

void PetUnit::ListenToUpgrades(bool listen) {
  // The old subscription goes first, so a pet initialized twice still hears each upgrade once. An
  // id of 0 stands for no subscription.
  if (upgradeSubscription_ != 0) GameEventBus::OnPetUpgraded.Remove(upgradeSubscription_);
  upgradeSubscription_ = 0;
  if (!listen) return;
  upgradeSubscription_ = GameEventBus::OnPetUpgraded.Add(this, [this](std::int32_t id) {
    if (id != petId) return;
    // The running timer is not touched, so a new cooldown counts from the next attack on.
    const AttackData data = GetAttackData();
    AttackDamage = data.Damage;
    AttackCooldown = data.Cooldown;
  });
}

// Only Initialize subscribes again, so a pet that was switched off must be seated anew to follow
// upgrades.
void PetUnit::OnDisable() { ListenToUpgrades(false); }

void PetUnit::PerformAttack() {
  // A pet without an animator has no moment to shoot at.
  IAnimator* animator = Pack.Animator.Get();
  if (animator == nullptr) return;
  // The callback runs later, when the pet may already be pooled or seated again; the handle lets
  // it drop a shot that belongs to an earlier life.
  const eng::Ref<PetUnit> self(this);
  animator->PlayAnimation(AnimationType::Attack, AnimAttackingDelay, [self] {
    if (self.SameLife() && self->gameObject()->activeInHierarchy()) self->Fire();
  });
}

void PetUnit::Fire() {
  const ProjectileUnit* shotTemplate = Projectile.Get();
  if (shotTemplate == nullptr) return;
  const eng::Transform* muzzle = ProjectileSpawnPoint.Get();
  const eng::Vector3 start = muzzle ? muzzle->position() : Position();
  ProjectileUnit* shot = Pools::PoolExtensions::Spawn(shotTemplate, start);
  if (shot == nullptr) return;
  shot->gameObject()->SetActive(true);
  // The shot leaves from the muzzle, but its end is measured from the wheel's body. With range 20,
  // a body at (0, 0, 5) gives the end (0, 1, 25); a muzzle at (2, 1, 5) then flies about 20.1
  // units, slanting toward the middle.
  shot->FireToDestination(AttackDamage, start, GetEndPosition(), ProjectileSpeed, nullptr);
}

eng::Transform* PetUnit::CastTransform() {
  if (!castTransform) {
    WheelUnit* wheel = CurrentWheel();
    castTransform = wheel ? wheel->fullBody.Get() : nullptr;
  }
  return castTransform.Get();
}

eng::Vector3 PetUnit::GetStartPosition() {
  const eng::Transform* cast = CastTransform();
  const eng::Vector3 base = cast ? cast->position() : eng::Vec3::zero;
  // The aiming line runs one unit above the body's origin, or above the world origin when there is
  // no wheel.
  return base + eng::Vector3(0.f, 1.f, 0.f);
}

eng::Vector3 PetUnit::GetEndPosition() {
  const float range = MoveVariable ? MoveVariable->MaxDistance : 0.f;
  return GetStartPosition() + eng::Vec3::forward * range;
}

void PetUnit::Update() {
  // Back toward facing down the road after whatever turned it.
  eng::Transform* t = OwnTransform();
  const eng::Quaternion current = t->rotation();
  const eng::Quaternion ahead = eng::kIdentityRotation;
  // The dot product is the cosine of half the angle between the two, so this stops the turning
  // within about 0.16 degrees.
  if (eng::Quat::Dot(current, ahead) > 0.999999f) return;
  // Covers a share of the remaining angle each frame, about a sixth at rate 10 and 60 frames a
  // second, so the turn slows as it closes.
  t->SetRotation(eng::Quat::Slerp(current, ahead, eng::Time::deltaTime() * RotationSpeed));
}

void PetUnit::Dispose() {
  if (IAnimator* a = Pack.Animator.Get()) a->Dispose();
  if (IEffector* e = Pack.Effector.Get()) e->Dispose();
  ListenToUpgrades(false);
  // Out of the count before the despawn, so the pet system holds no entry for a pet lying in the
  // pool.
  PetSystem::UnregisterPet(this);
  Pools::PoolExtensions::Despawn(this);
}
