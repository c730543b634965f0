#pragma once
// A pet riding on the wheel in one of its seats. It shoots straight down the road on a fixed
// rhythm that the pet system counts; its damage follows the soldiers' damage, scaled by its
// upgrade level and the pets' passive effects.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "gameplay/components/CapabilityFlags.h"
#include "gameplay/components/CapabilityPack.h"
#include "gameplay/components/IComponent.h"
#include "gameplay/components/InterfaceRef.h"
#include "data/config/MoveVariable.h"
#include "gameplay/components/PoolEntity.h"

#include "gameplay/pets/ProjectileUnit.h"

class PetUnit : public PoolEntity {
 public:
  std::vector<InterfaceRef<IComponent>> components;
  CapabilityPack Pack;
  CapabilityFlags ActiveFlags = CapabilityFlags::None;
  // Its MaxDistance is the range of a shot.
  std::shared_ptr<::MoveVariable> MoveVariable;
  // The configuration asset MoveVariable comes from when a template names it (templates hold
  // no configuration references of their own).
  std::string moveVariableId;
  std::int32_t AttackDamage = 0;
  float AttackCooldown = 1.5f;
  // Seconds from the start of the attack animation to the shot.
  float AnimAttackingDelay = 0.2f;
  eng::Ref<eng::Transform> ProjectileSpawnPoint;
  eng::Ref<ProjectileUnit> Projectile;
  float ProjectileSpeed = 40.f;
  // Rate of turning back to face down the road.
  float RotationSpeed = 10.f;
  // Seconds to the next shot; the pet system counts it down. A pet keeps it across its pool lives.
  float currentTimer = 0.f;
  // The wheel's body, which the aiming line starts from.
  eng::Ref<eng::Transform> castTransform;
  std::int32_t petId = 0;

  static void Fields(eng::FieldTable<PetUnit>& t) {
    t.Base<PoolEntity>();
    ENG_FIELD_LIST(t, components, moveVariableId, AnimAttackingDelay, ProjectileSpawnPoint, Projectile,
                   ProjectileSpeed, RotationSpeed);
  }

  void OnValidate() override;
  void Awake() override;
  void Update() override;
  void OnDisable() override;

  // Seats the pet: its attack data, its components, and the pet system's count.
  void Initialize(std::int32_t id);
  // One attack: the animation, then the shot at its action point.
  void PerformAttack();
  eng::Vector3 GetStartPosition();
  eng::Vector3 GetEndPosition();
  // Leaves the seat: components disposed, out of the pet system, back to the pool.
  void Dispose();

  struct AttackData {
    std::int32_t Damage = 1;
    float Cooldown = 1.f;
  };
  // The damage and cooldown of this pet for the player's current pets and wheel.
  AttackData GetAttackData() const;

 private:
  void GatherComponents();
  void ResolveMoveVariable();
  void ListenToUpgrades(bool listen);
  void Fire();
  eng::Transform* CastTransform();

  std::uint64_t upgradeSubscription_ = 0;
};
