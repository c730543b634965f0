/*
 * Sorts a weapon's components into mover and attacker once, in Awake, then runs each throw from
 * Initialize to DespawnInterval. The end of the movement and a hit both lead to DespawnInterval,
 * which disposes both parts, unsubscribes and returns the weapon to its pool.
 */
#include "gameplay/enemies/WeaponUnit.h"

#include "engine/core/GameObject.h"
#include "framework/core/PoolExtensions.h"
#include "gameplay/components/IAttacker.h"
#include "gameplay/components/IMover.h"

void WeaponUnit::Awake() {
  PoolEntity::Awake();
  BuildPack();
}

void WeaponUnit::OnValidate() {
  PoolEntity::OnValidate();
  // A list that already has entries is kept as it is.
  if (!components.empty() || !gameObject()) return;
  for (IComponent* c : gameObject()->GetComponents<IComponent>()) components.emplace_back(c);
}

void WeaponUnit::BuildPack() {
  Pack = CapabilityPack{};
  ActiveFlags = CapabilityFlags::None;
  for (const auto& entry : components) {
    IComponent* c = entry.Get();
    // A component that is both counts as a mover only, and of several movers the last one wins. An
    // empty entry fails both casts and is skipped.
    if (auto* mover = dynamic_cast<IMover*>(c)) {
      Pack.Mover = mover;
      ActiveFlags |= CapabilityFlags::Move;
    } else if (auto* attacker = dynamic_cast<IAttacker*>(c)) {
      Pack.Attacker = attacker;
      ActiveFlags |= CapabilityFlags::Attack;
    }
  }
}

void WeaponUnit::Initialize() {
  despawnedIn_.reset();
  if (HasFlag(ActiveFlags, CapabilityFlags::Move))
    if (IMover* mover = Pack.Mover.Get()) mover->Initialize();
  if (HasFlag(ActiveFlags, CapabilityFlags::Attack))
    if (IAttacker* attacker = Pack.Attacker.Get()) attacker->Initialize();
  Subscribe(true);
}

void WeaponUnit::Subscribe(bool subscribe) {
  IMover* mover = Pack.Mover.Get();
  IAttacker* attacker = Pack.Attacker.Get();
  // Old subscriptions go first, so calling Initialize again leaves one handler per event.
  if (mover) mover->OnMovementComplete().Unsubscribe(moveSubscription_);
  if (attacker) attacker->OnAttackComplete().Unsubscribe(attackSubscription_);
  moveSubscription_ = 0;
  attackSubscription_ = 0;
  if (!subscribe) return;
  if (mover) moveSubscription_ = mover->OnMovementComplete().Subscribe(this, [this] { HandleMoveComplete(); });
  if (attacker)
    attackSubscription_ = attacker->OnAttackComplete().Subscribe(this, [this](IHitable* t) { HandleAttackComplete(t); });
}

bool WeaponUnit::IsDespawning() const {
  // The mark holds the generation it was set in, so it stops matching once the object's generation
  // has moved on.
  return despawnedIn_.has_value() && gameObject() && *despawnedIn_ == gameObject()->SpawnGeneration();
}

void WeaponUnit::DespawnInterval() {
  // Once per throw: the hit and the end of the flight may both report in one frame.
  if (IsDespawning() || gameObject() == nullptr) return;
  // Set before the parts are disposed, so a completion they report meanwhile stops at the check
  // above.
  despawnedIn_ = gameObject()->SpawnGeneration();
  if (HasFlag(ActiveFlags, CapabilityFlags::Move))
    if (IMover* mover = Pack.Mover.Get()) mover->Dispose();
  if (HasFlag(ActiveFlags, CapabilityFlags::Attack))
    if (IAttacker* attacker = Pack.Attacker.Get()) attacker->Dispose();
  Subscribe(false);
  Pools::PoolExtensions::Despawn(this);
}
